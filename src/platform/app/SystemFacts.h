#pragma once
// Facts of the running system that change while the app runs or that only version checks ask:
// the physical orientation of the device (face up and face down included, which no interface
// orientation has) and the Foundation version number of the system. Settings with plausible
// defaults (portrait, the version of the system DeviceFacts names); tests set them.

#include "platform/base/Guarded.h"

namespace plat {

// Numbered as the platform numbers them.
enum class DeviceOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

class SystemFacts {
 public:
  // The Foundation version number of the system 10.3.1 runs (DeviceFacts' default).
  static constexpr double kDefaultFoundationVersionNumber = 1349.56;

  static DeviceOrientation deviceOrientation();
  static void setDeviceOrientation(DeviceOrientation orientation);
  static double foundationVersionNumber();
  static void setFoundationVersionNumber(double version);
  // Back to the defaults (tests).
  static void reset();

 private:
  struct Fields {
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    double foundationVersion = kDefaultFoundationVersionNumber;
  };
  static Guarded<Fields> fields_;
};

}  // namespace plat
