#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>

#include "AudioFixture.h"
#include "AudioTestFiles.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/WavFile.h"
#include "platform/notify/NotificationCenter.h"

using namespace std::chrono_literals;
using Permission = plat::AudioSession::RecordPermission;

namespace {

class RecordingDelegate : public ZXUAudioRecorderDelegate {
 public:
  struct Finish {
    std::string path;
    plat::Error error;
  };
  void audioRecorderDidBeginRecord(ZXUAudioRecorder&) override { events.push_back("begin"); }
  void audioRecorderDidFinishRecording(ZXUAudioRecorder&, const std::string& path,
                                       const plat::Error& error) override {
    events.push_back("finish");
    finishes.push_back({path, error});
  }
  void audioRecorderDidBeginInterruption(ZXUAudioRecorder&) override {
    events.push_back("interruption began");
  }
  void audioRecorderDidEndInterruption(ZXUAudioRecorder&) override { events.push_back("interruption ended"); }

  std::vector<std::string> events;
  std::vector<Finish> finishes;
};

class RecorderTest : public AudioFixture {
 protected:
  RecorderTest() { recorder->setDelegate(delegate); }

  // Seconds of samples in a WAV file.
  static double seconds(const std::string& path) {
    const auto info = plat::inspectWavFile(path);
    return info ? info->duration() : -1;
  }

  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::shared_ptr<ZXUAudioRecorder> recorder = ZXUAudioRecorder::sharedInstance();
};

TEST_F(RecorderTest, RecordsEightKilohertzMonoIntoAFileNamedAfterTheClock) {
  time.clock().setWallTime(time.clock().now() + 123456us);
  plat::Error error;
  ASSERT_TRUE(recorder->recordWithError(&error)) << error;
  EXPECT_EQ(delegate->events, std::vector<std::string>{"begin"});  // told at once
  const std::string path = recorder->latestFilePath();
  EXPECT_EQ(path, audioFolder() + "/1767600000_123456.wav");
  EXPECT_TRUE(std::regex_match(path.substr(path.rfind('/') + 1), std::regex(R"(\d+_\d{6}\.wav)")));
  EXPECT_EQ(session()->category(), plat::AudioSession::kCategoryPlayAndRecord);
  EXPECT_TRUE(session()->isActive());

  time.advance(2s);
  EXPECT_TRUE(recorder->isRecording());
  EXPECT_DOUBLE_EQ(recorder->currentTime(), 2.0);
  recorder->stop();
  time.settle();

  ASSERT_EQ(delegate->finishes.size(), 1u);
  EXPECT_EQ(delegate->finishes[0].path, path);
  EXPECT_FALSE(delegate->finishes[0].error);
  const auto info = plat::inspectWavFile(path);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->formatTag, 1);
  EXPECT_EQ(info->sampleRate, 8000);
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_EQ(info->dataBytes, 2 * 16000);
  EXPECT_FALSE(recorder->isRecording());
}

TEST_F(RecorderTest, PausesAreNotRecorded) {
  ASSERT_TRUE(recorder->recordWithError());
  time.advance(1s);
  recorder->pause();
  time.advance(5s);
  EXPECT_DOUBLE_EQ(recorder->currentTime(), 1.0);
  recorder->resume();
  time.advance(500ms);
  EXPECT_DOUBLE_EQ(recorder->currentTime(), 1.5);
  recorder->stop();
  time.settle();
  EXPECT_DOUBLE_EQ(seconds(recorder->latestFilePath()), 1.5);
}

TEST_F(RecorderTest, StopsByItselfAtTheMaximumDuration) {
  recorder->setMaximumDuration(3);
  ASSERT_TRUE(recorder->recordWithError());
  time.advance(2999ms);
  EXPECT_TRUE(delegate->finishes.empty());
  time.advance(1ms);
  EXPECT_FALSE(recorder->isRecording());
  ASSERT_EQ(delegate->finishes.size(), 1u);
  EXPECT_FALSE(delegate->finishes[0].error);
  EXPECT_DOUBLE_EQ(seconds(recorder->latestFilePath()), 3.0);
}

TEST_F(RecorderTest, RecordingsNotLongerThanTheMinimumAreTooShortButKept) {
  struct Case {
    plat::Duration length;
    bool tooShort;
  };
  for (const Case c : {Case{500ms, true}, Case{1000ms, true}, Case{1050ms, false}}) {
    delegate->finishes.clear();
    ASSERT_TRUE(recorder->recordWithError());
    time.advance(c.length);
    recorder->stop();
    time.settle();
    ASSERT_EQ(delegate->finishes.size(), 1u);
    const auto& finish = delegate->finishes[0];
    EXPECT_EQ(finish.path, recorder->latestFilePath());
    EXPECT_TRUE(audiotest::exists(finish.path));
    if (c.tooShort) {
      EXPECT_EQ(finish.error.domain, ZXUAudioRecorder::kErrorDomain);
      EXPECT_EQ(finish.error.code, 5);
      EXPECT_EQ(finish.error.localizedDescription(), "Audio duration is too short.");
    } else {
      EXPECT_FALSE(finish.error) << finish.error;
    }
    time.advance(1s);  // a new file name
  }
}

TEST_F(RecorderTest, AFailedPlatformRecordingIsReportedWithoutAFile) {
  ASSERT_TRUE(recorder->recordWithError());
  time.advance(2s);
  recorder->recorder()->simulateFailure();
  time.settle();
  ASSERT_EQ(delegate->finishes.size(), 1u);
  EXPECT_EQ(delegate->finishes[0].path, "");
}

TEST_F(RecorderTest, CancelRemovesTheFileAndNothingIsReported) {
  ASSERT_TRUE(recorder->recordWithError());
  time.advance(2s);
  const std::string cancelled = recorder->latestFilePath();
  recorder->cancel();
  EXPECT_TRUE(recorder->isCanceled());
  EXPECT_FALSE(audiotest::exists(cancelled));

  // The next recording starts before the cancelled one's finish notice arrives; that notice
  // still reaches nobody, and the new recording is reported as usual.
  time.clock().setWallTime(time.clock().now() + 1ms);
  ASSERT_TRUE(recorder->recordWithError());
  EXPECT_FALSE(recorder->isCanceled());
  time.settle();
  EXPECT_TRUE(delegate->finishes.empty());
  time.advance(1500ms);
  recorder->stop();
  time.settle();
  ASSERT_EQ(delegate->finishes.size(), 1u);
  EXPECT_EQ(delegate->finishes[0].path, recorder->latestFilePath());
  EXPECT_NE(delegate->finishes[0].path, cancelled);
}

TEST_F(RecorderTest, DurationLimitsIgnoreValuesOutOfRange) {
  struct Case {
    double minimum, maximum;
    double expectMinimum, expectMaximum;
  };
  const Case cases[] = {
      {0.5, 120, 1, 120},   // a minimum below 1 is ignored
      {2, 1.5, 2, 120},     // a maximum below the minimum is ignored
      {2, 2, 2, 2},         // one equal to it is taken
      {200, 60, 200, 120},  // the minimum is not checked against the maximum
  };
  for (const auto& c : cases) {
    ZXUAudioRecorder::resetSharedInstance();
    auto r = ZXUAudioRecorder::sharedInstance();
    r->setMinimumDuration(c.minimum);
    r->setMaximumDuration(c.maximum);
    EXPECT_EQ(r->minimumDuration(), c.expectMinimum);
    EXPECT_EQ(r->maximumDuration(), c.expectMaximum);
  }
}

TEST_F(RecorderTest, PowerFollowsWhatTheMicrophoneHears) {
  struct Case {
    std::shared_ptr<plat::AudioSampleSource> source;
    double decibels;
  };
  const Case cases[] = {
      {plat::AudioSampleSource::tone(440, 0.5), 20 * std::log10(0.5 * 32767 / std::sqrt(2.0) / 32768)},
      {plat::AudioSampleSource::tone(440, 0.1), 20 * std::log10(0.1 * 32767 / std::sqrt(2.0) / 32768)},
      {plat::AudioSampleSource::silence(), plat::AudioRecorder::kSilenceDecibels},
  };
  EXPECT_EQ(recorder->averagePower(), plat::AudioRecorder::kSilenceDecibels);  // no recording yet
  for (const auto& c : cases) {
    plat::AudioCaptureDevice::setSource(c.source);
    ASSERT_TRUE(recorder->recordWithError());
    time.advance(1s);
    EXPECT_NEAR(recorder->averagePower(), c.decibels, 0.05);
    recorder->stop();
    time.advance(1s);
  }
}

TEST_F(RecorderTest, InterruptionsReachTheDelegateOnlyWithARecorder) {
  session()->postInterruption(plat::AudioSession::kInterruptionTypeBegan);
  EXPECT_TRUE(delegate->events.empty());
  ASSERT_TRUE(recorder->recordWithError());
  delegate->events.clear();
  for (long long type : {1, 0, 2, -1})
    session()->postInterruption(type);
  plat::NotificationCenter::defaultCenter()->post(plat::AudioSession::kInterruptionNotification);  // no type
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"interruption began", "interruption ended"}));
  EXPECT_TRUE(recorder->isRecording());  // nothing is paused or stopped for it
}

TEST_F(RecorderTest, ConvertsToAmrFrameByFrameWhileRecordingAndOnceMore) {
  std::optional<std::pair<std::string, plat::Error>> converted;
  ASSERT_TRUE(recorder->recordWithError(nullptr, [&](const std::string& amr, const plat::Error& error) {
    EXPECT_TRUE(recorder->isConverting());  // cleared only after the block
    converted.emplace(amr, error);
  }));
  EXPECT_TRUE(recorder->isConverting());
  time.settle();  // the conversion starts (and names its file) before time moves
  const std::string wav = recorder->latestFilePath();
  const std::string amrPath = wav.substr(0, wav.size() - 3) + "amr";
  const auto amrFrames = [&] { return (static_cast<long>(audiotest::bytes(amrPath).size()) - 6) / 32; };
  const auto wavFrames = [&] { return (static_cast<long>(audiotest::bytes(wav).size()) - 44) / 320; };

  long frames = 0;
  for (int step = 0; step < 15; ++step) {
    time.advance(130ms);  // not a whole number of frames or recorder ticks
    EXPECT_GT(amrFrames(), frames) << "step " << step;
    EXPECT_LE(amrFrames(), wavFrames());
    frames = amrFrames();
  }
  EXPECT_FALSE(converted);
  recorder->stop();
  time.advance(ZXUAudioUtility::kFollowInterval);

  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->first, amrPath);
  EXPECT_FALSE(converted->second) << converted->second;
  EXPECT_FALSE(recorder->isConverting());
  EXPECT_EQ(time.clock().pendingTimers(), 0u);  // the follower stopped
  // 1.95 s is 97 whole frames, each encoded exactly once and in order.
  EXPECT_EQ(amrFrames(), 97);
  ASSERT_TRUE(ZXUAudioUtility::convertWavFile(wav, sandbox.path("whole.amr")));
  EXPECT_TRUE(audiotest::bytes(amrPath) == audiotest::bytes(sandbox.path("whole.amr")));
}

TEST_F(RecorderTest, AFailedConversionReachesTheBlockWithoutAPathAndTheRecordingGoesOn) {
  // Something already sits where the AMR would be made.
  std::filesystem::create_directories(audioFolder() + "/1767600000_000000.amr");
  std::optional<plat::Error> failure;
  ASSERT_TRUE(recorder->recordWithError(nullptr, [&](const std::string& amr, const plat::Error& error) {
    EXPECT_EQ(amr, "");
    failure = error;
  }));
  time.settle();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->domain, ZXUAudioUtility::kErrorDomain);
  EXPECT_EQ(failure->localizedDescription(), "Unable to open amr file\n");
  EXPECT_FALSE(recorder->isConverting());
  EXPECT_TRUE(recorder->isRecording());
}

// ---- Starting: the errors in the order they are checked ----

class RecorderStartTest;

struct StartCase {
  const char* name;
  std::function<void(RecorderStartTest&, ZXUAudioRecorder&)> arrange;
  std::string domain;
  long long code;
  const char* text;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class RecorderStartTest : public RecorderTest, public ::testing::WithParamInterface<StartCase> {
 public:
  using RecorderTest::session;
  using RecorderTest::time;
};

const plat::Error kSessionError("AVAudioSessionErrorDomain", 561017449);

// A recording whose conversion has not finished yet: it ended, but the follower has not run since.
void leaveAConversionRunning(RecorderStartTest& t, ZXUAudioRecorder& r) {
  ASSERT_TRUE(r.recordWithError(nullptr, [](const std::string&, const plat::Error&) {}));
  t.time.settle();  // the conversion has made its file and waits for the next look
  r.stop();
  ASSERT_TRUE(r.isConverting());
}

const StartCase kStartCases[] = {
    {"AlreadyRecording",
     [](RecorderStartTest&, ZXUAudioRecorder& r) {
       ASSERT_TRUE(r.recordWithError());
       plat::AudioCaptureDevice::setPresent(false);
     },
     ZXUAudioRecorder::kErrorDomain, 2, "Microphone is already working."},
    {"NoMicrophone",
     [](RecorderStartTest&, ZXUAudioRecorder&) {
       plat::AudioCaptureDevice::setPresent(false);
       plat::AudioSession::sharedInstance()->setRecordPermission(Permission::Denied);
     },
     ZXUAudioRecorder::kErrorDomain, 0, "Microphone not found."},
    {"PermissionDenied",
     [](RecorderStartTest&, ZXUAudioRecorder&) {
       plat::AudioSession::sharedInstance()->setRecordPermission(Permission::Denied);
     },
     ZXUAudioRecorder::kErrorDomain, 1, "Can't access microphone."},
    {"PermissionAskedAndRefused",
     [](RecorderStartTest&, ZXUAudioRecorder&) {
       plat::AudioSession::sharedInstance()->setRecordPermission(Permission::Undetermined);
       plat::AudioSession::sharedInstance()->setPermissionAnswer(false);
     },
     ZXUAudioRecorder::kErrorDomain, 1, "Can't access microphone."},
    {"SessionNotActivated",
     [](RecorderStartTest& t, ZXUAudioRecorder& r) {
       leaveAConversionRunning(t, r);
       plat::AudioSession::sharedInstance()->setActivationError(kSessionError);
     },
     kSessionError.domain, kSessionError.code, nullptr},
    {"SessionCategoryRefused",
     [](RecorderStartTest&, ZXUAudioRecorder&) {
       plat::AudioSession::sharedInstance()->setCategoryError(kSessionError);
     },
     kSessionError.domain, kSessionError.code, nullptr},
    {"ConversionRunning",
     [](RecorderStartTest& t, ZXUAudioRecorder& r) {
       leaveAConversionRunning(t, r);
       r.setAudioDirectory("/nonexistent/folder");
     },
     ZXUAudioRecorder::kErrorDomain, 4, "Audio recorder is converting file and fail to record"},
    {"UnsupportedSettings",
     [](RecorderStartTest&, ZXUAudioRecorder& r) {
       plat::Value setting = r.recordSetting();
       setting.set(plat::AudioRecorder::kFormatIDKey, plat::Value(0x61616320));  // 'aac '
       r.setRecordSetting(setting);
     },
     plat::AudioRecorder::kOSStatusErrorDomain, plat::AudioRecorder::kErrorUnsupportedFormat, nullptr},
    {"FileCannotBeMade",
     [](RecorderStartTest&, ZXUAudioRecorder& r) { r.setAudioDirectory("/nonexistent/folder"); },
     ZXUAudioRecorder::kErrorDomain, 3, "Creates an audio file at the location specified by the url fail."},
};

TEST_P(RecorderStartTest, FailsWithTheFirstErrorAndChangesNothing) {
  const auto& c = GetParam();
  time.clock().setWallTime(time.clock().now() + 3s);
  c.arrange(*this, *recorder);
  time.clock().setWallTime(time.clock().now() + 3s);  // a failed start must not make its own file
  const auto filesBefore = audioFiles();
  const auto recorderBefore = recorder->recorder();
  const std::string latestBefore = recorder->latestFilePath();
  const bool wasRecording = recorder->isRecording();
  delegate->events.clear();

  plat::Error error;
  EXPECT_FALSE(recorder->recordWithError(&error));
  EXPECT_EQ(error.domain, c.domain);
  EXPECT_EQ(error.code, c.code);
  if (c.text) {
    EXPECT_EQ(error.localizedDescription(), c.text);
  }
  EXPECT_EQ(audioFiles(), filesBefore);
  EXPECT_EQ(recorder->recorder(), recorderBefore);
  EXPECT_EQ(recorder->latestFilePath(), latestBefore);
  EXPECT_EQ(recorder->isRecording(), wasRecording);
  EXPECT_TRUE(delegate->events.empty());
}

INSTANTIATE_TEST_SUITE_P(Errors, RecorderStartTest, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
