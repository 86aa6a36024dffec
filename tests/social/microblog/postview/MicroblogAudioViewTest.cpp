/*
 * Drives the voice tile with real sound files and a clock the test moves, so what the tile shows
 * can be checked at an exact moment. VoiceTileTest writes the WAV before the tile sees it;
 * VoiceDownloadTest leaves it out and serves an AMR, so the tile has to download, convert and only
 * then play. Tiles influence one another through the shared player and the stop notice, which ends
 * playing, loading and the failed look alike. The two animated views are checked through recorded
 * drawing operations instead of pixels.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "contentservice/CSTestSupport.h"
#include "foundation/audio/AudioTestFiles.h"
#include "foundation/audio/ZXUAudioPlayer.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Layer.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/postview/MicroblogAttachTiles.h"
#include "social/microblog/postview/MicroblogAudioWaveView.h"
#include "social/microblog/postview/PostViewFixture.h"
#include "support/FakeContentService.h"
#include "support/RunMainUntil.h"
#include "support/ui/RecordingGraphicsContext.h"

using namespace std::chrono_literals;

namespace {

class VoiceTileTest : public PostViewTest {
 protected:
  VoiceTileTest() { ui.show(page); }

  // A tile on the page for a clip whose WAV holds `seconds` of sound and whose post says `ms`.
  std::shared_ptr<MicroblogAudioView> tile(const std::string& name, double seconds, std::uint64_t ms) {
    auto audio = std::make_shared<MicroblogAudio>();
    audio->filePath = MicroBlogComponentHelper::audioDirectoryPath() + "/" + name;
    audio->duration = ms;
    // The tone has 8000 samples a second, so 4.5 seconds makes 36000. The file's length and the
    // post's `ms` are separate, which lets a test make them disagree.
    audiotest::writeWav(audio->filePath, audiotest::tone(static_cast<std::size_t>(seconds * 8000)));
    // Tiles are 96 high and 110 apart: the first ends at 106 and the second starts at 120, so a
    // tap lands on one tile only.
    auto view = MicroblogAudioView::create({10, 10 + 110.0 * static_cast<double>(tiles++), 96, 96});
    view->setAudio(audio);
    page->view()->addSubview(view);
    ui.settle();
    return view;
  }
  // Asks the shared player and not a tile, since the sound can go on after a tile has returned to
  // idle.
  static bool playing() { return ZXUAudioPlayer::sharedInstance()->isPlaying(); }

  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  int tiles = 0;
};

}  // namespace

TEST_F(VoiceTileTest, CountsWholeSecondsDownAndLeavesThePlayerTheRest) {
  const auto view = tile("a.wav", 4.5, 4500);
  // 4500 ms shows as 4: the label drops the half second.
  EXPECT_EQ(view->durationLabel()->text(), "4\"");
  EXPECT_FALSE(view->hasTimer());
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  EXPECT_TRUE(view->isPlaying());
  EXPECT_TRUE(view->hasTimer());
  EXPECT_TRUE(view->currentImage().isEmpty());
  std::vector<std::string> shown;
  for (int tick = 0; tick < 4; ++tick) {
    time.advance(1s);
    shown.push_back(view->durationLabel()->text());
  }
  // The fourth tick does not show 0 but puts the full length back and ends the tile's playing
  // state, 4 seconds into a 4.5 second sound.
  EXPECT_EQ(shown, (std::vector<std::string>{"3\"", "2\"", "1\"", "4\""}));
  EXPECT_FALSE(view->isPlaying());
  EXPECT_FALSE(view->hasTimer());
  EXPECT_TRUE(playing());  // the last half second still plays
  EXPECT_EQ(view->currentImage().name(), MicroblogAudioView::kIdleIcon);
}

TEST_F(VoiceTileTest, AClipWithoutADurationReturnsAtTheFirstTick) {
  const auto view = tile("a.wav", 3, 0);
  EXPECT_EQ(view->durationLabel()->text(), "0\"");
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  // With 0 there is nothing to count down, so the first tick ends the playing state although the
  // file holds 3 seconds; the label must not go below zero.
  time.advance(1s);
  EXPECT_FALSE(view->isPlaying());
  EXPECT_EQ(view->durationLabel()->text(), "0\"");
}

TEST_F(VoiceTileTest, ASecondClipStopsTheFirstAndAStopNoticeOfItsOwnClipDoesNot) {
  const auto first = tile("a.wav", 5, 5000);
  const auto second = tile("b.wav", 5, 5000);
  ASSERT_TRUE(ui.tap(first)) << ui.lastFailure();
  time.advance(1s);
  ASSERT_TRUE(ui.tap(second)) << ui.lastFailure();
  EXPECT_FALSE(first->isPlaying());
  // One second had been counted, so the label must return to the full 5 and not stay at 4.
  EXPECT_EQ(first->durationLabel()->text(), "5\"");
  EXPECT_TRUE(second->isPlaying());

  // A notice that names a clip tells the others to stop, so the tile showing that very clip plays
  // on. The notice without a clip, below, stops it as well.
  plat::NotificationCenter::defaultCenter()->post(MicroblogAudioView::kStopPlayAudio,
                                                  plat::Value(second->audio()));
  EXPECT_TRUE(second->isPlaying());
  plat::NotificationCenter::defaultCenter()->post(MicroblogAudioView::kStopPlayAudio);
  EXPECT_FALSE(second->isPlaying());
}

TEST_F(VoiceTileTest, ATapWhilePlayingStopsThePlayer) {
  const auto view = tile("a.wav", 5, 5000);
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  ASSERT_TRUE(playing());
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  EXPECT_FALSE(view->isPlaying());
  // Unlike the end of the countdown, which leaves the player its remainder, a tap must silence the
  // sound too.
  EXPECT_FALSE(playing());
  EXPECT_FALSE(view->hasTimer());
}

TEST_F(VoiceTileTest, TheEndOfPlaybackReturnsTheTileToIdle) {
  const auto view = tile("a.wav", 1.5, 4000);
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  // The sound ends at 1.5 seconds while the countdown would need four, so it is the player's end
  // that brings the tile back.
  time.advance(1600ms);
  EXPECT_FALSE(view->isPlaying());
  EXPECT_EQ(view->durationLabel()->text(), "4\"");
}

namespace {

class VoiceDownloadTest : public VoiceTileTest {
 protected:
  VoiceDownloadTest() {
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    // Stated outright, so the result does not depend on the network of the machine running the
    // test.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    plat::Reachability::shared()->startMonitoring();
  }
  // A tile for entry `id` whose WAV is not on the device yet.
  std::shared_ptr<MicroblogAudioView> remoteTile(const std::string& id, std::uint64_t ms = 3000) {
    auto audio = std::make_shared<MicroblogAudio>();
    audio->audioId = id;
    // An id for which no path can be made leaves the path empty.
    audio->filePath = MicroBlogComponentHelper::wavFilePathByName(id).value_or("");
    audio->duration = ms;
    auto view = MicroblogAudioView::create({10, 10, 96, 96});
    view->setAudio(audio);
    page->view()->addSubview(view);
    ui.settle();
    return view;
  }
  // Serves entry `id` as the AMR of a `seconds`-long clip.
  void serve(const std::string& id, double seconds) {
    // The source files have names of their own, so the tile still finds no WAV under its entry id
    // and has to download. The service holds AMR because the conversion back to WAV is part of
    // what is tested.
    const std::string wav = MicroBlogComponentHelper::audioDirectoryPath() + "/source.wav";
    const std::string amr = MicroBlogComponentHelper::audioDirectoryPath() + "/source.amr";
    audiotest::writeWav(wav, audiotest::tone(static_cast<std::size_t>(seconds * 8000)));
    ASSERT_TRUE(ZXUAudioUtility::convertWavFile(wav, amr));
    cs.addFile(FakeContentService::makeFile(id, "/" + id + ".amr", id + ".amr", audiotest::bytes(amr)));
  }
  // Counts only GET requests with "download" in the path, so other traffic with the service does
  // not disturb the number.
  std::size_t downloads() const {
    std::size_t n = 0;
    for (const auto& request : cs.requests())
      if (request.method == "GET" && request.path.find("download") != std::string::npos) ++n;
    return n;
  }

  FakeContentService cs;
};

}  // namespace

TEST_F(VoiceDownloadTest, AMissingClipIsDownloadedConvertedAndPlayedOnce) {
  serve("v1", 3);
  const auto view = remoteTile("v1");
  view->startPlay();  // the tap's action; the answer waits on the main queue
  view->startPlay();  // a second tap during the download does nothing more
  EXPECT_TRUE(view->isDownloading());
  EXPECT_EQ(view->currentImage().name(), MicroblogAudioView::kLoadingIcon);
  EXPECT_FALSE(view->loadProgressView()->isHidden());
  EXPECT_TRUE(view->loadProgressView()->isWaving());
  // The spin and the wave exist only between the start and the answer, so they are read before the
  // main queue gets to run.
  const auto* spin = view->imageView()->layer().animationForKey(MicroblogAudioView::kRotationKey);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->keyPath, "transform.rotation.z");
  EXPECT_EQ(spin->duration, 1.5);
  // This wait lets the main queue deliver the held answer; the conversion and the start of playing
  // follow from it.
  ASSERT_TRUE(support::runMainUntil([&] { return view->isPlaying(); })) << view->currentImage().name();
  EXPECT_EQ(downloads(), 1u);
  EXPECT_TRUE(view->loadProgressView()->isHidden());
  EXPECT_FALSE(view->loadProgressView()->isWaving());
  EXPECT_EQ(view->imageView()->layer().animationForKey(MicroblogAudioView::kRotationKey), nullptr);
  EXPECT_TRUE(playing());
  EXPECT_TRUE(audiotest::exists(view->audio()->filePath));
  // The AMR is only a step on the way: once the WAV exists it must be gone.
  EXPECT_FALSE(audiotest::exists(*MicroBlogComponentHelper::amrFilePathByName("v1")));
}

TEST_F(VoiceDownloadTest, AFailedDownloadShowsTheFailedLookUntilTheStopNotice) {
  // Nothing was served under this id, so the download has to fail.
  const auto view = remoteTile("gone");
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  ASSERT_TRUE(support::runMainUntil([&] { return view->isLoadFail(); }));
  EXPECT_FALSE(view->isDownloading());
  EXPECT_EQ(view->currentImage().name(), MicroblogAudioView::kFailIcon);
  // The failed look is a lasting state that this notice clears, although nothing is playing.
  plat::NotificationCenter::defaultCenter()->post(MicroblogAudioView::kStopPlayAudio);
  EXPECT_FALSE(view->isLoadFail());
  EXPECT_EQ(view->currentImage().name(), MicroblogAudioView::kIdleIcon);
}

TEST_F(VoiceDownloadTest, LeavingThePageCancelsTheDownload) {
  serve("v2", 2);
  const auto view = remoteTile("v2");
  // The tap's action, without letting the main queue deliver the download's answer first.
  view->startPlay();
  ASSERT_TRUE(view->isDownloading());
  // The notice alone stands for leaving the page. It names no clip, so it also reaches a tile that
  // is still loading.
  plat::NotificationCenter::defaultCenter()->post(MicroblogAudioView::kStopPlayAudio);
  EXPECT_FALSE(view->isDownloading());
  EXPECT_EQ(view->currentImage().name(), MicroblogAudioView::kIdleIcon);
  // The cancelled download's end has been handed on: it must not start the playing.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
  EXPECT_FALSE(view->isPlaying());
}

TEST_F(VoiceDownloadTest, AnEntryIdThatIsNoFileNameWritesNothing) {
  const auto view = remoteTile("../outside");
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  // Checked without a wait, as no answer is due: the id is refused before any request, which the
  // count below confirms. In a path, its "../" would lead out of the audio directory.
  EXPECT_TRUE(view->isLoadFail());
  EXPECT_FALSE(view->isDownloading());
  EXPECT_EQ(downloads(), 0u);
}

TEST_F(VoiceTileTest, TheDownloadWaveRisesWithProgressAndRunsOnlyWhileShown) {
  auto view = std::make_shared<MicroblogAudioLoadProgressView>(plat::Rect{0, 0, 17, 19});
  EXPECT_EQ(view->currentLinePointY(), 19);
  view->setProgress(0.25);
  // The vertical axis grows downwards, so no progress puts the line at the bottom, 19, and a
  // quarter raises it to 14.25.
  EXPECT_DOUBLE_EQ(view->currentLinePointY(), 19 * 0.75);
  EXPECT_FALSE(view->isWaving());
  view->startWave();
  EXPECT_TRUE(view->isWaving());
  time.advance(90ms);
  EXPECT_NEAR(view->moveX(), 0.3, 1e-9);

  RecordingGraphicsContext drawn;
  {
    // Makes `drawn` the current context for this block only, so drawRect() records its operations
    // there.
    plat::GraphicsContext::Scope scope(drawn);
    view->drawRect(view->bounds());
  }
  std::vector<RecordingGraphicsContext::Kind> kinds;
  for (const auto& op : drawn.ops)
    kinds.push_back(op.kind);
  // The order counts, because later operations cover earlier ones: the wave lies over the first
  // image and under the second.
  EXPECT_EQ(kinds, (std::vector<RecordingGraphicsContext::Kind>{RecordingGraphicsContext::kImage,
                                                                RecordingGraphicsContext::kFill,
                                                                RecordingGraphicsContext::kImage}));
  EXPECT_EQ(drawn.ops[1].color, view->waveColor);

  view->stopWave();
  EXPECT_FALSE(view->isWaving());
  EXPECT_EQ(view->progress(), 0);
  // The same 90 ms moved the wave before. An unchanged moveX shows that the ticks themselves have
  // ended, while stopWave() resets the progress but not the position.
  time.advance(90ms);
  EXPECT_NEAR(view->moveX(), 0.3, 1e-9);
}

TEST_F(VoiceTileTest, LevelBarsEnterBesideTheMiddleAndMoveOutwards) {
  auto wave = std::make_shared<MicroblogAudioWaveView>(plat::Rect{0, 0, 20, 10});
  wave->start();  // the first tick comes at once
  ASSERT_TRUE(wave->heightArray);
  ASSERT_EQ(wave->heightArray->size(), 10u);
  const double theta = std::numbers::pi / 120;
  // The expected height of the first bar, worked out anew: theta is about 0.026, the larger sine
  // about 0.973, so h is about 0.366 and v about 0.183. The 1.01 keeps a bar from vanishing where
  // a sine reaches 1; the least height here is 0.1.
  const double h =
      10 * (1.01 - std::max(std::abs(std::sin(theta)), std::abs(std::sin(theta - 1.3659098493868667))));
  const double v = h * 0.5;
  const auto fills = [&] {
    RecordingGraphicsContext drawn;
    plat::GraphicsContext::Scope scope(drawn);
    wave->drawRect(wave->bounds());
    return drawn.rectsOf(RecordingGraphicsContext::kFill);
  };
  auto rects = fills();
  // Three fills a side: a bar and a 1.5 point dot centred on each of its ends. The view is 20
  // wide, so the first bars stand at 9 and 11, one point either side of the middle.
  ASSERT_EQ(rects.size(), 6u);
  EXPECT_NEAR(rects[0].x(), 9, 1e-9);
  EXPECT_NEAR(rects[0].y(), 5 - v, 1e-9);
  EXPECT_NEAR(rects[0].height(), 2 * v, 1e-9);
  EXPECT_EQ(rects[1], (plat::Rect{9, 5 - v - 0.75, 1.5, 1.5}));
  EXPECT_EQ(rects[2], (plat::Rect{9, 5 + v - 0.75, 1.5, 1.5}));
  EXPECT_NEAR(rects[3].x(), 11, 1e-9);

  time.advance(15ms);  // an empty tick: the bar moves one point out
  rects = fills();
  ASSERT_EQ(rects.size(), 6u);
  EXPECT_NEAR(rects[0].x(), 8, 1e-9);
  EXPECT_NEAR(rects[3].x(), 12, 1e-9);
  // The start itself made the first tick and the 15 ms the second.
  EXPECT_EQ(wave->index, 2);

  wave->pause();
  EXPECT_FALSE(wave->isRunning());
  // Long enough for several more ticks, so an unchanged index shows that pausing really stopped
  // them.
  time.advance(150ms);
  EXPECT_EQ(wave->index, 2);
  wave->start();  // continues from the kept bars
  // Starting again ticks at once, as the first start did, and counts on from 2 instead of
  // beginning anew.
  EXPECT_EQ(wave->index, 3);
}

TEST_F(VoiceTileTest, TheWaveRunsOnlyWhileTheClipPlays) {
  const auto view = tile("a.wav", 3, 3000);
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  EXPECT_TRUE(view->waveView()->isRunning());
  EXPECT_FALSE(view->waveView()->isHidden());
  // The clip still has sound left, so it is this tap and not the end of playback that stops and
  // hides the wave.
  ASSERT_TRUE(ui.tap(view)) << ui.lastFailure();
  EXPECT_FALSE(view->waveView()->isRunning());
  EXPECT_TRUE(view->waveView()->isHidden());
}
