#pragma once
// The screen page's camera, as a phone simulator has one: what it "sees" is a picture of its own,
// a teal field with a white lens in the middle, so a photo taken through the page can be walked
// from the shutter to the chat that shows it.

#include "platform/image/Image.h"

namespace plat {

class ScreenCamera {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  // The field's colour.
  static constexpr std::uint8_t kRed = 20, kGreen = 160, kBlue = 160;

  static Image picture();
  // Makes it the camera of the camera picker (ImagePickerController::setCamera).
  static void install();
};

}  // namespace plat
