#pragma once
// Capture devices: the cameras (back, and front when the device has one) and the microphone,
// and the inputs made from them. The device's facts come from plat::Device (whether there is a
// camera, a front camera, a torch, and the camera authorisation) and plat::AudioCaptureDevice
// (whether there is a microphone). A camera input can be made only when there is a camera and
// access is not denied or restricted; a microphone input always (the record permission is the
// audio session's).
//
// Each call hands out new device objects; settings (torch, flash, focus) live on the object and
// change only between lock and unlock.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Object.h"

namespace plat {

inline constexpr const char* kMediaTypeVideo = "vide";
inline constexpr const char* kMediaTypeAudio = "soun";

class CaptureDevice : public Object {
 public:
  static constexpr const char* kErrorDomain = "AVFoundationErrorDomain";
  // The platform's codes for "no such device" and "application not authorised".
  static constexpr long long kErrorDeviceNotConnected = -11814;
  static constexpr long long kErrorApplicationIsNotAuthorizedToUseDevice = -11852;

  enum class TorchMode { Off = 0, On = 1, Auto = 2 };
  enum class FlashMode { Off = 0, On = 1, Auto = 2 };
  enum class FocusMode { Locked = 0, AutoFocus = 1, ContinuousAutoFocus = 2 };
  enum class Position { Unspecified = 0, Back = 1, Front = 2 };

  // The back camera, or null when the device has none.
  static std::shared_ptr<CaptureDevice> defaultVideoDevice();
  // The default device of a media type: the back camera, or the microphone; null when none.
  static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(const std::string& mediaType);
  // Every device of the media type: back then front camera, or the microphone.
  static std::vector<std::shared_ptr<CaptureDevice>> devicesWithMediaType(const std::string& mediaType);

  std::string className() const override { return "AVCaptureDevice"; }

  const std::string& mediaType() const { return mediaType_; }
  bool hasMediaType(const std::string& type) const { return mediaType_ == type; }
  Position position() const { return position_; }
  std::string localizedName() const;

  bool hasTorch() const { return hasTorch_; }
  bool hasFlash() const { return hasTorch_; }
  bool isTorchModeSupported(TorchMode mode) const { return hasTorch_ || mode == TorchMode::Off; }
  bool isFlashModeSupported(FlashMode mode) const { return hasTorch_ || mode == FlashMode::Off; }
  // Cameras support every focus mode; the microphone none.
  bool isFocusModeSupported(FocusMode mode) const;
  // Settings change only between lock and unlock; the lock is refused while another holder has it.
  bool lockForConfiguration(Error* error = nullptr);
  void unlockForConfiguration();
  TorchMode torchMode() const;
  FlashMode flashMode() const;
  FocusMode focusMode() const;
  // Each is ignored without the configuration lock or for an unsupported mode.
  void setTorchMode(TorchMode mode);
  void setFlashMode(FlashMode mode);
  void setFocusMode(FocusMode mode);

 private:
  CaptureDevice(std::string mediaType, Position position, bool hasTorch)
      : mediaType_(std::move(mediaType)), position_(position), hasTorch_(hasTorch) {}

  const std::string mediaType_;
  const Position position_;
  const bool hasTorch_;
  mutable std::mutex mutex_;
  bool locked_ = false;
  TorchMode torchMode_ = TorchMode::Off;
  FlashMode flashMode_ = FlashMode::Off;
  FocusMode focusMode_ = FocusMode::ContinuousAutoFocus;
};

class CaptureDeviceInput : public Object {
 public:
  // Null with the error when the device is missing or the app may not use the camera.
  static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(
      const std::shared_ptr<CaptureDevice>& device, Error* error = nullptr);
  std::string className() const override { return "AVCaptureDeviceInput"; }
  const std::shared_ptr<CaptureDevice>& device() const { return device_; }

 private:
  explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device) : device_(std::move(device)) {}
  std::shared_ptr<CaptureDevice> device_;
};

}  // namespace plat
