#include <gtest/gtest.h>

#include "platform/media/AudioPlayer.h"
#include "platform/media/WavFile.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

using namespace std::chrono_literals;
using plat::AudioPlayer;

namespace {

class Ends : public plat::AudioPlayerDelegate {
 public:
  void audioPlayerDidFinishPlaying(const std::shared_ptr<AudioPlayer>&, bool successfully) override {
    heard.push_back(successfully);
  }
  std::vector<bool> heard;
};

class AudioPlayerTest : public TempSandboxTest {
 protected:
  AudioPlayerTest() {
    plat::WavWriter w;
    w.open(sandbox.path("two.wav"), 8000, 1);
    w.append(std::vector<std::int16_t>(16000, 100));
    w.finish();
    player = AudioPlayer::createWithContentsOfURL(sandbox.path("two.wav"));
    player->setDelegate(ends);
  }
  ManualClockScope time;
  std::shared_ptr<Ends> ends = std::make_shared<Ends>();
  std::shared_ptr<AudioPlayer> player;
};

TEST_F(AudioPlayerTest, PlayingLaterAndMovingThePositionMoveTheEnd) {
  ASSERT_EQ(player->duration(), 2.0);
  ASSERT_TRUE(player->playAtTime(player->deviceCurrentTime() + 1));
  time.advance(1s);
  EXPECT_EQ(player->currentTime(), 0);  // starts only now
  time.advance(500ms);
  EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
  player->setCurrentTime(1.9);
  time.advance(99ms);
  EXPECT_TRUE(ends->heard.empty());
  time.advance(1ms);
  EXPECT_EQ(ends->heard, std::vector<bool>{true});
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->currentTime(), 0);  // back at the start
}

TEST_F(AudioPlayerTest, OnlyWavFilesArePlayed) {
  plat::Error error;
  EXPECT_EQ(AudioPlayer::createWithContentsOfURL(sandbox.path("none.wav"), &error), nullptr);
  EXPECT_EQ(error.code, AudioPlayer::kErrorUnreadableFile);
  std::FILE* f = std::fopen(sandbox.path("x.amr").c_str(), "wb");
  std::fputs("#!AMR\n", f);
  std::fclose(f);
  EXPECT_EQ(AudioPlayer::createWithContentsOfURL(sandbox.path("x.amr"), &error), nullptr);
  EXPECT_EQ(error.code, AudioPlayer::kErrorUnsupportedFileType);
}

}  // namespace
