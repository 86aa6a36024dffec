/*
 * Checks the video player against small movie files played on a manual clock. A listener keeps the
 * delegate calls in order, and the tests compare those lists with the player's own position, rate
 * and status. A new item's length is known only after the queues have settled, and playback moves
 * only when the clock is advanced, so each step sets up, settles or advances, and then reads. The
 * last test also looks beneath the wrapper, to see that releasing it leaves nothing attached to
 * the underlying player.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/media/AudioSession.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/video/Player.h"
#include "platform/webimage/FileURL.h"
#include "uikit/media/video/VideoFixtures.h"
#include "uikit/media/video/ZXUVideoPlayer.h"

namespace {

using namespace std::chrono_literals;
using namespace video_test;

// Keeps each callback in arrival order, so a test can see repeated or missing reports as well as
// their values.
class Listener : public ZXUVideoPlayerDelegate {
 public:
  void videoPlayerDidFinishPlaying(ZXUVideoPlayer&, bool success) override { finished.push_back(success); }
  void videoPlayerDidChangeDuration(double seconds) override { durations.push_back(seconds); }
  void videoPlayerDidChangeStatus(long status) override { statuses.push_back(status); }
  std::vector<bool> finished;
  std::vector<double> durations;
  std::vector<long> statuses;
};

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() { resetMedia(); }
  ~PlayerTest() override { resetMedia(); }

  // Writes a movie, loads it and settles, so the returned player already knows its length. The
  // delegate is set before the URL, which means the listener has heard duration reports by the
  // time a test starts.
  std::shared_ptr<ZXUVideoPlayer> playerFor(double seconds, const char* name = "clip.mp4") {
    auto player = ZXUVideoPlayer::make();
    player->setDelegate(listener);
    player->setVideoURL(
        plat::fileURLWithPath(writeMovie(sandbox.path(std::string("Documents/") + name), seconds)));
    time.settle();
    return player;
  }
  double position(const ZXUVideoPlayer& player) const { return player.currentTime().seconds(); }

  // Declared first, so the manual clock exists before the other members and is destroyed after
  // them.
  ManualClockScope time;
  TempSandbox sandbox;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(PlayerTest, ADelegateHearsOfTheItemsLengthOnceKnownAndOfEveryRateChange) {
  auto player = ZXUVideoPlayer::make();
  player->setDelegate(listener);
  time.settle();
  EXPECT_TRUE(listener->durations.empty());
  EXPECT_TRUE(listener->statuses.empty());
  EXPECT_EQ(player->status(), ZXUVideoPlayer::kStatusNotPlaying);

  player->setVideoURL(plat::fileURLWithPath(writeMovie(sandbox.path("Documents/a.mp4"), 5)));
  EXPECT_EQ(listener->durations, std::vector<double>{0});  // not known yet
  time.settle();
  EXPECT_EQ(listener->durations, (std::vector<double>{0, 5}));
  EXPECT_EQ(player->duration().seconds(), 5);

  player->play();
  EXPECT_TRUE(player->isPlaying());
  player->pause();
  player->setRate(2);
  // The reports follow the order of play, pause and setRate, and rate 2 is reported with the same
  // value as the pause.
  EXPECT_EQ(listener->statuses, (std::vector<long>{0, 1, 1}));
}

TEST_F(PlayerTest, PlayingToTheEndIsReportedOnceAndOnlyForItsOwnItem) {
  auto player = playerFor(3);
  // Both players share one clock and the other movie is shorter, so its end comes while the first
  // is still playing. The listener belongs to the first player only and must stay silent then.
  auto other = ZXUVideoPlayer::make();
  other->setVideoURL(plat::fileURLWithPath(writeMovie(sandbox.path("Documents/b.mp4"), 1)));
  time.settle();
  player->play();
  other->play();
  time.advance(2s);  // the other one ended
  EXPECT_TRUE(listener->finished.empty());
  EXPECT_NEAR(position(*player), 2, 1e-6);
  // The total is now 4 s, past the 3 s end. The position stays at the end and does not return to
  // the start.
  time.advance(2s);
  EXPECT_EQ(listener->finished, std::vector<bool>{true});
  EXPECT_EQ(player->status(), ZXUVideoPlayer::kStatusNotPlaying);
  EXPECT_EQ(player->currentTime(), player->duration());
}

TEST_F(PlayerTest, AFailureToPlayToTheEndIsReportedAsNo) {
  auto player = playerFor(5);
  // The item is made to fail at 2 s, well before its end at 5 s, and the 3 s advance passes only
  // the failure.
  player->playerItem()->failPlaybackAt(plat::MediaTime::make(2, 1),
                                       plat::Error("AVFoundationErrorDomain", -11819));
  player->play();
  time.advance(3s);
  EXPECT_EQ(listener->finished, std::vector<bool>{false});
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerTest, StopThenPlayStartsFromTheBeginningAndTheEndNoLongerPauses) {
  auto player = playerFor(4);
  player->play();
  time.advance(3s);
  player->stop();
  EXPECT_EQ(position(*player), 0);
  EXPECT_FALSE(player->isPlaying());
  player->play();
  time.advance(1s);
  EXPECT_NEAR(position(*player), 1, 1e-6);
  // Forgets the reports of the earlier play and stop, so the check below covers only what happens
  // at the end of the second run.
  listener->statuses.clear();
  // With the 1 s already played this makes 6 s, beyond the 4 s movie.
  time.advance(5s);
  EXPECT_EQ(listener->finished.size(), 1u);
  EXPECT_TRUE(listener->statuses.empty());  // after stop the rate stays at the end
  EXPECT_EQ(player->rate(), 1);
}

TEST_F(PlayerTest, VolumeIsTheDevicesAndIsClampedToTheRange) {
  auto player = ZXUVideoPlayer::make();
  const auto session = plat::AudioSession::sharedInstance();
  EXPECT_FLOAT_EQ(player->volume(), 0.5f);
  // Requests outside 0 to 1 are held at the nearer end: 1.5 becomes 1 and -0.2 becomes 0, while
  // 0.3 passes unchanged. Both the session and the player are read, because the volume belongs to
  // the device.
  for (const auto& [asked, heard] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
    player->setVolume(asked);
    EXPECT_FLOAT_EQ(session->outputVolume(), heard);
    EXPECT_FLOAT_EQ(player->volume(), heard);
  }
}

TEST_F(PlayerTest, OneViewGetsOneLayer) {
  auto player = ZXUVideoPlayer::make();
  auto view = std::make_shared<plat::View>(plat::Rect{{0, 0}, {320, 240}});
  player->setVideoView(view);
  // Setting the same view again must not stack a second player layer on it.
  player->setVideoView(view);
  ASSERT_EQ(view->layer().sublayers().size(), 1u);
  const auto layer = std::dynamic_pointer_cast<plat::PlayerLayer>(view->layer().sublayers()[0]);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->videoGravity(), plat::PlayerLayer::kVideoGravityResizeAspectFill);
  EXPECT_EQ(layer->frame().size, (plat::Size{320, 240}));
}

TEST_F(PlayerTest, PeriodicObserversRunWhilePlayingAndAllAreRemovedOnRelease) {
  auto player = playerFor(10);
  int first = 0;
  int second = 0;
  player->addPeriodicTimeObserverForInterval(plat::MediaTime::make(1, 1), plat::DispatchQueue::main(),
                                             [&](const plat::MediaTime&) { ++first; });
  player->addPeriodicTimeObserverForInterval(plat::MediaTime::make(1, 2), plat::DispatchQueue::main(),
                                             [&](const plat::MediaTime&) { ++second; });
  player->play();
  time.advance(2s);
  // Two seconds hold at least two intervals of 1 s and four of half a second. These are lower
  // bounds, so an extra call at the start does no harm.
  EXPECT_GE(first, 2);
  EXPECT_GE(second, 4);

  // Holds the underlying player so that it can still be examined after its wrapper has been
  // released.
  const auto media = player->player();
  player.reset();
  EXPECT_EQ(media->timeObserverCount(), 0u);
  EXPECT_FALSE(media->hasObservers("rate"));
  EXPECT_EQ(media->rate(), 0);
  const int before = first + second;
  // Plays the underlying player again: a callback that had survived the release would now raise
  // the counts.
  media->play();
  time.advance(2s);
  EXPECT_EQ(first + second, before);
}

}  // namespace
