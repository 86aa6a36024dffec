/*
 * Keeps the hidden state in step with the animating and hidesWhenStopped flags: a new spinner has
 * its style's size but stays hidden until startAnimating.
 */
#include "platform/ui/ActivityIndicatorView.h"

namespace plat {

ActivityIndicatorView::ActivityIndicatorView(Style style) : View(Rect{}), style_(style) {
  setSize(sizeThatFits({}));
  setUserInteractionEnabled(false);
  setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool on) {
  hidesWhenStopped_ = on;
  // A running spinner stays visible; the setting then counts at the next stop.
  if (!animating_) setHidden(on);
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
  return style_ == Style::WhiteLarge ? Size{37, 37} : Size{20, 20};
}

}  // namespace plat
