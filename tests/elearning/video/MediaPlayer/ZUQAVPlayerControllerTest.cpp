/*
 * Pins down the state changes, notices and error reports of ZUQAVPlayerController, using movies
 * scripted by address and a clock the test moves by hand. The fixture collects announced states,
 * reports and time ticks, so each test can compare what the controller's state is with what it
 * told others. Loading and playback go on only when time.settle() or time.advance() runs. Several
 * checks therefore depend on whether they stand before or after such a call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "elearning/video/MediaPlayer/ZUQAVPlayerController.h"
#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"
#include "support/ui/UIDriver.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kMovie = "http://127.0.0.1:9/course/movie.mp4";
constexpr const char* kOther = "http://127.0.0.1:9/course/other.mp4";

struct Report {
  std::string url, name, id, message;
};

class ZUQAVPlayerControllerTest : public ScreenTest {
 protected:
  ZUQAVPlayerControllerTest() {
    // A script gives the length in seconds, the track types and the failure text.
    plat::NetworkMovies::script(kMovie, {600, {"vide", "soun"}, ""});
    plat::NetworkMovies::script(kOther, {300, {"vide", "soun"}, ""});
    MediaPlayerController::setErrorReporter([this](const std::string& url, const std::string& name,
                                                   const std::string& id, const std::string& message) {
      reports.push_back({url, name, id, message});
    });
    auto center = plat::NotificationCenter::defaultCenter();
    center->addObserver(MediaPlayerController::kStateChanged, [this](const plat::Notification& notice) {
      // Reads the state while the notice is handled, so the back-end has to set its new state
      // before it posts.
      if (const auto backEnd = notice.object.as<MediaPlayerController>()) states.push_back(backEnd->state());
    });
    center->addObserver(MediaPlayerController::kTimeChanged, [this](const plat::Notification&) { ++ticks; });
  }

  std::shared_ptr<ZUQAVPlayerController> open(const std::string& url) {
    auto backEnd = ZUQAVPlayerController::initWithMediaURL(url);
    backEnd->setMediaName("第一讲");
    backEnd->setMediaId("77");
    return backEnd;
  }

  std::vector<Report> reports;
  std::vector<long long> states;
  int ticks = 0;
};

TEST_F(ZUQAVPlayerControllerTest, StateTableTellsOnlyThePlayersOwnChanges) {
  auto backEnd = open(kMovie);
  EXPECT_EQ(backEnd->state(), 0);
  backEnd->play();
  EXPECT_EQ(backEnd->state(), 5);
  EXPECT_TRUE(states.empty()) << "play is silent";
  // play() sets 5 at once, but the item becomes ready only when the clock runs, and that brings
  // the first notice.
  time.settle();
  ASSERT_EQ(states, (std::vector<long long>{5})) << "the item became ready";
  EXPECT_TRUE(reports.empty());
  EXPECT_DOUBLE_EQ(backEnd->duration(), 600);

  backEnd->pause();
  backEnd->stop();
  EXPECT_EQ(backEnd->state(), 0);
  EXPECT_EQ(states.size(), 1u) << "pause and stop are silent";
  EXPECT_EQ(backEnd->player()->rate(), 0) << "stop only pauses";

  // Out of buffer in any state, paused included; keeping up again plays only from 2 or 5.
  backEnd->pause();
  // From 6 the empty buffer leads to 2, so the refill below finds 2 and starts playback, although
  // the player was paused before the stall.
  backEnd->playerItem()->setPlaybackBufferEmpty(true);
  EXPECT_EQ(backEnd->state(), 2);
  backEnd->playerItem()->setPlaybackBufferEmpty(false);
  EXPECT_EQ(backEnd->state(), 5);
  EXPECT_EQ(backEnd->player()->rate(), 1);
  EXPECT_EQ(states, (std::vector<long long>{5, 2, 5}));

  backEnd->pause();
  backEnd->playerItem()->setPlaybackBufferEmpty(true);
  // Pausing during the stall turns 2 into 6. As 6 is neither 2 nor 5, the refill starts nothing
  // and posts nothing, and the list still ends with the stall's 2.
  backEnd->pause();
  backEnd->playerItem()->setPlaybackBufferEmpty(false);
  EXPECT_EQ(backEnd->state(), 6) << "keeping up while paused changes nothing";
  EXPECT_EQ(states, (std::vector<long long>{5, 2, 5, 2}));

  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationWillResignActiveNotification);
  EXPECT_EQ(backEnd->state(), 6);
  // The state was 6 already, yet a notice is posted: unlike pause(), resigning active is not
  // silent.
  EXPECT_EQ(states.back(), 6);
  EXPECT_EQ(backEnd->player()->rate(), 0);

  // The end, then play from the start.
  backEnd->play();
  backEnd->seekToTime(599);
  // From 599 of 600 seconds, two more seconds run past the end and give state 3.
  time.advance(2s);
  EXPECT_EQ(backEnd->state(), 3);
  EXPECT_EQ(states.back(), 3);
  backEnd->play();
  EXPECT_DOUBLE_EQ(backEnd->currentTime(), 0);
  EXPECT_EQ(backEnd->state(), 5);
}

TEST_F(ZUQAVPlayerControllerTest, ReportsAFailedItemAndOneWithASingleTrack) {
  plat::NetworkMovies::script("http://127.0.0.1:9/a.mp4", {60, {"soun"}, ""});
  plat::NetworkMovies::script("http://127.0.0.1:9/b.mp4", {0, {}, "无法打开"});
  auto sound = open("http://127.0.0.1:9/a.mp4");
  sound->play();
  time.settle();
  EXPECT_EQ(sound->state(), 5) << "a sound-only movie still plays";
  // The missing picture track is reported without stopping playback, so a report does not imply
  // state 4.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].url, "http://127.0.0.1:9/a.mp4");
  EXPECT_EQ(reports[0].name, "第一讲");
  EXPECT_EQ(reports[0].id, "77");
  EXPECT_EQ(reports[0].message, "仅有声音或者仅有画面");

  auto broken = open("http://127.0.0.1:9/b.mp4");
  broken->play();
  time.settle();
  EXPECT_EQ(broken->state(), 4);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].message, "无法打开");
  // Both back-ends feed this list: 5 is the sound-only movie becoming ready, 4 the broken one
  // failing. The 5 that broken->play() sets is silent and so is absent.
  EXPECT_EQ(states, (std::vector<long long>{5, 4}));
}

TEST_F(ZUQAVPlayerControllerTest, TellsTheTimeEveryHalfSecondOfPlaybackOnly) {
  auto backEnd = open(kMovie);
  backEnd->play();
  time.settle();
  // Drops ticks that came while starting, so that only the next five seconds count: 5 / 0.5 = 10.
  ticks = 0;
  time.advance(5s);
  EXPECT_EQ(ticks, 10);
  backEnd->pause();
  time.settle();
  ticks = 0;
  time.advance(5s);
  EXPECT_EQ(ticks, 0);
}

TEST_F(ZUQAVPlayerControllerTest, SeeksToWholeSecondsAndMapsTheContentMode) {
  auto backEnd = open(kMovie);
  time.settle();
  // 12.9 becomes 12 and 0.5 becomes 0, so targets are cut down to the second, not rounded.
  for (const auto& [to, expected] :
       std::vector<std::pair<double, double>>{{12.9, 12}, {0.5, 0}, {300, 300}}) {
    backEnd->seekToTime(to);
    EXPECT_DOUBLE_EQ(backEnd->currentTime(), expected) << to;
  }
  EXPECT_EQ(backEnd->contentMode(), 0);
  backEnd->setContentMode(1);
  EXPECT_EQ(backEnd->playerLayer()->videoGravity(), plat::PlayerLayer::kVideoGravityResizeAspectFill);
  EXPECT_EQ(backEnd->contentMode(), 1);
  // 7 is not an accepted mode, so the 1 set before stays.
  backEnd->setContentMode(7);
  EXPECT_EQ(backEnd->contentMode(), 1);
  backEnd->setContentMode(0);
  EXPECT_EQ(backEnd->playerLayer()->videoGravity(), plat::PlayerLayer::kVideoGravityResizeAspect);
}

TEST_F(ZUQAVPlayerControllerTest, LayerFollowsTheMediaViewsFrame) {
  auto backEnd = open(kMovie);
  // The layer takes over the size only. The origin {10, 20} places the view in its parent, while
  // the layer starts at {0, 0} inside the view.
  backEnd->mediaView()->setFrame({{10, 20}, {320, 180}});
  EXPECT_EQ(backEnd->playerLayer()->frame(), (plat::Rect{{0, 0}, {320, 180}}));
}

TEST_F(ZUQAVPlayerControllerTest, ANewAddressForgetsTheFirstItem) {
  auto backEnd = open(kMovie);
  // Held here so that the replaced item can still be inspected and made to send events.
  const auto first = backEnd->playerItem();
  backEnd->setMediaURL(kOther);
  EXPECT_FALSE(first->hasObservers("status"));
  EXPECT_FALSE(first->hasObservers("playbackBufferEmpty"));
  EXPECT_FALSE(first->hasObservers("playbackLikelyToKeepUp"));
  time.settle();
  // Two late events from the replaced item. If it were still heard, the list would gain a 2 for
  // the empty buffer and a 3 for the end.
  first->setPlaybackBufferEmpty(true);
  plat::NotificationCenter::defaultCenter()->post(plat::PlayerItem::kDidPlayToEndTimeNotification,
                                                  plat::Value(first));
  EXPECT_EQ(states, (std::vector<long long>{5})) << "only the second item is heard";
  EXPECT_DOUBLE_EQ(backEnd->duration(), 300);
}

TEST_F(ZUQAVPlayerControllerTest, GoingAwayEndsEveryObservation) {
  auto backEnd = open(kMovie);
  // These references keep the item, view and player alive past the back-end, so their observer
  // lists can be checked afterwards.
  const auto item = backEnd->playerItem();
  const auto view = backEnd->mediaView();
  const auto player = backEnd->player();
  backEnd.reset();
  EXPECT_FALSE(item->hasObservers("status"));
  EXPECT_FALSE(view->hasObservers("frame"));
  EXPECT_EQ(player->timeObserverCount(), 0u);
  // An observer left behind would add a state here or reach into the destroyed back-end.
  plat::NotificationCenter::defaultCenter()->post(plat::kApplicationWillResignActiveNotification);
  EXPECT_TRUE(states.empty());
}

}  // namespace
