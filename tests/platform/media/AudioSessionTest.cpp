#include <gtest/gtest.h>

#include <cstdio>

#include "platform/dispatch/RunLoop.h"
#include "platform/media/AudioAsset.h"
#include "platform/media/AudioSession.h"
#include "platform/media/WavFile.h"
#include "platform/notify/NotificationCenter.h"
#include "support/TempSandbox.h"

using plat::AudioSession;
using Override = AudioSession::PortOverride;

namespace {

class AudioSessionTest : public TempSandboxTest {
 protected:
  AudioSessionTest() { AudioSession::resetShared(); }
  ~AudioSessionTest() override { AudioSession::resetShared(); }
  std::shared_ptr<AudioSession> session = AudioSession::sharedInstance();
};

TEST_F(AudioSessionTest, TheRouteFollowsCategoryAttachedOutputAndOverride) {
  struct Case {
    const char* category;
    const char* attached;
    Override override_;
    const char* output;
  };
  const Case cases[] = {
      {AudioSession::kCategorySoloAmbient, "", Override::None, AudioSession::kPortBuiltInSpeaker},
      {AudioSession::kCategoryPlayAndRecord, "", Override::None, AudioSession::kPortBuiltInReceiver},
      {AudioSession::kCategoryPlayAndRecord, "", Override::Speaker, AudioSession::kPortBuiltInSpeaker},
      {AudioSession::kCategoryPlayAndRecord, AudioSession::kPortHeadphones, Override::None,
       AudioSession::kPortHeadphones},
      {AudioSession::kCategoryPlayAndRecord, AudioSession::kPortHeadphones, Override::Speaker,
       AudioSession::kPortBuiltInSpeaker},
  };
  for (const auto& c : cases) {
    session->setCategory(c.category);
    session->setAttachedOutput(c.attached);
    session->overrideOutputAudioPort(c.override_);
    const auto route = session->currentRoute();
    ASSERT_EQ(route.outputs.size(), 1u);
    EXPECT_EQ(route.outputs[0].portType, c.output) << c.category << " " << c.attached;
  }
  // Plugging something in drops the override, as a route change does.
  session->overrideOutputAudioPort(Override::Speaker);
  session->setAttachedOutput(AudioSession::kPortHeadphones);
  EXPECT_EQ(session->outputOverride(), Override::None);
}

TEST_F(AudioSessionTest, ThePermissionIsAskedOnceAndAnsweredOnTheMainQueue) {
  session->setPermissionAnswer(false);
  std::vector<bool> answers;
  session->requestRecordPermission([&](bool granted) { answers.push_back(granted); });
  EXPECT_EQ(session->recordPermission(), AudioSession::RecordPermission::Denied);
  EXPECT_TRUE(answers.empty());
  session->setPermissionAnswer(true);  // asked once: the first answer stays
  session->requestRecordPermission([&](bool granted) { answers.push_back(granted); });
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(AudioSessionTest, PlannedFailuresAndInterruptionNotices) {
  const plat::Error planned("AVAudioSessionErrorDomain", 1);
  session->setActivationError(planned);
  plat::Error error;
  EXPECT_FALSE(session->setActive(true, &error));
  EXPECT_EQ(error, planned);
  EXPECT_FALSE(session->isActive());
  session->setActivationError(std::nullopt);
  EXPECT_TRUE(session->setActive(true));

  std::vector<long long> types;
  plat::NotificationCenter::defaultCenter()->addObserver(
      AudioSession::kInterruptionNotification, [&](const plat::Notification& n) {
        types.push_back(n.userInfo[AudioSession::kInterruptionTypeKey].integerValue());
      });
  session->postInterruption(AudioSession::kInterruptionTypeBegan);
  session->postInterruption(AudioSession::kInterruptionTypeEnded);
  EXPECT_EQ(types, (std::vector<long long>{1, 0}));
}

TEST_F(AudioSessionTest, AssetsTellTheDurationOfWavAndAmrFiles) {
  plat::WavWriter w;
  w.open(sandbox.path("a.wav"), 8000, 1);
  w.append(std::vector<std::int16_t>(12000));
  w.finish();
  const auto write = [&](const char* name, const std::string& bytes) {
    std::FILE* f = std::fopen(sandbox.path(name).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  // Three 12.2 kbit/s frames, one no-data frame, and a frame cut short.
  write("a.amr", "#!AMR\n" + std::string(1, '\x3c') + std::string(31, 0) + std::string(1, '\x3c') +
                     std::string(31, 0) + std::string(1, '\x3c') + std::string(31, 0) +
                     std::string(1, '\x7c') + std::string(1, '\x3c') + std::string(5, 0));
  write("a.txt", "hello");
  EXPECT_DOUBLE_EQ(plat::AudioAsset::durationOfFile(sandbox.path("a.wav")), 1.5);
  EXPECT_DOUBLE_EQ(plat::AudioAsset::durationOfFile(sandbox.path("a.amr")), 0.08);
  EXPECT_EQ(plat::AudioAsset::durationOfFile(sandbox.path("a.txt")), 0);
  EXPECT_EQ(plat::AudioAsset::durationOfFile(sandbox.path("none.wav")), 0);
}

}  // namespace

namespace {

TEST(AudioSessionDeactivationTest, ADeactivationRemembersWhetherItToldTheOtherApps) {
  AudioSession::resetShared();
  const auto session = AudioSession::sharedInstance();
  EXPECT_FALSE(session->deactivationNotifiedOthers());
  ASSERT_TRUE(session->setActive(true));
  ASSERT_TRUE(session->setActive(false, true, nullptr));
  EXPECT_FALSE(session->isActive());
  EXPECT_TRUE(session->deactivationNotifiedOthers());
  // Activating keeps the last deactivation's answer; a plain deactivation tells nobody.
  ASSERT_TRUE(session->setActive(true, true, nullptr));
  EXPECT_TRUE(session->deactivationNotifiedOthers());
  ASSERT_TRUE(session->setActive(false));
  EXPECT_FALSE(session->deactivationNotifiedOthers());
  AudioSession::resetShared();
}

}  // namespace
