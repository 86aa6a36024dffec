#pragma once
// Records one short MP4 video at a time from the camera and the microphone: the capture session,
// the live picture in the client's view, one media writer per take, the minimum and maximum
// durations, and every finished take reported to the delegate as a ZXUVideo (or an error).
//
// Threads: the client calls on the main thread; every sample buffer, writer input set-up and
// append, the automatic stop and each take's finish request run on the serial queue
// "ZXUVideoRecorder"; the delegate hears on the main thread. `status` is shared between the two
// and changes atomically: a stop from the client and the automatic stop cannot both proceed.
//
// Every stop of a started take ends in exactly one delegate call: a take with no written picture
// (stopped before its first frame, or one of the inputs never delivered) is reported as too short
// (code 8) and leaves no file.

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"
#include "platform/base/MediaTime.h"
#include "platform/base/Object.h"
#include "platform/capture/CaptureDataOutput.h"
#include "platform/capture/CaptureSession.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/View.h"
#include "uikit/media/video/ZXUVideo.h"

class ZXUVideoMediaWriter;
class ZXUVideoRecorder;

class ZXUVideoRecorderDelegate {
 public:
  virtual ~ZXUVideoRecorderDelegate() = default;
  // The take's video (nothing on error) or the error (empty on success).
  virtual void videoRecorderDidFinishRecording(ZXUVideoRecorder& /*recorder*/,
                                               const std::optional<ZXUVideo>& /*video*/,
                                               const plat::Error& /*error*/) {}
};

class ZXUVideoRecorder : public plat::Object, public plat::CaptureOutputSampleBufferDelegate {
  struct Tag {};

 public:
  static constexpr const char* kErrorDomain = "com.jw.ZXUVideoRecorderErrorDomain";
  static constexpr const char* kQueueLabel = "ZXUVideoRecorder";
  static constexpr const char* kSoftware = "ZXUVideoRecorder";
  static constexpr const char* kCreationDateFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'SSS'Z'";
  static constexpr const char* kDeviceLockLogFormat = "设置设备属性过程发生错误，错误信息：{}";
  enum ErrorCode : long long {
    kErrorCameraNotFound = 0,
    kErrorCameraAccess = 1,
    kErrorMicrophoneNotFound = 2,
    kErrorMicrophoneAccess = 3,
    kErrorVideoPathNotFound = 5,
    kErrorVideoPathExtension = 6,
    kErrorDurationRange = 7,
    kErrorTooShort = 8,
  };
  static constexpr long kKeyFrameInterval = 30;
  static constexpr long kAudioBitRate = 64000;
  // Platform values: camera positions 1 back, 2 front; flash 0 off, 1 on, 2 auto.
  static constexpr long kPositionBack = 1;
  static constexpr long kPositionFront = 2;

  // Always a recorder; a failed set-up (codes 0-3) fills `error` and leaves it without a session.
  static std::shared_ptr<ZXUVideoRecorder> initWithError(plat::Error* error);
  ZXUVideoRecorder(Tag);
  ~ZXUVideoRecorder() override;
  std::string className() const override { return "ZXUVideoRecorder"; }

  double minimumDuration() const { return minimumDuration_; }
  double maximumDuration() const { return maximumDuration_; }
  // Both ignore 0; the maximum also arms the automatic stop at (whole seconds × 30) / 30.
  void setMinimumDuration(double seconds);
  void setMaximumDuration(double seconds);
  const std::string& videoPath() const { return videoPath_; }
  void setVideoPath(std::string path) { videoPath_ = std::move(path); }
  // Shows the live picture behind the view's subviews and starts the session.
  void setVideoView(const plat::ViewPtr& view);
  plat::ViewPtr videoView() const { return videoView_.lock(); }
  long resolution() const { return resolution_; }
  void setResolution(long resolution);
  long flashMode() const { return flashMode_; }
  // Only with the back camera, and only a mode the camera supports (torch follows the flash).
  void setFlashMode(long mode);
  long focusMode() const { return focusMode_; }
  void setFocusMode(long mode);
  void setDelegate(std::weak_ptr<ZXUVideoRecorderDelegate> delegate) { delegate_ = std::move(delegate); }
  long cameraPosition() const { return cameraPosition_; }
  double videoBitRate() const;
  // 0 recording, 1 not recording.
  long status() const { return status_.load(); }
  plat::MediaTime maximumCaptureDuration() const;

  // Starts a take: runs a set-up that has not succeeded yet, then checks the durations and the
  // path (codes 7, 5, 6), removes any file at the path and starts writing.
  bool recordWithError(plat::Error* error);
  // Ends the take; the outcome reaches the delegate later, on the main thread.
  void stop();
  // Answers the new position (1 back, 2 front).
  long switchCamera();
  void openCamera();
  void closeCamera();

  const std::shared_ptr<plat::CaptureSession>& captureSession() const { return captureSession_; }
  const std::shared_ptr<plat::CaptureVideoPreviewLayer>& captureVideoPreviewLayer() const {
    return previewLayer_;
  }
  const std::shared_ptr<plat::CaptureDeviceInput>& captureDeviceInput() const { return cameraInput_; }

  void captureOutputDidOutputSampleBuffer(plat::CaptureOutput& output,
                                          const plat::SampleBufferPtr& sampleBuffer,
                                          plat::CaptureConnection& connection) override;

 private:
  struct Take {
    std::shared_ptr<ZXUVideoMediaWriter> writer;
    plat::MediaTime startTimestamp;
    plat::MediaTime maximumCaptureDuration;
    double videoBitRate = 700'000;
  };

  bool initVideoWithError(plat::Error* error);
  void setSessionPreset();
  void setVideoOrientation();
  void changeCameraToPosition(long position);
  void changeDeviceProperty(const std::function<void(plat::CaptureDevice&)>& change);
  void setupMediaWriterVideoInputWithSampleBuffer(ZXUVideoMediaWriter& writer,
                                                  const plat::SampleBuffer& buffer);
  void setupMediaWriterAudioInputWithSampleBuffer(ZXUVideoMediaWriter& writer,
                                                  const plat::SampleBuffer& buffer);
  void finishTake(const std::string& fileURL);
  void handleAppDidBecomeActive();

  double minimumDuration_ = 3;
  double maximumDuration_ = 60;
  std::string videoPath_;
  std::weak_ptr<plat::View> videoView_;
  long resolution_ = 0;
  long flashMode_ = 0;
  long focusMode_ = 0;
  long cameraPosition_ = kPositionBack;
  std::weak_ptr<ZXUVideoRecorderDelegate> delegate_;
  std::shared_ptr<plat::CaptureSession> captureSession_;
  std::shared_ptr<plat::CaptureDeviceInput> cameraInput_;
  std::shared_ptr<plat::CaptureDeviceInput> audioInput_;
  std::shared_ptr<plat::CaptureVideoPreviewLayer> previewLayer_;
  std::shared_ptr<plat::CaptureAudioDataOutput> audioOutput_;
  std::shared_ptr<plat::CaptureVideoDataOutput> videoOutput_;
  const plat::DispatchQueuePtr queue_;
  // What the capture queue reads of the current take, published before status becomes 0.
  plat::Guarded<Take> take_;
  std::atomic<long> status_{1};
  std::atomic<bool> isVideoWritted_{false};
  bool observing_ = false;
};
