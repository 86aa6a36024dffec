#include "platform/capture/CaptureDevice.h"

#include "platform/app/Device.h"

namespace plat {

std::shared_ptr<CaptureDevice> CaptureDevice::defaultVideoDevice() {
  const auto facts = Device::current();
  if (!facts.hasVideoCamera) return nullptr;
  return std::shared_ptr<CaptureDevice>(new CaptureDevice(facts.cameraHasTorch));
}

bool CaptureDevice::lockForConfiguration(Error* error) {
  std::lock_guard lock(mutex_);
  if (locked_) {
    setError(error, Error::withDescription(kErrorDomain, kErrorDeviceNotConnected,
                                           "The device is locked by another holder"));
    return false;
  }
  locked_ = true;
  return true;
}

void CaptureDevice::unlockForConfiguration() {
  std::lock_guard lock(mutex_);
  locked_ = false;
}

CaptureDevice::TorchMode CaptureDevice::torchMode() const {
  std::lock_guard lock(mutex_);
  return torchMode_;
}

void CaptureDevice::setTorchMode(TorchMode mode) {
  std::lock_guard lock(mutex_);
  if (!locked_ || !(hasTorch_ || mode == TorchMode::Off)) return;
  torchMode_ = mode;
}

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<CaptureDevice>& device, Error* error) {
  if (!device) {
    setError(error, Error::withDescription(CaptureDevice::kErrorDomain,
                                           CaptureDevice::kErrorDeviceNotConnected, "Cannot Open Camera"));
    return nullptr;
  }
  using Authorization = DeviceFacts::CameraAuthorization;
  const auto authorization = Device::current().cameraAuthorization;
  if (authorization == Authorization::Denied || authorization == Authorization::Restricted) {
    setError(error, Error::withDescription(CaptureDevice::kErrorDomain,
                                           CaptureDevice::kErrorApplicationIsNotAuthorizedToUseDevice,
                                           "Cannot use Back Camera"));
    return nullptr;
  }
  return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(device));
}

}  // namespace plat
