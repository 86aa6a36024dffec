#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "AudioTestFiles.h"
#include "platform/media/AudioPlayer.h"

using namespace std::chrono_literals;
using Override = plat::AudioSession::PortOverride;

namespace {

class PlayingDelegate : public ZXUAudioPlayerDelegate {
 public:
  void audioPlayerDidFinishPlaying(ZXUAudioPlayer&, bool success) override {
    events.push_back(success ? "finished" : "failed");
  }
  void audioPlayerDidBeginInterruption(ZXUAudioPlayer&) override { events.push_back("interruption began"); }
  void audioPlayerDidEndInterruption(ZXUAudioPlayer&) override { events.push_back("interruption ended"); }
  std::vector<std::string> events;
};

class PlayerTest : public AudioFixture {
 protected:
  PlayerTest() {
    player->setDelegate(delegate);
    audiotest::writeWav(voice, audiotest::tone(12000));  // 1.5 s
  }
  std::shared_ptr<PlayingDelegate> delegate = std::make_shared<PlayingDelegate>();
  std::shared_ptr<ZXUAudioPlayer> player = ZXUAudioPlayer::sharedInstance();
  const std::string voice = sandbox.path("voice.wav");
};

TEST_F(PlayerTest, PlaysAsTimePassesAndReportsTheEnd) {
  plat::Error error;
  ASSERT_TRUE(player->playAudioWithURL(voice, &error)) << error;
  EXPECT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->player()->duration(), 1.5);
  EXPECT_EQ(session()->category(), plat::AudioSession::kCategoryPlayAndRecord);
  time.advance(1s);
  EXPECT_DOUBLE_EQ(player->currentTime(), 1.0);
  player->pause();
  time.advance(10s);
  EXPECT_TRUE(delegate->events.empty());
  ASSERT_TRUE(player->play());
  time.advance(499ms);
  EXPECT_TRUE(delegate->events.empty());
  time.advance(1ms);
  EXPECT_EQ(delegate->events, std::vector<std::string>{"finished"});
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerTest, StoppingOrLoadingAnotherFileSendsNoEndNotice) {
  ASSERT_TRUE(player->playAudioWithURL(voice));
  time.advance(500ms);
  const auto first = player->player();
  ASSERT_TRUE(player->setURL(voice));  // stops what plays
  EXPECT_FALSE(first->isPlaying());
  EXPECT_NE(player->player(), first);
  player->setCurrentTime(1.25);
  ASSERT_TRUE(player->play());
  time.advance(100ms);
  player->stop();
  EXPECT_DOUBLE_EQ(player->currentTime(), 1.35);
  time.advance(10s);
  EXPECT_TRUE(delegate->events.empty());
}

TEST_F(PlayerTest, PlaysThroughTheSpeakerUnlessHeadphonesAreAttached) {
  struct Case {
    const char* attached;
    Override expected;
    const char* output;
  };
  for (const Case c :
       {Case{"", Override::Speaker, plat::AudioSession::kPortBuiltInSpeaker},
        Case{plat::AudioSession::kPortBluetoothA2DP, Override::Speaker,
             plat::AudioSession::kPortBuiltInSpeaker},
        Case{plat::AudioSession::kPortHeadphones, Override::None, plat::AudioSession::kPortHeadphones}}) {
    plat::AudioSession::resetShared();
    session()->setAttachedOutput(c.attached);
    ASSERT_TRUE(player->setURL(voice));
    EXPECT_EQ(session()->outputOverride(), c.expected) << c.attached;
    ASSERT_EQ(session()->currentRoute().outputs.size(), 1u);
    EXPECT_EQ(session()->currentRoute().outputs[0].portType, c.output) << c.attached;
  }
}

TEST_F(PlayerTest, SwitchesBetweenEarpieceAndSpeaker) {
  struct Case {
    long long type;
    Override expected;
    const char* output;
  };
  for (const Case c : {Case{1, Override::Speaker, "Speaker"}, Case{0, Override::None, "Receiver"},
                       Case{-1, Override::Speaker, "Speaker"}}) {
    ASSERT_TRUE(player->switchToOutputType(c.type)) << c.type;
    EXPECT_EQ(session()->outputOverride(), c.expected) << c.type;
    EXPECT_EQ(session()->currentRoute().outputs.at(0).portType, c.output) << c.type;
  }
  const plat::Error refused("AVAudioSessionErrorDomain", 560161140);
  session()->setCategoryError(refused);
  plat::Error error;
  EXPECT_FALSE(player->switchToOutputType(1, &error));
  EXPECT_EQ(error, refused);
}

TEST_F(PlayerTest, LoadingFailsWithThePlatformsError) {
  const plat::Error sessionError("AVAudioSessionErrorDomain", 561017449);
  struct Case {
    const char* name;
    std::function<std::string()> arrange;
    plat::Error expected;
  };
  audiotest::writeBytes(sandbox.path("voice.amr"), "#!AMR\n");
  const Case cases[] = {
      {"session not activated",
       [&] {
         session()->setActivationError(sessionError);
         return voice;
       },
       sessionError},
      {"category refused",
       [&] {
         session()->setCategoryError(sessionError);
         return voice;
       },
       sessionError},
      {"missing file", [&] { return sandbox.path("none.wav"); },
       plat::Error(plat::AudioPlayer::kOSStatusErrorDomain, plat::AudioPlayer::kErrorUnreadableFile)},
      {"not a wav", [&] { return sandbox.path("voice.amr"); },
       plat::Error(plat::AudioPlayer::kOSStatusErrorDomain, plat::AudioPlayer::kErrorUnsupportedFileType)},
  };
  for (const auto& c : cases) {
    plat::AudioSession::resetShared();
    const std::string path = c.arrange();
    plat::Error error;
    EXPECT_FALSE(player->playAudioWithURL(path, &error)) << c.name;
    EXPECT_EQ(error, c.expected) << c.name;
    EXPECT_FALSE(player->isPlaying()) << c.name;
  }
  EXPECT_EQ(player->player(), nullptr);  // a failed load keeps no player
}

TEST_F(PlayerTest, InterruptionsReachTheDelegateOnlyWhilePlaying) {
  ASSERT_TRUE(player->setURL(voice));
  session()->postInterruption(plat::AudioSession::kInterruptionTypeBegan);
  EXPECT_TRUE(delegate->events.empty());
  ASSERT_TRUE(player->play());
  for (long long type : {1, 0, 7})
    session()->postInterruption(type);
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"interruption began", "interruption ended"}));
  EXPECT_TRUE(player->isPlaying());
}

}  // namespace
