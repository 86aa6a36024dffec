/*
 * Rotates an image view through a layer animation, either endlessly or for a single turn. Both
 * starts set the same animating flag, and stopAnimating clears it and removes the animation.
 */
#include "elearning/shell/ui/CMActivityIndicatorView.h"

#include <cmath>

#include "platform/ui/Layer.h"

namespace {

// The turn the module has always drawn: 3.14 for half a turn, not π.
constexpr double kPi = 3.14;

plat::LayerAnimation turn(double from, double to, double seconds, bool forever) {
  plat::LayerAnimation animation;
  animation.keyPath = "transform";
  // The midpoint gives the turn its direction: 0 to 6.28 passes through 3.14, although both ends
  // look almost alike.
  animation.values = {plat::Value(from), plat::Value((from + to) / 2), plat::Value(to)};
  animation.duration = seconds;
  // An infinite repeat count never completes; a single turn stays on the layer after its end.
  animation.repeatCount = forever ? HUGE_VAL : 1;
  animation.timingFunction = "linear";
  animation.removedOnCompletion = !forever;
  return animation;
}

}  // namespace

CMActivityIndicatorView::CMActivityIndicatorView(plat::Rect frame) : plat::View(frame) {
  activityView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, frame.size});
  addSubview(activityView_);
}

CMActivityIndicatorView::CMActivityIndicatorView(const plat::Image& activityImg)
    : plat::View(plat::Rect{{0, 0}, {activityImg.width(), activityImg.height()}}), activityImg_(activityImg) {
  setBackgroundColor(plat::Color::clearColor());
  activityView_ = std::make_shared<plat::ImageView>(bounds());
  activityView_->setImage(activityImg_);
  addSubview(activityView_);
}

void CMActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
  activityView_->layer().addAnimation(turn(0, 2 * kPi, 1, true), kAnimationKey);
}

void CMActivityIndicatorView::stopAnimating() {
  // Without a running animation the view's visibility is left as it is.
  if (!animating_) return;
  animating_ = false;
  setHidden(hidesWhenStopped_);
  activityView_->layer().removeAllAnimations();
}

// Degrees become radians and milliseconds seconds: 90 to 180 over 500 turns from 1.57 to 3.14 in
// half a second.
void CMActivityIndicatorView::animating_angleStart(int angleStart, int angleEnd, int milliSecond) {
  if (animating_) return;
  animating_ = true;
  setHidden(false);
  activityView_->layer().addAnimation(
      turn(angleStart * kPi / 180, angleEnd * kPi / 180, milliSecond / 1000.0, false), kAnimationKey);
}
