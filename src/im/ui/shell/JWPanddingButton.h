#pragma once
// A header button whose background image is drawn inside insets of its bounds.

#include "platform/ui/Button.h"

class JWPanddingButton : public plat::Button {
 public:
  explicit JWPanddingButton(plat::Rect frame = {}, plat::EdgeInsets backgroundImageInsets = {})
      : plat::Button(frame, Type::Custom), backgroundImageInsets(backgroundImageInsets) {}
  std::string className() const override { return "JWPanddingButton"; }

  // The bounds shrunk by the insets.
  plat::Rect backgroundRectForBounds(plat::Rect bounds) const;

  plat::EdgeInsets backgroundImageInsets;
};
