#include "foundation/categories/ZXUViewAnimation.h"

// The platform runs an animation block at once, inside the call: the view is only reached
// while the caller's reference to it is good.

void zxu_animateWithFrameBeginValue(plat::View& view, const plat::Rect& begin, const plat::Rect& end,
                                    double duration, double delay, plat::View::Completion completion) {
  view.setFrame(begin);
  plat::View::animate(
      duration, delay, 0, [&view, end] { view.setFrame(end); }, std::move(completion));
}

void zxu_animateWithScaleBeginValue(plat::View& view, double begin, double end, double duration, double delay,
                                    plat::View::Completion completion) {
  view.setTransform(plat::AffineTransform::scale(begin, begin));
  plat::View::animate(
      duration, delay, 0, [&view, end] { view.setTransform(plat::AffineTransform::scale(end, end)); },
      std::move(completion));
}
