/*
 * Forwards subview removal and gesture blocks to the foundation's helpers, and spins a view
 * through one endless layer animation, whose key ties the start to the stop.
 */
#include "uikit/QYVViewHelpers.h"

#include <cmath>
#include <numbers>

#include "foundation/categories/ZXUViewGesture.h"
#include "platform/ui/Layer.h"

void qyv_removeAllSubviews(plat::View& view) {
  zxu_removeAllSubviews(view);
}

void qyv_setTapActionWithBlock(plat::View& view, std::function<void()> block) {
  zxu_setTapActionWithBlock(view, std::move(block));
}

void qyv_setLongPressActionWithBlock(plat::View& view, std::function<void()> block) {
  zxu_setLongPressActionWithBlock(view, std::move(block));
}

void qyv_startRotate(plat::View& view) {
  plat::Layer& layer = view.layer();
  // A rotation already under the key is left alone, so a second start does not throw the angle
  // back to 0.
  if (layer.animationForKey(kQYVRotateAnimationKey)) return;
  plat::LayerAnimation rotation;
  rotation.keyPath = "transform.rotation";
  rotation.fromValue = plat::Value(0.0);
  // A full turn ends at the angle it began with, so the repeats join without a jump.
  rotation.toValue = plat::Value(2 * std::numbers::pi);
  rotation.duration = 1;
  rotation.autoreverses = false;
  // The largest single-precision count means "until stopped"; the layer model says so directly.
  rotation.repeatCount = HUGE_VAL;
  rotation.removedOnCompletion = true;
  layer.addAnimation(std::move(rotation), kQYVRotateAnimationKey);
}

void qyv_stopRotate(plat::View& view) {
  view.layer().removeAnimationForKey(kQYVRotateAnimationKey);
}
