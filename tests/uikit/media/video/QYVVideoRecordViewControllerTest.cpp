/*
 * Drives the recording page through its buttons and a manual clock, then checks what the page
 * shows, what it tells its delegate and which file is left on disk. The shared fixture resets the
 * simulated media, pushes a page onto a navigation controller and gives it a recording delegate.
 * The tests follow the page's status from ready, through recording, to a finished take and its
 * playback, and back again when the take is discarded. Stopping a take is reported through queues,
 * so a test has to wait before it reads the result, while timers, HUDs and playback move only when
 * the clock is advanced.
 */
#include <gtest/gtest.h>

#include "platform/ui/TextMetrics.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/files/Bundle.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/video/QYVVideoRecordViewController.h"
#include "uikit/media/video/QYVVideoUtil.h"
#include "uikit/media/video/VideoFixtures.h"

namespace {

using namespace std::chrono_literals;
using namespace video_test;
using Page = QYVVideoRecordViewController;

// Expected texts are looked up by key, so the assertions do not fix the wording of one language.
std::string text(const char* key) {
  return QYVVideoUtil::localizedString(key);
}

// Stands in for the screen that opened the page. It only records the callbacks and never closes
// the page, which lets a test tell whether the page closed itself.
class Opener : public QYVVideoRecordViewControllerDelegate {
 public:
  void videoRecordViewControllerDidFinishRecording(Page&, const ZXUVideo& video) override {
    confirmed.push_back(video);
  }
  bool videoRecordViewControllerDidCancel(Page&) override {
    ++cancels;
    // True means the delegate has dealt with the cancel and the page stays open; false leaves the
    // closing to the page.
    return takesCancel;
  }
  void videoRecordViewControllerDidRerecord(Page&) override { ++rerecords; }

  std::vector<ZXUVideo> confirmed;
  int cancels = 0;
  int rerecords = 0;
  bool takesCancel = true;
};

class RecordPageTest : public ScreenTest {
 protected:
  // The members with initialisers, such as the sandbox and the path, already exist when this body
  // runs. Media and toasts are reset before anything is shown, so no camera state or queued toast
  // carries over from an earlier test.
  RecordPageTest() {
    resetMedia();
    QYVToastHud::resetInstance();
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  }
  // This body runs before the members are destroyed, so the navigation controller and any page
  // still on it are alive during the resets.
  ~RecordPageTest() override {
    QYVToastHud::resetInstance();
    resetMedia();
  }

  // Path, type, maximum and delegate are all set before the push, because the page uses them as
  // soon as it opens. Running the animations finishes the push, so the caller can tap the controls
  // straight away.
  std::shared_ptr<Page> open(unsigned type = Page::kTypeRecord, double maximum = 30) {
    auto page = std::make_shared<Page>();
    page->setVideoPath(path);
    page->setType(type);
    page->setMaximumDuration(maximum);
    page->setDelegate(opener);
    nav->pushViewController(page, true);
    ui.runAnimations();
    return page;
  }
  // Records for `seconds` and stops, as a person does with the operate button.
  void record(Page& page, double seconds) {
    // A failed ASSERT leaves only this helper, not the calling test, so the caller carries on with
    // its own checks.
    ASSERT_TRUE(ui.tap(page.operateButton())) << ui.lastFailure();
    ASSERT_EQ(page.status(), Page::kStatusRecording);
    time.advance(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)));
    // The take may have reached the page's maximum while the clock advanced. A second tap would
    // then start playback instead of stopping the take.
    if (page.status() == Page::kStatusRecording) {
      ASSERT_TRUE(ui.tap(page.operateButton()));
    }
    // Any status other than recording ends the wait: a long enough take ends as ready to show, a
    // too short one goes back to ready to record. The caller checks which of the two it got.
    ASSERT_TRUE(waitFor([&] { return page.status() != Page::kStatusRecording; }));
  }
  // Collects the texts of the HUDs on the page's view. One that is attached but no longer shown is
  // skipped, so an empty result means no message is visible.
  std::vector<std::string> huds(Page& page) {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(page.view()))
      if (hud->isShown()) texts.push_back(hud->detailsLabelText());
    return texts;
  }
  // A null view counts as not shown, because the page has no object for some controls until they
  // are needed. Only the view's own hidden flag is read, not those of its superviews.
  bool shows(const plat::ViewPtr& view) { return view && !view->isHidden(); }
  // Finishes running animations first, since a pop still in progress could leave the answer
  // undecided. Calling it therefore moves the screen on as well as asking about it.
  bool closed(const std::shared_ptr<Page>& page) {
    ui.runAnimations();
    return nav->topViewController() != page;
  }

  // Must stay above the path, whose initialiser asks the sandbox for a location: members are built
  // in the order of their declaration.
  TempSandbox sandbox;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<Opener> opener = std::make_shared<Opener>();
  std::string path = sandbox.path("Documents/clip.mp4");
};

TEST_F(RecordPageTest, ATakeIsRecordedShownAndConfirmed) {
  auto page = open();
  EXPECT_EQ(page->status(), Page::kStatusReadyToRecord);
  EXPECT_EQ(page->tipLabel()->text(), text("QYVVideo_Record"));
  EXPECT_FALSE(shows(page->timeLabel()));
  EXPECT_TRUE(shows(page->cameraButton()) && page->cameraButton()->isEnabled());
  EXPECT_TRUE(shows(page->flashlightButton()));
  EXPECT_TRUE(shows(page->recordVideoView()));
  // Before the first take the button does not exist at all, so the pointer itself is tested and
  // not its hidden flag.
  EXPECT_FALSE(page->rerecordButton());
  EXPECT_TRUE(page->recorder()->captureSession()->isRunning());

  ASSERT_TRUE(ui.tap(page->operateButton()));
  EXPECT_EQ(page->status(), Page::kStatusRecording);
  EXPECT_EQ(page->tipLabel()->text(), text("QYVVideo_Stop"));
  EXPECT_EQ(page->timeLabel()->text(), "0\"");
  EXPECT_EQ(page->timeLabel()->textColor(), *qyv_colorWithHexString("0093fa"));
  EXPECT_FALSE(page->cameraButton()->isEnabled());
  EXPECT_TRUE(shows(page->recordProgressView()));
  time.advance(5s);
  EXPECT_EQ(page->timeLabel()->text(), "5\"");
  // Progress is the elapsed share of the maximum: 5 s of the default 30 s gives about 0.167.
  EXPECT_NEAR(page->recordProgressView()->progress(), 5.0 / 30, 1e-9);

  ASSERT_TRUE(ui.tap(page->operateButton()));
  ASSERT_TRUE(waitFor([&] { return page->status() == Page::kStatusTakeReady; }));
  EXPECT_FALSE(page->isTimerRunning());
  EXPECT_EQ(page->tipLabel()->text(), text("QYVVideo_Play"));
  EXPECT_TRUE(shows(page->rerecordButton()) && shows(page->confirmButton()));
  // "使用视频" is a little wider than the circle: it shrinks onto one line, whole.
  const auto confirmTitle = page->confirmButton()->titleLabel();
  EXPECT_EQ(confirmTitle->numberOfLines(), 1);
  EXPECT_LE(plat::TextMetrics::width(confirmTitle->text(), confirmTitle->displayedFont()),
            confirmTitle->bounds().width() + 1e-9);
  // ... and its letters stay inside the ring, clear of it: the corners of the line they fill.
  {
    const auto button = page->confirmButton();
    const double width = plat::TextMetrics::width(confirmTitle->text(), confirmTitle->displayedFont());
    const double height = confirmTitle->displayedFont().lineHeight();
    const plat::Point centre = confirmTitle->convertRectTo(confirmTitle->bounds(), button.get()).center();
    const double inner = button->bounds().width() / 2 - button->layer().borderWidth();
    const double corner = std::hypot(centre.x + width / 2 - button->bounds().width() / 2,
                                     centre.y + height / 2 - button->bounds().height() / 2);
    EXPECT_LE(corner, inner - 1) << "the title touches the ring";
  }
  EXPECT_FALSE(shows(page->cameraButton()) || shows(page->flashlightButton()));
  EXPECT_FALSE(shows(page->recordVideoView()));
  EXPECT_TRUE(shows(page->playVideoView()) && shows(page->playTimeSlider()));
  // The slider runs to the length of the take, 5 s, and not to the page's maximum of 30 s.
  EXPECT_EQ(page->playTimeSlider()->maximumValue(), 5);
  EXPECT_EQ(page->timeLabel()->text(), "5\"");
  EXPECT_FALSE(page->recorder()->captureSession()->isRunning());

  ASSERT_TRUE(ui.tap(page->confirmButton()));
  ASSERT_EQ(opener->confirmed.size(), 1u);
  const auto& video = opener->confirmed[0];
  EXPECT_EQ(video.filePath, path);
  // At 25 frames a second, 5 s is exactly 125 frames of 40 ms, so the duration can be compared
  // without a frame of tolerance.
  EXPECT_DOUBLE_EQ(video.duration, 5);
  EXPECT_EQ(video.size, std::filesystem::file_size(path));
  EXPECT_GT(video.previewImage.pixelWidth(), 0);
  EXPECT_FALSE(closed(page));  // the delegate closes it
}

TEST_F(RecordPageTest, ATooShortTakeShowsTheMinimumAndTheNextPressStartsOneTake) {
  auto page = open();
  // Two seconds is below the minimum of 3, so the page goes back to ready, names the minimum in a
  // HUD and leaves no file.
  record(*page, 2);
  EXPECT_EQ(page->status(), Page::kStatusReadyToRecord);
  EXPECT_EQ(huds(*page), std::vector<std::string>{plat::formatText(text("QYVVideo_VideoIsTooShort"), {"3"})});
  EXPECT_FALSE(exists(path));

  time.advance(2s);  // the HUD goes after 1.5 s
  ASSERT_TRUE(ui.tap(page->operateButton())) << ui.lastFailure();
  EXPECT_EQ(page->status(), Page::kStatusRecording);
  // The recorder has its own numbering, in which 0 is recording and 1 is not recording.
  EXPECT_EQ(page->recorder()->status(), 0);
  time.advance(4s);
  ASSERT_TRUE(ui.tap(page->operateButton()));
  ASSERT_TRUE(waitFor([&] { return page->status() == Page::kStatusTakeReady; }));
  EXPECT_TRUE(exists(path));
}

TEST_F(RecordPageTest, ATakeThatReachesTheMaximumStopsByItselfAndSoDoesTheTimer) {
  // The second value has a fraction that the recorder drops from its limit, while the page is
  // given 10.01 itself. The page's label and timer must still end at 10 s, and the 12 s advance
  // takes the clock past both values.
  for (const double maximum : {10.0, 10.01}) {
    SCOPED_TRACE(maximum);
    auto page = open(Page::kTypeRecord, maximum);
    ASSERT_TRUE(ui.tap(page->operateButton()));
    time.advance(12s);
    ASSERT_TRUE(waitFor([&] { return page->status() == Page::kStatusTakeReady; }));
    EXPECT_FALSE(page->isTimerRunning());
    EXPECT_EQ(page->timeLabel()->text(), "10\"");
    // Measured from the press on the clock: the file may run on to the end of that frame.
    EXPECT_NEAR(page->videoDuration(), 10, 0.041);
    nav->popViewController(false);
  }
}

TEST_F(RecordPageTest, PlaybackStopsWhenTheAppResignsAndAtTheEnd) {
  auto page = open();
  record(*page, 4);
  ASSERT_TRUE(ui.tap(page->operateButton()));
  EXPECT_EQ(page->status(), Page::kStatusPlaying);
  time.advance(1s);
  EXPECT_TRUE(page->player()->isPlaying());
  // Losing the active state during playback acts like a stop: the page returns to the finished
  // take and the position goes back to the start.
  plat::Application::shared().moveToState(plat::Application::State::Inactive);
  EXPECT_EQ(page->status(), Page::kStatusTakeReady);
  EXPECT_EQ(page->player()->currentTime().seconds(), 0);
  plat::Application::shared().moveToState(plat::Application::State::Active);

  ASSERT_TRUE(ui.tap(page->operateButton()));
  // Five seconds run past the end of the 4 s take, so this return to the start comes from the end
  // of playback and not from a tap.
  time.advance(5s);
  EXPECT_EQ(page->status(), Page::kStatusTakeReady);
  EXPECT_EQ(page->player()->currentTime().seconds(), 0);
  EXPECT_TRUE(huds(*page).empty());

  // Record again: the file goes, the camera comes back; resigning now changes nothing.
  ASSERT_TRUE(ui.tap(page->rerecordButton()));
  ASSERT_TRUE(ui.currentAlert());
  EXPECT_EQ(ui.currentAlert()->message, text("QYVVideo_Alert_Rerecord"));
  ASSERT_TRUE(ui.pressAlertButton(text("QYVVideo_Alert_Confrim")));
  EXPECT_EQ(page->status(), Page::kStatusReadyToRecord);
  EXPECT_EQ(opener->rerecords, 1);
  EXPECT_FALSE(exists(path));
  EXPECT_TRUE(page->recorder()->captureSession()->isRunning());
  plat::Application::shared().moveToState(plat::Application::State::Inactive);
  EXPECT_EQ(page->status(), Page::kStatusReadyToRecord);
}

TEST_F(RecordPageTest, CancellingAsksOnlyWhenATakeWouldBeLost) {
  // Before any take: no question, and a file the page did not write stays.
  writeMovie(path, 4);
  // The file already exists when the page opens in record mode, which must not be mistaken for a
  // take of its own.
  auto page = open();
  ASSERT_TRUE(ui.tap(page->cancelButton()));
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(opener->cancels, 1);
  EXPECT_TRUE(exists(path));
  // The delegate took the cancel, so the page is still on top and has to be popped here before
  // another one is opened.
  nav->popViewController(false);
  ui.runAnimations();

  // With a take: asked; the cancel button keeps it, confirming deletes it.
  page = open();
  record(*page, 4);
  ASSERT_TRUE(ui.tap(page->cancelButton()));
  ASSERT_TRUE(ui.currentAlert());
  ASSERT_TRUE(ui.pressAlertButton(text("QYVVideo_Cancel")));
  // The count is still 1 because the delegate hears of a cancel only after the question has been
  // confirmed.
  EXPECT_EQ(opener->cancels, 1);
  EXPECT_TRUE(exists(path));
  ASSERT_TRUE(ui.tap(page->cancelButton()));
  ASSERT_TRUE(ui.pressAlertButton(text("QYVVideo_Alert_Confrim")));
  EXPECT_EQ(opener->cancels, 2);
  EXPECT_FALSE(exists(path));

  // A delegate that leaves cancelling to the page: the page closes itself.
  opener->takesCancel = false;
  // The page is still open, since the delegate took the previous cancel, and it asks again
  // although its file is already gone.
  ASSERT_TRUE(ui.tap(page->cancelButton()));
  ASSERT_TRUE(ui.pressAlertButton(text("QYVVideo_Alert_Confrim")));
  EXPECT_TRUE(closed(page));
}

TEST_F(RecordPageTest, ShowModeOpensOnTheFileKeepsItOnCancelAndCanRecordAgain) {
  writeMovie(path, 6);
  auto page = open(Page::kTypeShow);
  EXPECT_EQ(page->status(), Page::kStatusTakeReady);
  ASSERT_TRUE(page->video());
  EXPECT_DOUBLE_EQ(page->video()->duration, 6);
  // Show mode works without a recorder; one appears only when the user chooses to record again, as
  // the end of this test checks.
  EXPECT_FALSE(page->recorder());
  ASSERT_TRUE(ui.tap(page->confirmButton()));
  ASSERT_EQ(opener->confirmed.size(), 1u);
  EXPECT_EQ(opener->confirmed[0].filePath, path);

  ASSERT_TRUE(ui.tap(page->cancelButton()));
  // Nothing would be lost here, because the file was there before the page, so cancel goes ahead
  // without a question.
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_TRUE(exists(path));

  ASSERT_TRUE(ui.tap(page->rerecordButton()));
  ASSERT_TRUE(ui.pressAlertButton(text("QYVVideo_Alert_Confrim")));
  EXPECT_EQ(page->type(), Page::kTypeRecord);
  EXPECT_EQ(page->status(), Page::kStatusReadyToRecord);
  EXPECT_TRUE(page->recorder());
  EXPECT_FALSE(exists(path));
}

TEST_F(RecordPageTest, ShowModeWithoutAFileSaysSoAndCloses) {
  auto page = open(Page::kTypeShow);
  ui.settle();
  EXPECT_TRUE(closed(page));
  EXPECT_FALSE(page->playVideoView());
  // The page itself has closed by now, so its message is looked for in the toast queue and not
  // among the page's HUDs.
  ASSERT_EQ(QYVToastHud::toastQueueSize(), 1u);
}

TEST_F(RecordPageTest, TheFrontCameraTakesTheFlashlightAway) {
  auto page = open();
  ASSERT_TRUE(ui.tap(page->flashlightButton()));
  EXPECT_EQ(page->flashMode(), 1);
  EXPECT_EQ(page->recorder()->flashMode(), 1);
  EXPECT_EQ(page->flashlightButton()->currentImage().name(),
            "QYVVideoControllerBundle.bundle/social_publish_icon_flashlight_open.png");
  ASSERT_TRUE(ui.tap(page->cameraButton()));
  // Position 2 is the front camera and 1 the back. On the front one the flashlight button is
  // disabled, and switching back enables it again.
  EXPECT_EQ(page->recorder()->cameraPosition(), 2);
  EXPECT_FALSE(page->flashlightButton()->isEnabled());
  ASSERT_TRUE(ui.tap(page->cameraButton()));
  EXPECT_TRUE(page->flashlightButton()->isEnabled());
}

TEST_F(RecordPageTest, OnA480PointScreenTheBottomAreaIsScaledByThreeQuarters) {
  auto page = open();
  page->view()->setFrame({{0, 0}, {320, 480}});
  page->view()->layoutIfNeeded();
  // The full height is 243, so the factor of 0.75 gives 182.25. In the same way a button width of
  // 127 becomes 95.25 and its top offset of 61 becomes 45.75.
  EXPECT_DOUBLE_EQ(page->bottomView()->frame().height(), 182.25);
  EXPECT_DOUBLE_EQ(page->operateButton()->frame().width(), 95.25);
  EXPECT_DOUBLE_EQ(page->operateButton()->frame().y(), 61 * 0.75);
  page->view()->setFrame({{0, 0}, {320, 568}});
  page->view()->layoutIfNeeded();
  // The same view returns to full size when it grows, so the scale is worked out from the current
  // height at each layout and does not build up.
  EXPECT_DOUBLE_EQ(page->bottomView()->frame().height(), 243);
}

TEST_F(RecordPageTest, RecorderErrorsAreShownByKind) {
  plat::Bundle::main().setLocalizedStrings("InfoPlist",
                                           plat::Value::dictionary({{"CFBundleDisplayName", "Campus"}}));
  // An empty hud or alertTitle means that kind of message must not appear. Missing hardware is
  // told in a HUD, a denied permission in an alert.
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    std::string hud;
    std::string alertTitle;
    std::string alertMessage;
  };
  const Case cases[] = {
      {"no camera", [] { setFacts([](auto& f) { f.hasVideoCamera = f.hasFrontCamera = false; }); },
       text("QYVVideo_CannotFindVidoeInput"), "", ""},
      {"camera denied",
       [] {
         setFacts([](auto& f) { f.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Denied; });
       },
       "", text("QYVVideo_CameraCannotUse_Alert_Title"), text("QYVVideo_CameraCannotUse_Alert_Msg")},
      {"no microphone", [] { plat::AudioCaptureDevice::setPresent(false); },
       text("QYVVideo_CannotFindVoiceInput"), "", ""},
      {"microphone denied",
       [] {
         plat::AudioSession::sharedInstance()->setRecordPermission(
             plat::AudioSession::RecordPermission::Denied);
       },
       "", text("QYVVideo_MicrophoneCannotUse_Alert_Title"),
       plat::formatText(text("QYVVideo_MicrophoneCannotUse_Alert_Msg"), {"Campus"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetMedia();
    // Has to come before the page opens, because opening it sets up the recorder and shows the
    // first message.
    c.breakIt();
    auto page = open();
    EXPECT_EQ(page->status(), Page::kStatusReadyToRecord);
    if (!c.hud.empty()) {
      EXPECT_EQ(huds(*page), std::vector<std::string>{c.hud});
    }
    const auto alert = ui.currentAlert();
    ASSERT_EQ(alert.has_value(), !c.alertTitle.empty());
    if (alert) {
      EXPECT_EQ(alert->title, c.alertTitle);
      EXPECT_EQ(alert->message, c.alertMessage);
      ASSERT_TRUE(ui.pressAlertButton(0));
    }
    // Pressing the button tries the set-up again, and says so again.
    ASSERT_TRUE(ui.tap(page->operateButton(), 1) || !c.hud.empty());
    EXPECT_EQ(page->status(), Page::kStatusReadyToRecord);
    // An alert raised by the second attempt would otherwise stay on screen into the next case.
    if (ui.currentAlert()) ui.pressAlertButton(0);
    nav->popViewController(false);
    ui.runAnimations();
    // Two seconds outlast the 1.5 s of a HUD, so nothing from this case is still pending when the
    // next one starts.
    time.advance(2s);
  }
}

}  // namespace
