/*
 * Answers the screen's size and scale from the device facts at each call, and keeps one brightness
 * value for the process.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {
double& brightnessSlot() {
  static double value = 0.5;
  return value;
}
}  // namespace

Rect Screen::bounds() const {
  return Device::read([](const DeviceFacts& f) { return Rect{{0, 0}, {f.screenWidth, f.screenHeight}}; });
}

double Screen::scale() const {
  return Device::current(&plat::DeviceFacts::screenScale);
}

Size Screen::currentModeSize() const {
  return Device::read([](const DeviceFacts& f) {
    return Size{f.screenWidth * f.screenScale, f.screenHeight * f.screenScale};
  });
}

double Screen::brightness() {
  return brightnessSlot();
}
// Values outside 0..1 are clamped, 1.4 to 1. Registering the reset here brings a changed
// brightness back to 0.5 with the rest of the process state.
void Screen::setBrightness(double value) {
  brightnessSlot() = std::clamp(value, 0.0, 1.0);
  ResetRegistry::addOnce<&Screen::reset>();
}
void Screen::reset() {
  brightnessSlot() = 0.5;
}

}  // namespace plat
