#pragma once
// The moment a frame is drawn at. A screen samples every animation of one frame at that frame's
// own time, so while a moment is held on a thread every animation read there (an image view's
// frame, a spinner's spoke) shows what it shows at that moment, however long drawing it, drawing
// it again or looking it over takes.
//
//   const plat::FrameMoment moment;   // pins the clock's monotonic time on this thread
//   ... draw, draw again without texts, read the views ...

#include <optional>

#include "platform/dispatch/Clock.h"

namespace plat {

class FrameMoment {
 public:
  FrameMoment();
  explicit FrameMoment(Duration at);
  ~FrameMoment();
  FrameMoment(const FrameMoment&) = delete;
  FrameMoment& operator=(const FrameMoment&) = delete;

  // The moment held on this thread (the innermost holds), or the current clock's monotonic time.
  static Duration now();

 private:
  std::optional<Duration> outer_;
};

}  // namespace plat
