#pragma once
// The drawn cross that closes a presented user-centre page: a 22-point image of two thin
// diagonals in the skin's tint (a slate grey without one), drawn once per button. It fits in at
// most 22 × 22 points and takes taps up to 22 points outside its bounds.

#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"

class UCCDismissButton : public plat::Button {
 public:
  static constexpr double kSide = 22;
  // The cross without a skin colour: red 91, green 107, blue 118.
  static plat::Color defaultTintColor() { return plat::Color::rgb255(91, 107, 118); }

  explicit UCCDismissButton(plat::Rect frame = {});
  std::string className() const override { return "UCCDismissButton"; }

  const plat::Image& defaultImage() const { return defaultImage_; }
  plat::Size sizeThatFits(plat::Size size) const override;
  bool pointInside(plat::Point point, const plat::Event* event = nullptr) const override;

 private:
  plat::Image defaultImage_;
};
