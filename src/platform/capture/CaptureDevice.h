#pragma once
// The default video device (the back camera) and the input made from it. The device's facts
// come from plat::Device: whether there is a camera, whether it has a torch, and the camera
// authorisation; an input can be made only when there is a camera and access is not denied or
// restricted.

#include <memory>
#include <mutex>

#include "platform/base/Error.h"
#include "platform/base/Object.h"

namespace plat {

class CaptureDevice : public Object {
 public:
  static constexpr const char* kErrorDomain = "AVFoundationErrorDomain";
  // The platform's codes for "no such device" and "application not authorised".
  static constexpr long long kErrorDeviceNotConnected = -11814;
  static constexpr long long kErrorApplicationIsNotAuthorizedToUseDevice = -11852;

  enum class TorchMode { Off = 0, On = 1, Auto = 2 };

  // The back camera, or null when the device has none.
  static std::shared_ptr<CaptureDevice> defaultVideoDevice();

  std::string className() const override { return "AVCaptureDevice"; }

  bool hasTorch() const { return hasTorch_; }
  bool isTorchModeSupported(TorchMode mode) const { return hasTorch_ || mode == TorchMode::Off; }
  // Settings change only between lock and unlock; the lock is refused while another holder has it.
  bool lockForConfiguration(Error* error = nullptr);
  void unlockForConfiguration();
  TorchMode torchMode() const;
  // Ignored without the configuration lock or for an unsupported mode.
  void setTorchMode(TorchMode mode);

 private:
  explicit CaptureDevice(bool hasTorch) : hasTorch_(hasTorch) {}

  const bool hasTorch_;
  mutable std::mutex mutex_;
  bool locked_ = false;
  TorchMode torchMode_ = TorchMode::Off;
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
