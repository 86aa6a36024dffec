#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dispatch/RunLoop.h"
#include "platform/media/AudioCaptureDevice.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/WavFile.h"
#include "support/ManualClockFixture.h"
#include "support/TempSandbox.h"

using namespace std::chrono_literals;
using plat::AudioRecorder;

namespace {

class Finishes : public plat::AudioRecorderDelegate {
 public:
  void audioRecorderDidFinishRecording(const std::shared_ptr<AudioRecorder>&, bool successfully) override {
    heard.push_back(successfully);
  }
  std::vector<bool> heard;
};

class AudioRecorderTest : public TempSandboxTest {
 protected:
  AudioRecorderTest() {
    std::vector<std::int16_t> ramp(20000);
    for (std::size_t i = 0; i < ramp.size(); ++i)
      ramp[i] = static_cast<std::int16_t>(i);
    plat::AudioCaptureDevice::setSource(plat::AudioSampleSource::samples(ramp));
  }
  ~AudioRecorderTest() override { plat::AudioCaptureDevice::reset(); }

  std::shared_ptr<AudioRecorder> make(
      plat::Value settings = plat::Value::dictionary({{AudioRecorder::kSampleRateKey, 8000}})) {
    auto r = AudioRecorder::create(path, settings);
    r->setDelegate(finishes);
    return r;
  }
  std::vector<std::int16_t> samples() const {
    std::vector<std::int16_t> s;
    plat::readWavSamples(path, &s);
    return s;
  }
  long long fileSize() const { return static_cast<long long>(std::filesystem::file_size(path)); }

  ManualClockScope time;
  std::string path = sandbox.path("rec.wav");
  std::shared_ptr<Finishes> finishes = std::make_shared<Finishes>();
};

TEST_F(AudioRecorderTest, TheFileGrowsEveryTickWithExactlyTheSamplesHeard) {
  auto r = make();
  ASSERT_TRUE(r->prepareToRecord());
  EXPECT_EQ(fileSize(), 44);
  ASSERT_TRUE(r->record());
  time.advance(49ms);
  EXPECT_EQ(fileSize(), 44);
  time.advance(1ms);
  EXPECT_EQ(fileSize(), 44 + 2 * 400);
  time.advance(75ms);  // one more tick at 100 ms
  EXPECT_EQ(fileSize(), 44 + 2 * 800);
  r->stop();  // writes what the last 25 ms heard too
  EXPECT_EQ(r->currentTime(), 0);
  const auto s = samples();
  ASSERT_EQ(s.size(), 1000u);
  for (std::size_t i = 0; i < s.size(); ++i)
    ASSERT_EQ(s[i], static_cast<std::int16_t>(i));
  time.settle();
  EXPECT_EQ(finishes->heard, std::vector<bool>{true});
}

TEST_F(AudioRecorderTest, ATimedRecordingEndsByItselfAndPausesDoNotCount) {
  auto r = make();
  ASSERT_TRUE(r->recordForDuration(1.0));
  time.advance(400ms);
  r->pause();
  time.advance(2s);
  EXPECT_DOUBLE_EQ(r->currentTime(), 0.4);
  EXPECT_FALSE(r->deleteRecording());  // refused while paused
  ASSERT_TRUE(r->record());
  time.advance(599ms);
  EXPECT_TRUE(finishes->heard.empty());
  time.advance(1ms);
  EXPECT_FALSE(r->isRecording());
  EXPECT_EQ(finishes->heard, std::vector<bool>{true});
  EXPECT_EQ(samples().size(), 8000u);
  EXPECT_TRUE(r->deleteRecording());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(AudioRecorderTest, StereoRecordingsRepeatTheSampleOnBothChannels) {
  auto r = make(plat::Value::dictionary(
      {{AudioRecorder::kSampleRateKey, 16000}, {AudioRecorder::kNumberOfChannelsKey, 2}}));
  ASSERT_TRUE(r->record());
  time.advance(10ms);
  r->stop();
  const auto info = plat::inspectWavFile(path);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->sampleRate, 16000);
  EXPECT_EQ(info->channels, 2);
  const auto s = samples();
  ASSERT_EQ(s.size(), 320u);
  EXPECT_EQ(s[6], 3);
  EXPECT_EQ(s[7], 3);
}

TEST_F(AudioRecorderTest, OnlySixteenBitLinearPCMIsRecorded) {
  struct Case {
    const char* key;
    plat::Value value;
  };
  const Case refused[] = {
      {AudioRecorder::kFormatIDKey, plat::Value(0x61616320)},  // 'aac '
      {AudioRecorder::kLinearPCMBitDepthKey, plat::Value(24)},
      {AudioRecorder::kNumberOfChannelsKey, plat::Value(3)},
      {AudioRecorder::kSampleRateKey, plat::Value(0)},
      {AudioRecorder::kSampleRateKey, plat::Value(8000.5)},
  };
  for (const auto& c : refused) {
    plat::Error error;
    EXPECT_EQ(AudioRecorder::create(path, plat::Value::dictionary({{c.key, c.value}}), &error), nullptr)
        << c.key;
    EXPECT_EQ(error.code, AudioRecorder::kErrorUnsupportedFormat) << c.key;
  }
  const auto defaults = AudioRecorder::create(path, plat::Value());
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->sampleRate(), 44100);
  EXPECT_EQ(defaults->numberOfChannels(), 1);
  EXPECT_FALSE(AudioRecorder::create(sandbox.path("none/x.wav"), plat::Value())->prepareToRecord());
}

}  // namespace
