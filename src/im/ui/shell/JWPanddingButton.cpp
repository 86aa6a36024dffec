/*
 * Moves the origin by the left and top insets and narrows both dimensions: 100 wide with side
 * insets 10 and 20 becomes 70.
 */
#include "im/ui/shell/JWPanddingButton.h"

plat::Rect JWPanddingButton::backgroundRectForBounds(plat::Rect bounds) const {
  const plat::EdgeInsets& in = backgroundImageInsets;
  bounds.origin.x += in.left;
  bounds.origin.y += in.top;
  bounds.size.width -= in.left + in.right;
  bounds.size.height -= in.top + in.bottom;
  return bounds;
}
