#pragma once
// Touches and the events that carry them. A touch belongs to the view it first hit and moves
// through the phases began, moved and ended (or cancelled). Locations are kept in the window's
// coordinates and converted on request.

#include <memory>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/ui/Geometry.h"

namespace plat {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
 public:
  Touch(int identifier, Point windowLocation, Duration timestamp, int tapCount = 1);

  int identifier() const { return id_; }
  TouchPhase phase() const { return phase_; }
  int tapCount() const { return tapCount_; }
  Duration timestamp() const { return timestamp_; }
  std::shared_ptr<View> view() const { return view_.lock(); }
  Window* window() const { return window_; }

  // In the coordinates of `view` (the window's when null).
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
  Point windowLocation() const { return location_; }

  // The window moves touches along.
  void moveTo(Point windowLocation, Duration timestamp, TouchPhase phase);
  void setView(std::shared_ptr<View> view, Window* window);
  void setPhase(TouchPhase phase) { phase_ = phase; }

 private:
  int id_;
  Point location_;
  Point previous_;
  Duration timestamp_;
  int tapCount_;
  TouchPhase phase_ = TouchPhase::Began;
  std::weak_ptr<View> view_;
  Window* window_ = nullptr;
};

using TouchPtr = std::shared_ptr<Touch>;
using TouchSet = std::vector<TouchPtr>;

struct Event {
  Duration timestamp{};
  TouchSet allTouches;
};

}  // namespace plat
