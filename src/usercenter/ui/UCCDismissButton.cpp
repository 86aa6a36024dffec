/*
 * Draws the cross once in the constructor and uses it as the button's normal image. The skin
 * colour is looked up at that moment, so a later skin change does not recolour an existing button.
 */
#include "usercenter/ui/UCCDismissButton.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/image/CairoSurface.h"
#include "platform/ui/Screen.h"
#include "usercenter/ui/UCCColor.h"

namespace {

plat::Image drawCross(const plat::Color& color) {
  const double scale = plat::Screen::main().scale();
  // The bitmap is sized in pixels, 66 a side at scale 3; cairo_scale below lets the lines be given
  // in points.
  const int side = static_cast<int>(std::lround(UCCDismissButton::kSide * scale));
  auto canvas = plat::CairoSurface::blank(side, side);
  cairo_t* cr = cairo_create(canvas.get());
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
  cairo_set_line_width(cr, 1);
  const double s = UCCDismissButton::kSide;
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, s, s);
  cairo_move_to(cr, s, 0);
  cairo_line_to(cr, 0, s);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return plat::imageFromCairoSurface(canvas.get(), scale);
}

}  // namespace

UCCDismissButton::UCCDismissButton(plat::Rect frame) : plat::Button(frame) {
  defaultImage_ =
      drawCross(UCCColor::colorWithKey("UCCLoginViewDismissButtonTintCorlor").value_or(defaultTintColor()));
  setImage(defaultImage_, plat::kStateNormal);
}

plat::Size UCCDismissButton::sizeThatFits(plat::Size size) const {
  return {std::min(size.width, kSide), std::min(size.height, kSide)};
}

bool UCCDismissButton::pointInside(plat::Point point, const plat::Event*) const {
  // Negative insets enlarge the rectangle, so a 22 × 22 button answers within 66 × 66 points.
  return bounds().insetBy(-kSide, -kSide).contains(point);
}
