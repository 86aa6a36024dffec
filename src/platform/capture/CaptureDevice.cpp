/*
 * Builds capture devices from the current device facts, guards changes to their settings with a
 * configuration lock, and wraps a device in an input for a session. A caller looks up a device,
 * takes the lock, sets torch, flash or focus, and releases the lock; a setter called without it
 * changes nothing and reports nothing. Creating an input does not need that lock, but for video it
 * depends on camera authorization.
 */
#include "platform/capture/CaptureDevice.h"

#include "platform/app/Device.h"
#include "platform/media/AudioCaptureDevice.h"

namespace plat {

std::shared_ptr<CaptureDevice> CaptureDevice::defaultVideoDevice() {
  return defaultDeviceWithMediaType(kMediaTypeVideo);
}

std::shared_ptr<CaptureDevice> CaptureDevice::defaultDeviceWithMediaType(const std::string& mediaType) {
  const auto devices = devicesWithMediaType(mediaType);
  // The list order decides the default: the back camera where there is one, otherwise the front
  // camera. No match gives null.
  return devices.empty() ? nullptr : devices.front();
}

std::vector<std::shared_ptr<CaptureDevice>> CaptureDevice::devicesWithMediaType(
    const std::string& mediaType) {
  std::vector<std::shared_ptr<CaptureDevice>> devices;
  if (mediaType == kMediaTypeVideo) {
    // One copy of the facts serves both camera checks. The devices are built anew on each call, so
    // two lookups never return the same object.
    const auto facts = Device::current();
    if (facts.hasVideoCamera)
      devices.push_back(std::shared_ptr<CaptureDevice>(
          new CaptureDevice(kMediaTypeVideo, Position::Back, facts.cameraHasTorch)));
    if (facts.hasFrontCamera)
      devices.push_back(
          std::shared_ptr<CaptureDevice>(new CaptureDevice(kMediaTypeVideo, Position::Front, false)));
  } else if (mediaType == kMediaTypeAudio && AudioCaptureDevice::hasDefaultAudioDevice()) {
    devices.push_back(
        std::shared_ptr<CaptureDevice>(new CaptureDevice(kMediaTypeAudio, Position::Unspecified, false)));
  }
  return devices;
}

std::string CaptureDevice::localizedName() const {
  // Tested first because a microphone has an unspecified position and would otherwise be named as
  // the back camera.
  if (mediaType_ == kMediaTypeAudio) return "iPhone Microphone";
  return position_ == Position::Front ? "Front Camera" : "Back Camera";
}

bool CaptureDevice::isFocusModeSupported(FocusMode /*mode*/) const {
  return mediaType_ == kMediaTypeVideo;
}

// Never waits for another holder: a lock already taken fails at once, also when the same caller
// asks twice. mutex_ is held only during the call, while locked_ stays set until
// unlockForConfiguration.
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

// Does not check who took the lock, so only the caller whose lockForConfiguration succeeded should
// call it.
void CaptureDevice::unlockForConfiguration() {
  std::lock_guard lock(mutex_);
  locked_ = false;
}

CaptureDevice::TorchMode CaptureDevice::torchMode() const {
  std::lock_guard lock(mutex_);
  return torchMode_;
}

CaptureDevice::FlashMode CaptureDevice::flashMode() const {
  std::lock_guard lock(mutex_);
  return flashMode_;
}

CaptureDevice::FocusMode CaptureDevice::focusMode() const {
  std::lock_guard lock(mutex_);
  return focusMode_;
}

void CaptureDevice::setTorchMode(TorchMode mode) {
  std::lock_guard lock(mutex_);
  // Off is accepted even without a torch. With hasTorch_ false, any other mode makes the bracket
  // false and the call returns with torchMode_ unchanged.
  if (!locked_ || !(hasTorch_ || mode == TorchMode::Off)) return;
  torchMode_ = mode;
}

void CaptureDevice::setFlashMode(FlashMode mode) {
  std::lock_guard lock(mutex_);
  // Flash follows the same hasTorch_ flag as the torch; there is no separate one for it.
  if (!locked_ || !(hasTorch_ || mode == FlashMode::Off)) return;
  flashMode_ = mode;
}

void CaptureDevice::setFocusMode(FocusMode mode) {
  std::lock_guard lock(mutex_);
  // The same media test as isFocusModeSupported, so a microphone ignores focus changes even while
  // locked.
  if (!locked_ || mediaType_ != kMediaTypeVideo) return;
  focusMode_ = mode;
}

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<CaptureDevice>& device, Error* error) {
  if (!device) {
    setError(error, Error::withDescription(CaptureDevice::kErrorDomain,
                                           CaptureDevice::kErrorDeviceNotConnected, "Cannot Open Camera"));
    return nullptr;
  }
  // Only video is checked against camera authorization; an audio device goes straight to the
  // input. Denied and Restricted are refused, and every other state passes.
  if (device->hasMediaType(kMediaTypeVideo)) {
    using Authorization = DeviceFacts::CameraAuthorization;
    const auto authorization = Device::current(&plat::DeviceFacts::cameraAuthorization);
    if (authorization == Authorization::Denied || authorization == Authorization::Restricted) {
      setError(error, Error::withDescription(CaptureDevice::kErrorDomain,
                                             CaptureDevice::kErrorApplicationIsNotAuthorizedToUseDevice,
                                             "Cannot use Back Camera"));
      return nullptr;
    }
  }
  return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(device));
}

}  // namespace plat
