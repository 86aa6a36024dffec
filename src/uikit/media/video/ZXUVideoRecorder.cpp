/*
 * Captures camera and microphone through one session and writes each take to an MP4 file. Setup
 * builds the session once; recording checks the request, makes a fresh writer and sets status_ to
 * 0, which lets buffers through on the serial capture queue. Stopping, by the caller or at the
 * maximum length, sets status_ to 1, finishes the writer on that same queue and then judges the
 * file on the main queue, where the delegate gets a video or an error. The writer, start time,
 * length limit and bit rate are shared between threads inside take_, while status_ and
 * isVideoWritted_ are atomic.
 */
#include "uikit/media/video/ZXUVideoRecorder.h"

#include <cctype>
#include <cmath>
#include <filesystem>

#include "foundation/ZXULog.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/device/ZXUDeviceHelper.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/video/AssetWriter.h"
#include "platform/webimage/FileURL.h"
#include "uikit/media/video/ZXUVideoMediaWriter.h"
#include "uikit/media/video/ZXUVideoUtility.h"

namespace {

// The position in the table is the resolution number, so the row order must not change: resolution
// 4 picks 1280x720 at 10,500,000 bits per second.
struct PresetRow {
  const char* preset;
  double bitRate;
};

// Row by resolution; the 960 × 540 row has the highest rate of the table, as shipped.
constexpr PresetRow kPresets[] = {
    {plat::CaptureSession::kPresetMedium, 700'000},
    {plat::CaptureSession::kPresetLow, 350'000},
    {plat::CaptureSession::kPreset640x480, 3'500'000},
    {plat::CaptureSession::kPresetiFrame960x540, 30'000'000},
    {plat::CaptureSession::kPreset1280x720, 10'500'000},
    {plat::CaptureSession::kPreset1920x1080, 23'800'000},
};

plat::Error recorderError(long long code, const char* text) {
  return plat::Error::withDescription(ZXUVideoRecorder::kErrorDomain, code, text);
}

// Returns false so that a caller can set the error and leave in one statement.
bool fail(plat::Error* error, long long code, const char* text) {
  plat::setError(error, recorderError(code, text));
  return false;
}

std::string lowercase(std::string text) {
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes in a path.
  for (auto& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Hands back a recorder even when setup fails, with the reason in the error. The limit goes
// through the setter so that take_ gets its media-time form as well.
std::shared_ptr<ZXUVideoRecorder> ZXUVideoRecorder::initWithError(plat::Error* error) {
  auto recorder = std::make_shared<ZXUVideoRecorder>(Tag{});
  recorder->setMaximumDuration(60);
  recorder->initVideoWithError(error);
  return recorder;
}

ZXUVideoRecorder::ZXUVideoRecorder(Tag) : queue_(plat::DispatchQueue::serial(kQueueLabel)) {}

// When setup failed early there is no session, and nothing has to be taken apart.
ZXUVideoRecorder::~ZXUVideoRecorder() {
  if (observing_) plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (!captureSession_) return;
  if (captureSession_->isRunning()) captureSession_->stopRunning();
  captureSession_->removeOutput(audioOutput_);
  captureSession_->removeOutput(videoOutput_);
  captureSession_->removeInput(cameraInput_);
}

void ZXUVideoRecorder::setMinimumDuration(double seconds) {
  if (seconds == 0) return;
  minimumDuration_ = seconds;
}

// Keeps the limit twice: as seconds for the range check in recordWithError, and as a media time
// for the check on the capture queue. 60 becomes 1800/30; 10.8 is cut to 10 whole seconds and
// becomes 300/30.
void ZXUVideoRecorder::setMaximumDuration(double seconds) {
  if (seconds == 0) return;
  maximumDuration_ = seconds;
  // The whole seconds, thirty units each.
  const auto units = static_cast<std::int64_t>(std::trunc(seconds)) * 30;
  take_.with([&](Take& t) { t.maximumCaptureDuration = plat::MediaTime::make(units, 30); });
}

plat::MediaTime ZXUVideoRecorder::maximumCaptureDuration() const {
  return take_.get(&Take::maximumCaptureDuration);
}

double ZXUVideoRecorder::videoBitRate() const {
  return take_.get(&Take::videoBitRate);
}

// videoOutput_ marks a finished setup. It is assigned only after the last step that can fail, so a
// call after a failure, for example once the user has granted access, runs the whole setup again,
// while a call after success returns at once.
bool ZXUVideoRecorder::initVideoWithError(plat::Error* error) {
  if (videoOutput_) return true;
  status_.store(1);
  if (!plat::CaptureDevice::defaultDeviceWithMediaType(plat::kMediaTypeVideo))
    return fail(error, kErrorCameraNotFound, "Camera not found.");
  std::shared_ptr<plat::CaptureDevice> camera;
  for (const auto& device : plat::CaptureDevice::devicesWithMediaType(plat::kMediaTypeVideo)) {
    if (device->position() == plat::CaptureDevice::Position::Back) {
      camera = device;
      break;
    }
  }
  if (!zxu_canAccessCamera()) return fail(error, kErrorCameraAccess, "Can't access Camera.");
  cameraInput_ = plat::CaptureDeviceInput::deviceInputWithDevice(camera);
  const auto microphones = plat::CaptureDevice::devicesWithMediaType(plat::kMediaTypeAudio);
  if (microphones.empty()) return fail(error, kErrorMicrophoneNotFound, "Microphone not found.");
  if (!zxu_canRecord()) return fail(error, kErrorMicrophoneAccess, "Can't access microphone.");
  audioInput_ = plat::CaptureDeviceInput::deviceInputWithDevice(microphones.front());

  const auto self = std::static_pointer_cast<ZXUVideoRecorder>(shared_from_this());
  // The outputs get a weak delegate, so they do not keep the recorder alive. Both deliver on the
  // same serial queue, so audio and video buffers are handled one at a time.
  const std::weak_ptr<plat::CaptureOutputSampleBufferDelegate> delegate =
      std::static_pointer_cast<plat::CaptureOutputSampleBufferDelegate>(self);
  audioOutput_ = std::make_shared<plat::CaptureAudioDataOutput>();
  audioOutput_->setSampleBufferDelegate(delegate, queue_);
  auto videoOutput = std::make_shared<plat::CaptureVideoDataOutput>();
  videoOutput->setSampleBufferDelegate(delegate, queue_);

  captureSession_ = std::make_shared<plat::CaptureSession>();
  setSessionPreset();
  if (captureSession_->canAddInput(cameraInput_)) {
    captureSession_->addInput(cameraInput_);
    captureSession_->addInput(audioInput_);
  }
  if (captureSession_->canAddOutput(audioOutput_)) captureSession_->addOutput(audioOutput_);
  if (captureSession_->canAddOutput(videoOutput)) {
    captureSession_->addOutput(videoOutput);
    // The connection exists only once the output belongs to a session that has a matching input,
    // hence the order: inputs, outputs, then connection settings.
    if (const auto connection = videoOutput->connectionWithMediaType(plat::kMediaTypeVideo)) {
      if (connection->isVideoStabilizationSupported())
        connection->setPreferredVideoStabilizationMode(plat::CaptureConnection::kStabilizationModeAuto);
    }
  }
  videoOutput_ = std::move(videoOutput);
  // Needs videoOutput_, so it follows the assignment above.
  setVideoOrientation();

  plat::NotificationCenter::defaultCenter()->addObserver(
      self, plat::kApplicationDidBecomeActiveNotification,
      [weak = std::weak_ptr(self)](const plat::Notification&) {
        if (auto recorder = weak.lock()) recorder->handleAppDidBecomeActive();
      });
  observing_ = true;
  setFlashMode(flashMode_);
  return true;
}

// A resolution outside the table leaves the bit rate as it was. The session may not exist yet;
// setup calls this again once it does.
void ZXUVideoRecorder::setSessionPreset() {
  std::string preset;  // the empty preset, which the session refuses
  if (resolution_ >= 0 && resolution_ < static_cast<long>(std::size(kPresets))) {
    preset = kPresets[resolution_].preset;
    // The rate is read when a take sets up its video input, so a change after that affects the
    // next take only.
    take_.with([&](Take& t) { t.videoBitRate = kPresets[resolution_].bitRate; });
  }
  if (captureSession_ && captureSession_->canSetSessionPreset(preset))
    captureSession_->setSessionPreset(preset);
}

void ZXUVideoRecorder::setResolution(long resolution) {
  if (resolution == resolution_) return;
  resolution_ = resolution;
  setSessionPreset();
}

void ZXUVideoRecorder::setVideoOrientation() {
  if (!videoOutput_) return;
  const auto connection = videoOutput_->connectionWithMediaType(plat::kMediaTypeVideo);
  if (connection && connection->isVideoOrientationSupported())
    connection->setVideoOrientation(plat::CaptureConnection::VideoOrientation::Portrait);
}

// Call it after a successful setup: without a session the view is only remembered and gets no
// preview. The layer goes in at index 0, beneath the view's other sublayers, and keeps the size
// the view has now. The camera starts running here, before any recording.
void ZXUVideoRecorder::setVideoView(const plat::ViewPtr& view) {
  if (view == videoView_.lock()) return;
  videoView_ = view;
  if (!view || !captureSession_) return;
  view->layoutIfNeeded();
  previewLayer_ = plat::CaptureVideoPreviewLayer::create(captureSession_);
  view->setClipsToBounds(true);
  previewLayer_->setFrame(plat::Rect{{0, 0}, view->bounds().size});
  previewLayer_->setVideoGravity(plat::CaptureVideoPreviewLayer::kVideoGravityResizeAspectFill);
  view->layer().insertSublayer(previewLayer_, 0);
  captureSession_->startRunning();
}

// Starts a take, or gives the first reason why it cannot. Every check comes before the old file is
// deleted, so a refused call leaves an existing video in place.
bool ZXUVideoRecorder::recordWithError(plat::Error* error) {
  plat::Error setUp;
  initVideoWithError(&setUp);
  if (setUp) {
    plat::setError(error, setUp);
    return false;
  }
  if (!captureSession_->isRunning()) captureSession_->startRunning();
  // Equal limits are refused too: a take stopped at the maximum could not be longer than the
  // minimum.
  if (maximumDuration_ <= minimumDuration_)
    return fail(error, kErrorDurationRange, "maximumDuration <= minimumDuration.");
  if (videoPath_.empty()) return fail(error, kErrorVideoPathNotFound, "VideoPath not found.");
  if (lowercase(std::filesystem::path(videoPath_).extension().string()) != ".mp4")
    return fail(error, kErrorVideoPathExtension, "VideoPath extension is not mp4.");

  std::error_code ec;
  // The asset writer does not write over an existing file, so the path must be free. The error
  // code is ignored because a missing file is the normal case.
  std::filesystem::remove(videoPath_, ec);
  const auto facts = plat::Device::current();
  plat::DateFormatter formatter(kCreationDateFormat);
  // The fixed locale and UTC keep the date text independent of the user's language, calendar and
  // time zone.
  formatter.setLocaleIdentifier("en_US_POSIX");
  formatter.setTimeZone("UTC");
  std::vector<plat::MetadataItem> metadata = {
      {plat::MetadataItem::kKeySpaceCommon, plat::MetadataItem::kCommonKeyModel,
       plat::Value(facts.localizedModel)},
      {plat::MetadataItem::kKeySpaceCommon, plat::MetadataItem::kCommonKeySoftware, plat::Value(kSoftware)},
      {plat::MetadataItem::kKeySpaceCommon, plat::MetadataItem::kCommonKeyCreationDate,
       plat::Value(formatter.stringFromDate(plat::Date::now()))}};
  // The writer can be null here. The take still starts, its buffers are dropped, and stop()
  // answers the delegate through the file at the path.
  auto writer = ZXUVideoMediaWriter::create(plat::fileURLWithPath(videoPath_), std::move(metadata));
  take_.with([&](Take& t) {
    t.writer = std::move(writer);
    t.startTimestamp = plat::MediaTime::hostTime();
  });
  // Reset for each take, or audio could come first in the second file.
  isVideoWritted_.store(false);
  // Opens the gate for the capture queue, so it comes after the writer and start time are in
  // place.
  status_.store(0);
  // Keeps the screen from locking during the take; the end of stop() turns this off again.
  plat::Application::shared().setIdleTimerDisabled(true);
  return true;
}

// Runs on the capture queue for both outputs. Each medium's input is set up from its first buffer,
// because picture size and audio format are known only then.
void ZXUVideoRecorder::captureOutputDidOutputSampleBuffer(plat::CaptureOutput& output,
                                                          const plat::SampleBufferPtr& sampleBuffer,
                                                          plat::CaptureConnection& /*connection*/) {
  if (status_.load() != 0) return;
  const plat::SampleBufferPtr buffer = sampleBuffer;  // held for the length of the call
  if (!buffer || !buffer->dataReady) return;
  // Works on a copy, so writer, start time and limit belong to the same take for the whole call,
  // and the lock is not held while writing.
  const Take take = take_.get();
  if (!take.writer) return;
  auto& writer = *take.writer;
  // Both outputs share this callback; the address of the output tells the medium.
  const bool isVideo = &output == videoOutput_.get();
  if (isVideo && !writer.hasVideoInput()) setupMediaWriterVideoInputWithSampleBuffer(writer, *buffer);
  if (!isVideo && !writer.hasAudioInput()) setupMediaWriterAudioInputWithSampleBuffer(writer, *buffer);
  // Nothing is written until both inputs exist, because an asset writer takes no new inputs once
  // writing has started. Buffers that arrive before that are dropped.
  if (!writer.hasVideoInput() || !writer.hasAudioInput()) return;
  if (isVideo) {
    writer.writeVideo(buffer);
    isVideoWritted_.store(true);
  } else if (isVideoWritted_.load()) {
    // Audio before the first picture is dropped, so the file starts with a picture.
    writer.writeAudio(buffer);
  }
  const auto& pts = buffer->presentationTimeStamp;
  // The limit counts from the moment recording was asked for, not from the first written picture.
  // With 1800/30, a buffer stamped 60 s or more after the start is still written and then ends the
  // take.
  if (pts.isValid() && take.startTimestamp.isValid() && take.maximumCaptureDuration.isValid() &&
      pts - take.startTimestamp >= take.maximumCaptureDuration)
    stop();
}

void ZXUVideoRecorder::setupMediaWriterVideoInputWithSampleBuffer(ZXUVideoMediaWriter& writer,
                                                                  const plat::SampleBuffer& buffer) {
  const auto settings = plat::Value::dictionary(
      {{plat::kVideoCodecKey, plat::Value(plat::kVideoCodecH264)},
       {plat::kVideoScalingModeKey, plat::Value(plat::kVideoScalingModeResizeAspectFill)},
       {plat::kVideoWidthKey, plat::Value(buffer.width)},
       {plat::kVideoHeightKey, plat::Value(buffer.height)},
       {plat::kVideoCompressionPropertiesKey,
        plat::Value::dictionary({{plat::kVideoAverageBitRateKey, plat::Value(take_.get(&Take::videoBitRate))},
                                 {plat::kVideoMaxKeyFrameIntervalKey, plat::Value(kKeyFrameInterval)}})}});
  writer.setupVideoInput(settings);
}

void ZXUVideoRecorder::setupMediaWriterAudioInputWithSampleBuffer(ZXUVideoMediaWriter& writer,
                                                                  const plat::SampleBuffer& buffer) {
  // Without a format description no input is made. The next audio buffer tries again, and until
  // one succeeds the take writes nothing.
  if (!buffer.streamDescription) return;
  const auto settings = plat::Value::dictionary(
      {{plat::kFormatIDKey, plat::Value(plat::kAudioFormatMPEG4AAC)},
       {plat::kNumberOfChannelsKey, plat::Value(buffer.streamDescription->channelsPerFrame)},
       {plat::kSampleRateKey, plat::Value(buffer.streamDescription->sampleRate)},
       {plat::kEncoderBitRateKey, plat::Value(kAudioBitRate)},
       {plat::kChannelLayoutKey, plat::Value(buffer.channelLayout)}});
  writer.setupAudioInput(settings);
}

// May be called from the main thread and from the capture queue at the same moment. The exchange
// from 0 to 1 lets just one of them through, so a take is finished and reported once; calling it
// when nothing is being recorded does nothing.
void ZXUVideoRecorder::stop() {
  long recording = 0;
  if (!status_.compare_exchange_strong(recording, 1)) return;
  const auto self = std::static_pointer_cast<ZXUVideoRecorder>(shared_from_this());
  // A take whose writer could not be made is judged by the file at the path it was asked for.
  queue_->async([self, fallback = plat::fileURLWithPath(videoPath_)] {
    const auto writer = self->take_.get(&Take::writer);
    const std::weak_ptr<ZXUVideoRecorder> weak = self;
    const std::string url = writer ? writer->outputURL() : fallback;
    // The completion holds the recorder weakly, so a recorder released meanwhile gets no report,
    // but the idle timer is switched back on either way.
    auto done = [weak, url] {
      ZXUOperationManager::dispatchAsyncMainQueue([weak, url] {
        plat::Application::shared().setIdleTimerDisabled(false);
        if (auto recorder = weak.lock()) recorder->finishTake(url);
      });
    };
    if (writer)
      writer->finishWithCompletion(std::move(done));
    else
      done();
  });
}

// Runs on the main queue and reports either a video or an error. Length is measured from the
// finished file, not from the clock.
void ZXUVideoRecorder::finishTake(const std::string& fileURL) {
  std::optional<ZXUVideo> video;
  plat::Error error;
  const double duration = ZXUVideoUtility::videoDurationWithURL(fileURL);
  // Strictly longer is needed: with a minimum of 3, a file of 3.0 s is rejected and one of 3.1 s
  // passes. The negated form also rejects NaN. A rejected file is deleted.
  if (!(duration > minimumDuration_)) {
    error = recorderError(kErrorTooShort, "Video duration is too short.");
    if (const auto path = plat::filePathFromURL(fileURL)) {
      std::error_code ec;
      std::filesystem::remove(*path, ec);
    }
  } else {
    video =
        ZXUVideo{plat::filePathFromURL(fileURL).value_or(videoPath_), duration,
                 ZXUVideoUtility::videoSizeWithURL(fileURL), ZXUVideoUtility::previewImageWithURL(fileURL)};
  }
  if (auto delegate = delegate_.lock()) delegate->videoRecorderDidFinishRecording(*this, video, error);
}

// The session is stopped around the change. Swapping the input gives the video output a new
// connection, so orientation and mirroring are set again, and the focus mode is applied to the new
// device. Without an input the current side counts as back, so the first switch asks for the
// front.
long ZXUVideoRecorder::switchCamera() {
  if (captureSession_) captureSession_->stopRunning();
  const long current =
      cameraInput_ && cameraInput_->device()->position() == plat::CaptureDevice::Position::Front
          ? kPositionFront
          : kPositionBack;
  const long next = current == kPositionBack ? kPositionFront : kPositionBack;
  changeCameraToPosition(next);
  setVideoOrientation();
  setFocusMode(focusMode_);
  if (videoOutput_) {
    const auto connection = videoOutput_->connectionWithMediaType(plat::kMediaTypeVideo);
    if (connection && connection->isVideoMirroringSupported())
      connection->setVideoMirrored(next == kPositionFront);
  }
  // setFlashMode reads this and does nothing while the front camera is chosen.
  cameraPosition_ = next;
  if (captureSession_) captureSession_->startRunning();
  return next;
}

void ZXUVideoRecorder::changeCameraToPosition(long position) {
  if (!captureSession_) return;
  const auto wanted = static_cast<plat::CaptureDevice::Position>(position);
  if (cameraInput_ && cameraInput_->device()->position() == wanted) return;
  std::shared_ptr<plat::CaptureDevice> camera;
  for (const auto& device : plat::CaptureDevice::devicesWithMediaType(plat::kMediaTypeVideo)) {
    if (device->position() == wanted) {
      camera = device;
      break;
    }
  }
  auto input = plat::CaptureDeviceInput::deviceInputWithDevice(camera);
  // Groups removal and addition into one change. The old camera has to go first, because the
  // session would refuse a second one.
  captureSession_->beginConfiguration();
  captureSession_->removeInput(cameraInput_);
  if (captureSession_->canAddInput(input)) {
    captureSession_->addInput(input);
    cameraInput_ = std::move(input);
  }
  captureSession_->commitConfiguration();
}

// The number is cast to both the flash and the torch enumeration, so it must mean the same in
// each. The torch is what lights a video. flashMode_ changes only when the device took the mode,
// so later calls that apply it again use one that worked.
void ZXUVideoRecorder::setFlashMode(long mode) {
  if (cameraPosition_ != kPositionBack) return;
  changeDeviceProperty([&](plat::CaptureDevice& device) {
    const auto flash = static_cast<plat::CaptureDevice::FlashMode>(mode);
    if (!device.isFlashModeSupported(flash)) return;
    device.setTorchMode(static_cast<plat::CaptureDevice::TorchMode>(mode));
    device.setFlashMode(flash);
    flashMode_ = mode;
  });
}

void ZXUVideoRecorder::setFocusMode(long mode) {
  // Remembered even if this device lacks the mode, so that switchCamera can try it on the other
  // camera.
  focusMode_ = mode;
  changeDeviceProperty([&](plat::CaptureDevice& device) {
    const auto focus = static_cast<plat::CaptureDevice::FocusMode>(mode);
    if (device.isFocusModeSupported(focus)) device.setFocusMode(focus);
  });
}

// A capture device may be changed only while locked for configuration. If the lock fails, the
// change is not run and the failure is only logged. The change runs before this returns, so
// callers may capture locals by reference.
void ZXUVideoRecorder::changeDeviceProperty(const std::function<void(plat::CaptureDevice&)>& change) {
  if (!cameraInput_ || !cameraInput_->device()) return;
  auto& device = *cameraInput_->device();
  plat::Error error;
  if (!device.lockForConfiguration(&error)) {
    ZXU_LOG_ERROR("设置设备属性过程发生错误，错误信息：{}", error.localizedDescription());
    return;
  }
  change(device);
  device.unlockForConfiguration();
}

void ZXUVideoRecorder::openCamera() {
  if (captureSession_) captureSession_->startRunning();
  if (previewLayer_) previewLayer_->connection()->setEnabled(true);
  // Applied after the session runs again, since the torch does not stay lit while it is stopped.
  setFlashMode(flashMode_);
}

void ZXUVideoRecorder::closeCamera() {
  if (captureSession_) captureSession_->stopRunning();
  // Disabling the connection stops the preview layer from taking new pictures until openCamera
  // enables it.
  if (previewLayer_) previewLayer_->connection()->setEnabled(false);
}

// The torch goes out when the app leaves the foreground, so the last accepted mode is set once
// more on return.
void ZXUVideoRecorder::handleAppDidBecomeActive() {
  setFlashMode(flashMode_);
}
