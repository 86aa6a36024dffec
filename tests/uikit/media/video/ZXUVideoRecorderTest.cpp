/*
 * Runs the recorder on a simulated camera and microphone and checks the reports, the written movie
 * files and the device settings. Takes run on a manual clock, and a listener collects one entry
 * for each report. A take ends by stop or by reaching its maximum, and its report arrives later
 * through the queues, so the tests wait for the list to grow before they read it. Numeric codes
 * distinguish set-up problems, refused settings and takes that are too short.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/capture/CaptureDevice.h"
#include "platform/video/AssetWriter.h"
#include "platform/webimage/FileURL.h"
#include "uikit/media/video/VideoFixtures.h"
#include "uikit/media/video/ZXUVideoRecorder.h"
#include "uikit/media/video/ZXUVideoUtility.h"

namespace {

using namespace std::chrono_literals;
using namespace video_test;

// One report as the delegate received it: a good take carries a video and an empty error, a failed
// one an error and no video.
struct Finished {
  std::optional<ZXUVideo> video;
  plat::Error error;
};

class Listener : public ZXUVideoRecorderDelegate {
 public:
  void videoRecorderDidFinishRecording(ZXUVideoRecorder&, const std::optional<ZXUVideo>& video,
                                       const plat::Error& error) override {
    takes.push_back({video, error});
  }
  std::vector<Finished> takes;
};

class RecorderTest : public ::testing::Test {
 protected:
  RecorderTest() { resetMedia(); }
  ~RecorderTest() override { resetMedia(); }

  // A recorder comes back even when set-up fails, with the reason in the error, so the delegate
  // and path can be set either way. Tests that expect set-up to work leave the error out.
  std::shared_ptr<ZXUVideoRecorder> makeRecorder(plat::Error* error = nullptr) {
    auto recorder = ZXUVideoRecorder::initWithError(error);
    recorder->setDelegate(listener);
    recorder->setVideoPath(path);
    return recorder;
  }
  // Records for `seconds` of the clock and stops (unless the take ended by itself), then waits
  // for the report.
  void take(ZXUVideoRecorder& recorder, double seconds, bool stop = true) {
    // Remembers how many reports there were, so an earlier take in the same test cannot satisfy
    // the wait below.
    const auto before = listener->takes.size();
    plat::Error error;
    ASSERT_TRUE(recorder.recordWithError(&error)) << error.localizedDescription();
    time.advance(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)));
    // With stop set to false the take has to end at its maximum; if it does not, the wait below
    // fails.
    if (stop) recorder.stop();
    ASSERT_TRUE(waitFor([&] { return listener->takes.size() > before; }));
  }

  ManualClockScope time;
  TempSandbox sandbox;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  std::string path = sandbox.path("Documents/take.mp4");
};

// A set-up fault with its cure: breakIt causes it, mendIt removes it again, and code and text are
// what the recorder must report in between.
struct SetUpCase {
  const char* name;
  std::function<void()> breakIt;
  std::function<void()> mendIt;
  long long code;
  const char* text;
};

TEST_F(RecorderTest, SetUpErrorsAreReportedAndRetriedByTheNextRecord) {
  const SetUpCase cases[] = {
      {"no camera",
       [] {
         setFacts([](auto& f) {
           f.hasVideoCamera = false;
           f.hasFrontCamera = false;
         });
       },
       [] { setFacts([](auto& f) { f.hasVideoCamera = f.hasFrontCamera = true; }); }, 0, "Camera not found."},
      {"camera denied",
       [] {
         setFacts([](auto& f) { f.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Denied; });
       },
       [] {
         setFacts(
             [](auto& f) { f.cameraAuthorization = plat::DeviceFacts::CameraAuthorization::Authorized; });
       },
       1, "Can't access Camera."},
      {"no microphone", [] { plat::AudioCaptureDevice::setPresent(false); },
       [] { plat::AudioCaptureDevice::setPresent(true); }, 2, "Microphone not found."},
      {"microphone denied",
       [] {
         plat::AudioSession::sharedInstance()->setRecordPermission(
             plat::AudioSession::RecordPermission::Denied);
       },
       [] {
         plat::AudioSession::sharedInstance()->setRecordPermission(
             plat::AudioSession::RecordPermission::Granted);
       },
       3, "Can't access microphone."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetMedia();
    c.breakIt();
    plat::Error error;
    auto recorder = makeRecorder(&error);
    // Failed set-up still yields a usable object. It has no capture session, and the next attempt
    // to record tries the set-up again.
    ASSERT_TRUE(recorder);
    EXPECT_EQ(error.domain, ZXUVideoRecorder::kErrorDomain);
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.localizedDescription(), c.text);
    EXPECT_FALSE(recorder->captureSession());

    plat::Error again;
    // Nothing has been mended yet, so the retry fails with the same code and the status stays at
    // 1, not recording.
    EXPECT_FALSE(recorder->recordWithError(&again));
    EXPECT_EQ(again.code, c.code);
    EXPECT_EQ(recorder->status(), 1);

    c.mendIt();
    plat::Error none;
    // The same recorder now succeeds without being created anew, which shows that the earlier
    // failure is not remembered.
    EXPECT_TRUE(recorder->recordWithError(&none)) << none.localizedDescription();
    EXPECT_EQ(recorder->status(), 0);
    recorder->stop();
    ASSERT_TRUE(waitFor([&] { return !listener->takes.empty(); }));
    // The immediate stop still produces a report. It is waited for and dropped so that the next
    // case starts with an empty list.
    listener->takes.clear();
  }
}

TEST_F(RecorderTest, RecordChecksTheDurationsAndThePath) {
  struct Case {
    const char* path;
    double minimum;
    double maximum;
    long long code;  // -1: accepted
  };
  // The durations are checked before the path: the row with an empty path and 5 above 4 gives 7,
  // not the 5 of an empty path. A minimum equal to the maximum is refused too, and the mp4
  // extension is accepted in any mix of capitals.
  const Case cases[] = {
      {"", 3, 60, 5}, {"take.mov", 3, 60, 6},  {"take", 3, 60, 6},      {"take.mp4", 3, 3, 7},
      {"", 5, 4, 7},  {"TAKE.MP4", 3, 60, -1}, {"take.Mp4", 3, 60, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto recorder = makeRecorder();
    // An empty name stays an empty path; joining it to the folder would test a missing extension
    // instead.
    recorder->setVideoPath(*c.path ? sandbox.path(std::string("Documents/") + c.path) : "");
    recorder->setMinimumDuration(c.minimum);
    recorder->setMaximumDuration(c.maximum);
    plat::Error error;
    const bool started = recorder->recordWithError(&error);
    EXPECT_EQ(started, c.code < 0);
    // An accepted call leaves the error at code 0.
    EXPECT_EQ(error.code, c.code < 0 ? 0 : c.code);
    if (started) {
      recorder->stop();
      ASSERT_TRUE(waitFor([&] { return !listener->takes.empty(); }));
      listener->takes.clear();
    }
  }
}

TEST_F(RecorderTest, DurationSettersIgnoreZeroAndTheMaximumIsHeldInThirtiethsOfWholeSeconds) {
  auto recorder = makeRecorder();
  // The default maximum of 60 s is held as 1800 thirtieths of a second.
  EXPECT_EQ(recorder->maximumCaptureDuration(), plat::MediaTime::make(1800, 30));
  recorder->setMinimumDuration(0);
  recorder->setMaximumDuration(0);
  EXPECT_EQ(recorder->minimumDuration(), 3);
  EXPECT_EQ(recorder->maximumDuration(), 60);
  // The fraction is dropped before scaling: 10.01 becomes 10 whole seconds, and 10 times 30 is
  // 300.
  recorder->setMaximumDuration(10.01);
  EXPECT_EQ(recorder->maximumCaptureDuration().value, 300);
  EXPECT_EQ(recorder->maximumCaptureDuration().timescale, 30);
}

TEST_F(RecorderTest, ATakeNoLongerThanTheMinimumIsTooShortAndLeavesNoFile) {
  // Three seconds is the boundary: a take exactly as long as the minimum still counts as too
  // short, so a good one must be longer.
  for (const double seconds : {2.0, 3.0}) {
    SCOPED_TRACE(seconds);
    listener->takes.clear();
    auto recorder = makeRecorder();
    take(*recorder, seconds);
    ASSERT_EQ(listener->takes.size(), 1u);
    EXPECT_FALSE(listener->takes[0].video);
    EXPECT_EQ(listener->takes[0].error.code, 8);
    EXPECT_EQ(listener->takes[0].error.localizedDescription(), "Video duration is too short.");
    EXPECT_FALSE(exists(path));
  }
}

TEST_F(RecorderTest, ATakeReportsItsFileDurationSizeAndFirstFrame) {
  auto recorder = makeRecorder();
  take(*recorder, 4);
  ASSERT_EQ(listener->takes.size(), 1u);
  const auto& video = listener->takes[0].video;
  ASSERT_TRUE(video) << listener->takes[0].error.localizedDescription();
  EXPECT_TRUE(listener->takes[0].error.empty());
  EXPECT_EQ(video->filePath, path);
  // Four seconds at 25 frames a second make 100 frames of 40 ms, so the file's length comes out
  // exact.
  EXPECT_DOUBLE_EQ(video->duration, 4.0);
  EXPECT_EQ(video->size, std::filesystem::file_size(path));
  // The medium preset, upright: 360 × 480 pixels.
  EXPECT_EQ(video->previewImage.pixelWidth(), 360);
  EXPECT_EQ(video->previewImage.pixelHeight(), 480);
  // The screen may dim again once the take is over; recording holds the idle timer off only while
  // it runs.
  EXPECT_FALSE(plat::Application::shared().idleTimerDisabled());
}

TEST_F(RecorderTest, TheFileIsAnMp4OfH264AndAacTaggedWithTheRecorderAndAUtcDate) {
  // Starts from a known value, so the true seen after recording begins can only come from the
  // recorder.
  plat::Application::shared().setIdleTimerDisabled(false);
  auto recorder = makeRecorder();
  plat::Error error;
  ASSERT_TRUE(recorder->recordWithError(&error));
  EXPECT_TRUE(plat::Application::shared().idleTimerDisabled());
  time.advance(5s);
  recorder->stop();
  ASSERT_TRUE(waitFor([&] { return !listener->takes.empty(); }));

  const auto movie = plat::MovieFile::read(path);
  ASSERT_TRUE(movie);
  EXPECT_EQ(movie->fileType, plat::kFileTypeMPEG4);
  EXPECT_TRUE(movie->networkOptimized);
  // The index box moov comes before the media data in mdat, so a player can start before the whole
  // file has arrived.
  EXPECT_EQ(plat::MovieFile::topLevelBoxes(path), (std::vector<std::string>{"ftyp", "moov", "mdat"}));

  const auto* video = movie->track(plat::kMediaTypeVideo);
  ASSERT_TRUE(video);
  const auto& vs = video->outputSettings;
  EXPECT_EQ(vs[plat::kVideoCodecKey].stringValue(), plat::kVideoCodecH264);
  EXPECT_EQ(vs[plat::kVideoScalingModeKey].stringValue(), plat::kVideoScalingModeResizeAspectFill);
  // Width and height are those of the upright picture, 360 by 480, so the track needs no rotation,
  // as the identity transform below confirms.
  EXPECT_EQ(vs[plat::kVideoWidthKey].intValue(), 360);
  EXPECT_EQ(vs[plat::kVideoHeightKey].intValue(), 480);
  EXPECT_EQ(vs[plat::kVideoCompressionPropertiesKey][plat::kVideoAverageBitRateKey].doubleValue(), 700000);
  EXPECT_EQ(vs[plat::kVideoCompressionPropertiesKey][plat::kVideoMaxKeyFrameIntervalKey].intValue(), 30);
  EXPECT_TRUE(video->identityTransform);

  const auto* audio = movie->track(plat::kMediaTypeAudio);
  ASSERT_TRUE(audio);
  const auto& as = audio->outputSettings;
  EXPECT_EQ(as[plat::kFormatIDKey].integerValue(), plat::kAudioFormatMPEG4AAC);
  EXPECT_EQ(as[plat::kNumberOfChannelsKey].intValue(), 1);
  EXPECT_EQ(as[plat::kSampleRateKey].doubleValue(), 44100);
  EXPECT_EQ(as[plat::kEncoderBitRateKey].intValue(), 64000);
  EXPECT_FALSE(as[plat::kChannelLayoutKey].isNull());

  ASSERT_TRUE(movie->metadataItem("software"));
  EXPECT_EQ(movie->metadataItem("software")->value.stringValue(), "ZXUVideoRecorder");
  EXPECT_EQ(movie->metadataItem("model")->value.stringValue(), "iPhone");
  // The manual clock starts at 08:00 UTC; the device is in Shanghai, where it is 16:00.
  EXPECT_EQ(movie->metadataItem("creationDate")->value.stringValue(), "2026-01-05T08:00:00.000Z");
}

TEST_F(RecorderTest, AudioBeforeTheFirstPictureIsLeftOut) {
  auto feed = plat::CaptureFeed::current();
  feed.videoDelay = 1;  // the camera's first frame comes a second after the microphone's
  plat::CaptureFeed::set(feed);
  auto recorder = makeRecorder();
  recorder->setVideoView(std::make_shared<plat::View>(plat::Rect{{0, 0}, {320, 400}}));
  // The first second has no picture, which leaves about 4 s of video, still above the minimum of
  // 3.
  take(*recorder, 5.04);
  ASSERT_TRUE(listener->takes[0].video);
  const auto movie = plat::MovieFile::read(path);
  const auto* video = movie->track(plat::kMediaTypeVideo);
  const auto* audio = movie->track(plat::kMediaTypeAudio);
  ASSERT_TRUE(video && audio);
  EXPECT_EQ(video->start, plat::MediaTime::zero());
  // The file's time starts at the first picture, so sound may begin with it or after it but not
  // before.
  EXPECT_GE(audio->start, video->start);
  // A second of sound came before the picture: none of it is in the file.
  EXPECT_LE(audio->sampleCount, video->sampleCount);
}

TEST_F(RecorderTest, ATakeStopsByItselfAtTheMaximumOfSampleTime) {
  struct Case {
    double maximum;  // 0: the default
    double expected;
  };
  // The first case drops the fraction of 10.01 and ends at 10 s. The second leaves the setter
  // alone and so tests the default of 60 s.
  for (const Case c : {Case{10.01, 10.0}, Case{0, 60.0}}) {
    SCOPED_TRACE(c.maximum);
    listener->takes.clear();
    auto recorder = makeRecorder();
    if (c.maximum > 0) recorder->setMaximumDuration(c.maximum);
    // The clock runs 2 s past the expected end without a call to stop, so any overrun would show
    // in the duration.
    take(*recorder, c.expected + 2, /*stop=*/false);
    ASSERT_EQ(listener->takes.size(), 1u);
    ASSERT_TRUE(listener->takes[0].video);
    EXPECT_DOUBLE_EQ(listener->takes[0].video->duration, c.expected);
    EXPECT_EQ(recorder->status(), 1);
  }
}

TEST_F(RecorderTest, EveryStartedTakeIsReportedExactlyOnce) {
  auto recorder = makeRecorder();
  recorder->stop();  // not recording: nothing
  ASSERT_TRUE(waitFor([] { return true; }));
  EXPECT_TRUE(listener->takes.empty());

  // Stopped twice.
  take(*recorder, 4);
  // The take has already been reported, so this second stop must not add another entry.
  recorder->stop();
  time.advance(1s);
  ASSERT_TRUE(waitFor([] { return true; }));
  EXPECT_EQ(listener->takes.size(), 1u);

  // Stopped before its first frame: the writer never started, still one report.
  plat::Error error;
  ASSERT_TRUE(recorder->recordWithError(&error));
  recorder->stop();
  ASSERT_TRUE(waitFor([&] { return listener->takes.size() == 2; }));
  // A take without a single frame is reported with the same code 8 as one that is too short.
  EXPECT_EQ(listener->takes[1].error.code, 8);
  EXPECT_FALSE(exists(path));

  // The microphone never delivers: no frame is written, the stop still reports.
  auto feed = plat::CaptureFeed::current();
  // Pictures still arrive, but without sound nothing is written. The 5 s on the clock are above
  // the minimum, yet the take ends with code 8.
  feed.audio = false;
  plat::CaptureFeed::set(feed);
  take(*recorder, 5);
  ASSERT_EQ(listener->takes.size(), 3u);
  EXPECT_EQ(listener->takes[2].error.code, 8);
  EXPECT_FALSE(exists(path));
}

TEST_F(RecorderTest, ThePresetTableSetsThePresetAndTheBitRate) {
  struct Row {
    long resolution;
    const char* preset;
    double bitRate;
  };
  // The order of the rows matters. Resolution 0 follows 5, so the return to the medium preset is a
  // visible change, and 7 follows 0, so its expected values are simply those left by the row
  // before.
  const Row rows[] = {{1, plat::CaptureSession::kPresetLow, 350'000},
                      {2, plat::CaptureSession::kPreset640x480, 3'500'000},
                      {3, plat::CaptureSession::kPresetiFrame960x540, 30'000'000},
                      {4, plat::CaptureSession::kPreset1280x720, 10'500'000},
                      {5, plat::CaptureSession::kPreset1920x1080, 23'800'000},
                      {0, plat::CaptureSession::kPresetMedium, 700'000},
                      // Out of the table: preset and bit rate stay.
                      {7, plat::CaptureSession::kPresetMedium, 700'000}};
  auto recorder = makeRecorder();
  EXPECT_EQ(recorder->captureSession()->sessionPreset(), plat::CaptureSession::kPresetMedium);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.resolution);
    recorder->setResolution(row.resolution);
    EXPECT_EQ(recorder->captureSession()->sessionPreset(), row.preset);
    EXPECT_EQ(recorder->videoBitRate(), row.bitRate);
  }
}

TEST_F(RecorderTest, FlashWorksOnlyOnTheBackCameraAndTheFrontCameraIsMirrored) {
  auto recorder = makeRecorder();
  recorder->setFlashMode(1);
  EXPECT_EQ(recorder->flashMode(), 1);
  const auto back = recorder->captureDeviceInput()->device();
  EXPECT_EQ(back->torchMode(), plat::CaptureDevice::TorchMode::On);

  // Returns the position it has changed to: 2 for the front camera, and 1 when it is called again.
  EXPECT_EQ(recorder->switchCamera(), 2);
  EXPECT_EQ(recorder->captureDeviceInput()->device()->position(), plat::CaptureDevice::Position::Front);
  // Takes the last of the session's outputs and asks it for its video connection, so this depends
  // on the order in which the recorder adds its outputs.
  const auto connection =
      recorder->captureSession()->outputs().back()->connectionWithMediaType(plat::kMediaTypeVideo);
  ASSERT_TRUE(connection);
  EXPECT_TRUE(connection->isVideoMirrored());
  EXPECT_EQ(connection->videoOrientation(), plat::CaptureConnection::VideoOrientation::Portrait);
  recorder->setFlashMode(2);
  // On the front camera the request for mode 2 is ignored and the mode set earlier stays.
  EXPECT_EQ(recorder->flashMode(), 1);

  EXPECT_EQ(recorder->switchCamera(), 1);
  // The connection fetched before the switch is read again, so mirroring has to be turned off on
  // that same object while the session keeps running.
  EXPECT_FALSE(connection->isVideoMirrored());
  EXPECT_TRUE(recorder->captureSession()->isRunning());
}

}  // namespace
