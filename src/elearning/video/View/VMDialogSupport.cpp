/*
 * Provides a centre-stretch for pictures and a fade whose two steps, alpha and then hidden flag,
 * run through the same closures with or without animation.
 */
#include "elearning/video/View/VMDialogSupport.h"

namespace VMDialogSupport {

plat::Image stretchedAtCentre(const plat::Image& image) {
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

void setHiddenWithAnimated(const std::shared_ptr<plat::View>& view, bool hidden, bool animated) {
  // The closures hold the view weakly, so a pending fade does not keep it alive and does nothing
  // once it is gone.
  std::weak_ptr<plat::View> weak = view;
  const auto fade = [weak, hidden] {
    if (const auto target = weak.lock()) target->setAlpha(hidden ? 0 : 1);
  };
  const auto done = [weak, hidden](bool) {
    if (const auto target = weak.lock()) target->setHidden(hidden);
  };
  if (animated) {
    plat::View::animate(0.3, fade, done);
  } else {
    fade();
    done(true);
  }
}

}  // namespace VMDialogSupport
