/*
 * Stores a touch's current and previous place in window coordinates and converts them when a view
 * asks.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

Touch::Touch(int identifier, Point windowLocation, Duration timestamp, int tapCount)
    : id_(identifier),
      location_(windowLocation),
      previous_(windowLocation),
      timestamp_(timestamp),
      tapCount_(tapCount) {}

Point Touch::locationInView(const View* view) const {
  // Without a view or a window there is nothing to convert between, so the window location is
  // returned as it is.
  if (!view || !window_) return location_;
  return view->convertPointFrom(location_, window_);
}

Point Touch::previousLocationInView(const View* view) const {
  if (!view || !window_) return previous_;
  return view->convertPointFrom(previous_, window_);
}

void Touch::moveTo(Point windowLocation, Duration timestamp, TouchPhase phase) {
  // The old location must be saved before it is overwritten, or previous and current would be
  // equal.
  previous_ = location_;
  location_ = windowLocation;
  timestamp_ = timestamp;
  phase_ = phase;
}

// The view is held weakly, but the window is a plain pointer that must outlive its use here.
void Touch::setView(std::shared_ptr<View> view, Window* window) {
  view_ = view;
  window_ = window;
}

}  // namespace plat
