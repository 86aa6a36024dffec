/*
 * Keeps the stored tint alpha and the white background drawn with it in step, through one setter.
 */
#include "appframework/BlurView.h"

#include "platform/ui/Color.h"

namespace appfw {

BlurView::BlurView(plat::Rect frame, double tintAlpha) : plat::View(frame), tintAlpha_(tintAlpha) {
  setTintAlpha(tintAlpha);
}

void BlurView::setTintAlpha(double alpha) {
  tintAlpha_ = alpha;
  setBackgroundColor(plat::Color::whiteColor().withAlpha(alpha));
}

}  // namespace appfw
