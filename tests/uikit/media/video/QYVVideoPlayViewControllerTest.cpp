/*
 * Plays local and downloaded videos on the player page and checks consent on cellular, download,
 * failure, leaving, seeking and volume. A local file plays at once; a web address is first
 * downloaded from a loopback server to a path the test chooses and then played. The network status
 * must be set before a page opens, as it decides whether the page asks first. Player time follows
 * the test clock, while downloads run for real and have to be waited for. Shared media, toast and
 * consent state is reset for each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/app/Application.h"
#include "platform/media/AudioSession.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/notify/Reachability.h"
#include "platform/webimage/FileURL.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/StopOnExit.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/video/QYVVideoPlayViewController.h"
#include "uikit/media/video/QYVVideoUtil.h"
#include "uikit/media/video/VideoFixtures.h"

namespace {

using namespace std::chrono_literals;
using namespace video_test;
using Status = plat::Reachability::Status;

// A file that cannot be opened reads as an empty string, so comparing with the movie's bytes also
// fails when the file is missing.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PlayPageTest : public ScreenTest {
 protected:
  PlayPageTest() {
    resetMedia();
    QYVToastHud::resetInstance();
    // Consent is kept for the whole run of the program, so without this reset one test's consent
    // would silence the question in the next.
    QYVVideoPlayViewController::resetIgnoreNonWifi();
    plat::Reachability::shared()->startMonitoring();
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    // The movie lasts 6 seconds and is held in memory, so the server can answer and tests can
    // compare the downloaded file byte by byte.
    movieBytes = readFile(writeMovie(sandbox.path("Library/served.mp4"), 6));
    server.get("/v.mp4", [this](const auto&, auto& res) {
      res.body = movieBytes;
      res.contentType = "video/mp4";
    });
  }
  ~PlayPageTest() override {
    QYVToastHud::resetInstance();
    resetMedia();
  }

  void network(Status status) { plat::Reachability::shared()->setStatus(status); }

  std::shared_ptr<QYVVideoPlayViewController> open(std::shared_ptr<QYVVideoPlayViewController> page) {
    nav->pushViewController(page, true);
    ui.runAnimations();
    return page;
  }
  std::shared_ptr<QYVVideoPlayViewController> openFile(double seconds) {
    return open(std::make_shared<QYVVideoPlayViewController>(
        plat::fileURLWithPath(writeMovie(sandbox.path("Documents/local.mp4"), seconds))));
  }
  std::shared_ptr<QYVVideoPlayViewController> openWeb(const std::string& url = "") {
    auto page = std::make_shared<QYVVideoPlayViewController>();
    // An empty address stands for the server's own movie, so a test that wants a truly empty
    // address has to build the page itself.
    page->setVideoURL(url.empty() ? server.baseUrl() + "/v.mp4" : url);
    page->setDownloadPath(downloadPath);
    return open(page);
  }
  // The page's download has ended (the completion ran on the main queue).
  bool downloaded(const QYVVideoPlayViewController& page) {
    // True once the page has dropped its operation and its loading display is gone. That holds
    // after success and after failure alike, so callers must check the outcome separately.
    return waitFor([&] { return !page.downloadOperation() && !(page.hub() && page.hub()->isShown()); });
  }
  // Takes just the visible displays in text mode; the loading display uses the same class and
  // would otherwise be counted as a message.
  std::vector<std::string> toasts(QYVVideoPlayViewController& page) {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(page.viewAs<plat::View>()))
      if (hud->isShown() && hud->mode() == plat::ProgressHUD::Mode::Text)
        texts.push_back(hud->detailsLabelText());
    return texts;
  }
  // The pop is animated, so the stack is read after the animations have run.
  bool closed(const std::shared_ptr<QYVVideoPlayViewController>& page) {
    ui.runAnimations();
    return nav->topViewController() != page;
  }

  TempSandbox sandbox;
  LoopbackHttpServer server;
  std::shared_ptr<plat::NavigationController> nav;
  std::string movieBytes;
  // Its initial value uses the sandbox, which must therefore be declared above it.
  std::string downloadPath = sandbox.path("Documents/video/downloaded.mp4");
};

TEST_F(PlayPageTest, AFileOnTheDevicePlaysAtOnceWithoutAskingEvenOnCellular) {
  network(Status::ReachableViaWWAN);
  auto page = openFile(125.9);
  time.settle();
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(server.requestCount(), 0u);
  // The length is shown in whole seconds: 125.9 gives 2:05.
  EXPECT_EQ(page->durationLabel()->text(), "2:05");
  EXPECT_TRUE(page->player()->isPlaying());
  // The button shows what a press would do, so a playing video carries the stop picture.
  EXPECT_EQ(page->playPauseButton()->currentBackgroundImage().name(),
            "QYVVideoControllerBundle.bundle/social_view_video_stop_normal");
  time.advance(2s);
  EXPECT_EQ(page->currentTimeLabel()->text(), "0:02");
  EXPECT_TRUE(page->timeSlider()->isEnabled());
}

TEST_F(PlayPageTest, OnCellularTheFirstWebVideoAsksAndAConsentHoldsForTheRun) {
  network(Status::ReachableViaWWAN);
  auto page = openWeb();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, QYVVideoUtil::localizedString("QYVVideo_SetNet"));
  EXPECT_EQ(alert->message, QYVVideoUtil::localizedString("QYVVideo_Alert_NoWifi"));
  // Nothing may be fetched over cellular before the person has agreed.
  EXPECT_EQ(server.requestCount(), 0u);
  ASSERT_TRUE(ui.pressAlertButton(QYVVideoUtil::localizedString("QYVVideo_Alert_Confrim")));
  ASSERT_TRUE(downloaded(*page));
  EXPECT_EQ(readFile(downloadPath), movieBytes);
  time.settle();
  EXPECT_TRUE(page->player()->isPlaying());
  EXPECT_EQ(page->durationLabel()->text(), "0:06");
  EXPECT_TRUE(page->bottomView()->isUserInteractionEnabled());

  ASSERT_TRUE(ui.tap(page->videoView())) << ui.lastFailure();
  ASSERT_TRUE(closed(page));
  auto next = openWeb();
  EXPECT_FALSE(ui.currentAlert());
  ASSERT_TRUE(downloaded(*next));
  // One request for each page: the second video was downloaded again, but without a question.
  EXPECT_EQ(server.requestCount(), 2u);
}

// With every bar hidden, the close mark in the corner is the way out a person sees.
TEST_F(PlayPageTest, TheCloseMarkInTheCornerClosesAPlayingVideo) {
  auto page = openFile(10);
  time.settle();
  ASSERT_TRUE(page->player()->isPlaying());
  const auto close = page->closeButton();
  ASSERT_TRUE(close);
  EXPECT_FALSE(close->currentImage().isEmpty());
  EXPECT_EQ(close->frame().minX(), QYVVideoPlayViewController::kCloseInset);
  ASSERT_TRUE(ui.tap(close)) << ui.lastFailure();
  EXPECT_TRUE(closed(page));
  // The test still holds the page after it left the stack, so it can see that closing stopped the
  // player itself.
  EXPECT_FALSE(page->player()->isPlaying());
}

TEST_F(PlayPageTest, RefusingOnCellularClosesThePageAndTheNextVideoAsksAgain) {
  network(Status::ReachableViaWWAN);
  auto page = openWeb();
  ASSERT_TRUE(ui.pressAlertButton(QYVVideoUtil::localizedString("QYVVideo_Cancel")));
  EXPECT_TRUE(closed(page));
  EXPECT_EQ(server.requestCount(), 0u);
  // A refusal is not remembered, so the next page has to ask again even though the network is
  // unchanged.
  openWeb();
  EXPECT_TRUE(ui.currentAlert());
}

TEST_F(PlayPageTest, WithoutCellularTheDownloadStartsAtOnceAndAFailureShowsWhy) {
  std::string closedAddress;
  {
    // The server lives just long enough to give an address. Once it is destroyed nothing answers
    // there, so the connection fails instead of returning an error page.
    LoopbackHttpServer gone;
    closedAddress = gone.baseUrl() + "/v.mp4";
  }
  struct Case {
    Status network;
    std::string url;
    const char* text;
  };
  // The three ways to fail: a server that lacks the file, an address nobody answers, and no
  // address at all. Only the unanswered one may be explained as a missing network.
  const Case cases[] = {{Status::ReachableViaWiFi, server.baseUrl() + "/missing.mp4", "QYVVideo_LoadFail"},
                        {Status::NotReachable, closedAddress, "QYVVideo_NoNetwork"},
                        {Status::ReachableViaWiFi, "", "QYVVideo_LoadFail"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    network(c.network);
    // Built here and not through openWeb, which would replace the empty address with a working
    // one.
    auto page = std::make_shared<QYVVideoPlayViewController>();
    page->setVideoURL(c.url);
    page->setDownloadPath(downloadPath);
    open(page);
    EXPECT_FALSE(ui.currentAlert());
    ASSERT_TRUE(downloaded(*page));
    // Comparing the whole list also shows that the failure was reported once.
    EXPECT_EQ(toasts(*page), std::vector<std::string>{QYVVideoUtil::localizedString(c.text)});
    // The body of an error answer must not be left where the video was expected.
    EXPECT_FALSE(exists(downloadPath));
    // The page stays, black, its bar taking no touches; a tap on the picture closes it.
    time.advance(2s);  // the toast goes after 1.5 s
    EXPECT_FALSE(ui.canTap(page->playPauseButton()));
    ASSERT_TRUE(ui.tap(page->videoView())) << ui.lastFailure();
    EXPECT_TRUE(closed(page));
  }
}

TEST_F(PlayPageTest, LeavingDuringADownloadCancelsItAndLeavesNoFileBehind) {
  // The handler waits on this gate, which keeps the download unfinished for as long as the test
  // needs it.
  const support::Gate released;
  server.get("/slow.mp4", [&, released](const auto&, auto& res) {
    released.wait();
    res.body = movieBytes;
  });
  // Locals are destroyed in reverse order, so this guard goes first, while the gate and the movie
  // bytes used by the handler still exist.
  const support::StopOnExit stopFirst(server);
  network(Status::ReachableViaWiFi);
  auto page = openWeb(server.baseUrl() + "/slow.mp4");
  // Leaving has to happen with the request already at the server; before that there would be no
  // running download to cancel.
  ASSERT_TRUE(server.waitForRequests(1));
  ASSERT_TRUE(page->hub() && page->hub()->isShown());
  // The page drops its own reference when it closes, so the test keeps one to follow the operation
  // to its end and to ask for its temporary path.
  const auto operation = page->downloadOperation();
  ASSERT_TRUE(operation);

  ASSERT_TRUE(ui.tap(page->videoView())) << ui.lastFailure();
  EXPECT_TRUE(closed(page));
  EXPECT_FALSE(page->downloadOperation());
  released.open();
  // The page cleans up on the main queue once the cancelled download has finished: the
  // operation reads finished a moment before that cleanup is queued.
  EXPECT_TRUE(waitFor([&] {
    return operation->isFinished() && !exists(downloadPath) && !exists(operation->tempPath());
  })) << "left: "
      << exists(downloadPath) << exists(operation->tempPath());
  time.settle();
  // Cancelling is the person's choice and not a failure, so no message may appear.
  EXPECT_TRUE(toasts(*page).empty());
  EXPECT_FALSE(page->player()->isPlaying());
}

TEST_F(PlayPageTest, PressingPlayAfterTheEndStartsOver) {
  auto page = openFile(3);
  // One second past the end of a 3 second video, so playback has stopped and the time label stays
  // at 0:03.
  time.advance(4s);
  EXPECT_FALSE(page->player()->isPlaying());
  EXPECT_EQ(page->playPauseButton()->accessibilityLabel(), "play");
  EXPECT_EQ(page->currentTimeLabel()->text(), "0:03");
  ASSERT_TRUE(ui.tap(page->playPauseButton()));
  time.settle();
  EXPECT_TRUE(page->player()->isPlaying());
  EXPECT_EQ(page->currentTimeLabel()->text(), "0:00");
  // Slightly more than a second, so the label has surely moved on from 0:00 without depending on
  // an update at exactly one second.
  time.advance(1100ms);
  EXPECT_EQ(page->currentTimeLabel()->text(), "0:01");
}

TEST_F(PlayPageTest, DraggingUpAndDownChangesTheVolumeBeyondTwentyPoints) {
  auto page = openFile(10);
  const auto session = plat::AudioSession::sharedInstance();
  const plat::Point from{100, 300};
  // A drag of 15 points stays under the threshold of 20, so the volume keeps its starting value of
  // 0.5.
  ASSERT_TRUE(ui.pan(page->videoView(), {0, -15}, 5, from));
  EXPECT_FLOAT_EQ(session->outputVolume(), 0.5f);
  // 200 points cover the whole range, and upwards is negative y: 50 / 200 adds 0.25 to 0.5. The
  // full distance counts, not just the part beyond the first 20 points.
  ASSERT_TRUE(ui.pan(page->videoView(), {0, -50}, 5, from));
  EXPECT_NEAR(session->outputVolume(), 0.75f, 1e-4);
  // The other way, 100 / 200 takes 0.5 from 0.75 and leaves 0.25.
  ASSERT_TRUE(ui.pan(page->videoView(), {0, 100}, 5, from));
  EXPECT_NEAR(session->outputVolume(), 0.25f, 1e-4);
  EXPECT_EQ(nav->topViewController(), page);  // a drag is not a tap
}

TEST_F(PlayPageTest, TheSliderSeeksAndKeepsAPausedVideoPausedAndAPlayingOnePlaying) {
  auto page = openFile(10);
  time.advance(1s);
  ASSERT_TRUE(ui.pan(page->timeSlider(), {60, 0}, 4));
  EXPECT_TRUE(page->player()->isPlaying());
  const double sought = page->player()->currentTime().seconds();
  // The player must stand where the slider was let go. The clock is not moved after the drag, so
  // playback has not carried it further.
  EXPECT_NEAR(sought, page->timeSlider()->value(), 1e-3);
  EXPECT_GT(sought, 5);

  ASSERT_TRUE(ui.tap(page->playPauseButton()));
  EXPECT_FALSE(page->player()->isPlaying());
  // Dragging may stop the player for a while, but afterwards it must return to the state it had
  // before, here paused.
  ASSERT_TRUE(ui.pan(page->timeSlider(), {-60, 0}, 4));
  EXPECT_FALSE(page->player()->isPlaying());
  EXPECT_LT(page->player()->currentTime().seconds(), sought);
}

TEST_F(PlayPageTest, LeavingTheAppPausesAndComingBackPlaysOn) {
  auto page = openFile(10);
  // Becoming inactive is enough to pause; the app does not have to reach the background first.
  plat::Application::shared().moveToState(plat::Application::State::Inactive);
  EXPECT_FALSE(page->player()->isPlaying());
  plat::Application::shared().moveToState(plat::Application::State::Active);
  EXPECT_TRUE(page->player()->isPlaying());
}

}  // namespace
