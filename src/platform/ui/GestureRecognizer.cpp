/*
 * Turns the touches a window hands over into gesture states, and arbitrates between recognisers
 * that compete for the same touches. A touch batch enters through deliver(), which updates the
 * shared touch list and calls the subclass handler; the handler measures movement in window points
 * and asks for a state through setState(). A first recognition is routed through begin(), which
 * may refuse it, hold it until resolve(), or commit it and run the actions. Once the touches are
 * gone and the state is final, resetIfIdle() returns the recogniser to Possible and calls reset()
 * for the next sequence.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {
double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
// Negative durations are clamped to zero, so a negative press duration schedules a timer with no
// delay.
Duration seconds(double s) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::max(0.0, s)));
}
double toSeconds(Duration d) {
  return std::chrono::duration<double>(d).count();
}
// Mean of the touch positions in window coordinates: touches at (0, 0) and (10, 20) give (5, 10).
// An empty set gives the origin, which avoids dividing by zero.
Point centroidOf(const TouchSet& touches) {
  Point c;
  if (touches.empty()) return c;
  for (const auto& t : touches) {
    c.x += t->windowLocation().x;
    c.y += t->windowLocation().y;
  }
  c.x /= static_cast<double>(touches.size());
  c.y /= static_cast<double>(touches.size());
  return c;
}
}  // namespace

GestureRecognizer::~GestureRecognizer() = default;

std::shared_ptr<View> GestureRecognizer::view() const {
  return view_ ? std::static_pointer_cast<View>(view_->shared_from_this()) : nullptr;
}

Window* GestureRecognizer::window() const {
  return view_ ? view_->window() : nullptr;
}

// Disabling in mid-gesture goes through setState() so that the actions hear Cancelled. A
// recogniser that has seen touches but is still Possible is failed instead, which runs no actions
// but tells the window, because others may be held waiting for it.
void GestureRecognizer::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && (state_ == State::Began || state_ == State::Changed)) setState(State::Cancelled);
  if (!enabled && state_ == State::Possible && tracking_) forceFail();
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
  if (other && other.get() != this) requiredToFail_.push_back(other);
}

// Once the touches have gone, the centroid saved by the last deliver() is used. Without a view or
// a window there is nothing to convert against, and the result stays in window coordinates.
Point GestureRecognizer::locationInView(const View* view) const {
  const Point c = touches_.empty() ? lastLocation_ : centroidOf(touches_);
  Window* w = window();
  return (view && w) ? view->convertPointFrom(c, w) : c;
}

// An index past the end answers with the centroid instead of failing.
Point GestureRecognizer::locationOfTouch(std::size_t index, const View* view) const {
  if (index >= touches_.size()) return locationInView(view);
  return touches_[index]->locationInView(view);
}

// A held recogniser takes no more touches, although its state_ still reads Possible; the pending
// state is what tells the two apart.
bool GestureRecognizer::canReceive() const {
  return enabled_ && !isWaiting() &&
         (state_ == State::Possible || state_ == State::Began || state_ == State::Changed);
}

bool GestureRecognizer::isActive() const {
  return state_ == State::Began || state_ == State::Changed || state_ == State::Ended;
}

void GestureRecognizer::deliver(TouchPhase phase, const TouchSet& touches, const Event& event) {
  tracking_ = true;
  if (phase == TouchPhase::Began) {
    for (const auto& t : touches) {
      // A touch is listed once even if it is reported as begun again; the subclasses compare the
      // size of this list with their required finger counts.
      if (std::find(touches_.begin(), touches_.end(), t) == touches_.end()) touches_.push_back(t);
    }
  }
  // Taken before ended touches are removed, so locationInView() still has the lift position
  // afterwards.
  lastLocation_ = centroidOf(touches_);
  switch (phase) {
    case TouchPhase::Began:
      touchesBegan(touches, event);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      touchesMoved(touches, event);
      break;
    case TouchPhase::Ended:
      touchesEnded(touches, event);
      break;
    case TouchPhase::Cancelled:
      touchesCancelled(touches, event);
      break;
  }
  // Ended touches leave the list only after the handler has run. Inside touchesEnded(),
  // activeTouches() therefore still counts the fingers being lifted, and the subclasses' size
  // checks rely on that.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const auto& t : touches)
      touches_.erase(std::remove(touches_.begin(), touches_.end(), t), touches_.end());
    resetIfIdle();
  }
}

// Consent from either delegate is enough; each is asked with its own recogniser as the first
// argument.
bool GestureRecognizer::simultaneousWith(GestureRecognizer& other) {
  auto d = delegate();
  if (d && d->shouldRecognizeSimultaneously(*this, other)) return true;
  auto od = other.delegate();
  return od && od->shouldRecognizeSimultaneously(other, *this);
}

// The relation has a direction: true means this one waits for `other`. It can come from the
// explicit list, from this delegate, or from the other recogniser's delegate.
bool GestureRecognizer::mustWaitFor(GestureRecognizer& other) {
  for (const auto& w : requiredToFail_) {
    if (w.lock().get() == &other) return true;
  }
  auto d = delegate();
  if (d && d->shouldRequireFailureOf(*this, other)) return true;
  auto od = other.delegate();
  return od && od->shouldBeRequiredToFailBy(other, *this);
}

// Returns true when this recogniser can't proceed now; *fail then separates "lost for good" from
// "ask again later". Explicit requirements count even outside the window's arena. A recogniser may
// be listed twice, which is harmless as the loop only tests states.
bool GestureRecognizer::waitingOnOthers(bool* fail) {
  std::vector<std::shared_ptr<GestureRecognizer>> candidates;
  for (const auto& w : requiredToFail_) {
    if (auto g = w.lock()) candidates.push_back(g);
  }
  if (Window* win = window()) {
    for (const auto& g : win->gestureArena()) {
      if (g.get() != this && mustWaitFor(*g)) candidates.push_back(g);
    }
  }
  bool waiting = false;
  for (const auto& g : candidates) {
    if (g->isActive()) {
      *fail = true;
      return true;
    }
    // Only a Possible recogniser that has received touches is worth waiting for. One that never
    // saw this sequence would never report a failure, and the wait would not end.
    if (g->state_ == State::Possible && g->tracking_) waiting = true;
  }
  return waiting;
}

const KeyTable& GestureRecognizer::classKeys() {
  static const KeyTable table =
      KeyTable(&KeyValueObject::classKeys()).add<GestureRecognizer>("state", [](const GestureRecognizer& g) {
        return Value(static_cast<long long>(g.state()));
      });
  return table;
}

// Setting the same state again notifies nobody. During a long drag, observers of "state" hear the
// first Changed, while the actions run on each one.
void GestureRecognizer::changeState(State state) {
  if (state == state_) return;
  changeValueForKey("state", [&] { state_ = state; });
}

void GestureRecognizer::setState(State state) {
  // Actions and observers may drop the last outside reference to this recogniser; the local
  // pointer keeps it alive until the method returns.
  auto keep = weak_from_this().lock();
  const bool starting = state == State::Began || (state == State::Ended && state_ == State::Possible);
  // While held, state_ remains Possible and no action runs. Failing or cancelling drops the held
  // request, a discrete recogniser may still record Ended, and other requests leave the pending
  // state as it was.
  if (isWaiting()) {
    if (state == State::Failed || state == State::Cancelled) {
      pendingState_ = State::Possible;
      forceFail();
    } else {
      pendingState_ = state == State::Ended && !isContinuous() ? State::Ended : pendingState_;
    }
    return;
  }
  if (starting && state_ == State::Possible) {
    begin(state);
    return;
  }
  // Changed is exempt because each further move must run the actions again, even though the state
  // stays the same.
  if (state == state_ && state != State::Changed) return;
  changeState(state);
  if (state == State::Changed || state == State::Ended || state == State::Cancelled) fire();
  if (state == State::Failed) {
    if (Window* w = window()) w->gestureFailed(*this);
  }
  resetIfIdle();
}

// The order matters: the delegate's veto first, then conflicts with gestures already under way,
// then the wait for others. Only a recogniser that passes all three changes state and runs its
// actions, and the window is told after that.
void GestureRecognizer::begin(State state) {
  auto d = delegate();
  if (d && !d->gestureRecognizerShouldBegin(*this)) {
    forceFail();
    return;
  }
  Window* w = window();
  if (w) {
    for (const auto& g : w->gestureArena()) {
      if (g.get() != this && (g->state_ == State::Began || g->state_ == State::Changed) &&
          !simultaneousWith(*g)) {
        forceFail();
        return;
      }
    }
  }
  bool fail = false;
  if (waitingOnOthers(&fail)) {
    if (fail) {
      forceFail();
      return;
    }
    // The wanted state is parked, not applied. For example, a single tap that requires a double
    // tap to fail parks Ended here until the double tap's outcome is known.
    pendingState_ = state;
    if (w) w->addWaitingGesture(std::static_pointer_cast<GestureRecognizer>(shared_from_this()));
    return;
  }
  changeState(state);
  fire();
  if (w) w->gestureRecognized(*this);
  resetIfIdle();
}

// Second attempt for a held recogniser. It repeats only the waiting check; the delegate's veto and
// the conflict check were passed in begin().
void GestureRecognizer::resolve() {
  if (!isWaiting()) return;
  bool fail = false;
  if (waitingOnOthers(&fail)) {
    if (fail) {
      pendingState_ = State::Possible;
      forceFail();
    }
    return;
  }
  const State wanted = pendingState_;
  // Cleared before the actions run: otherwise a setState() from inside them would be treated as a
  // request from a held recogniser, and resetIfIdle() would refuse to reset.
  pendingState_ = State::Possible;
  changeState(wanted);
  fire();
  if (Window* w = window()) w->gestureRecognized(*this);
  resetIfIdle();
}

// Fails without running the actions. It doesn't go through setState(), which itself calls this
// method for held recognisers.
void GestureRecognizer::forceFail() {
  pendingState_ = State::Possible;
  if (state_ == State::Failed) return;
  changeState(State::Failed);
  if (Window* w = window()) w->gestureFailed(*this);
  resetIfIdle();
}

void GestureRecognizer::fire() {
  // Iterates over a copy, since an action may add or remove targets while it runs.
  const auto actions = actions_;
  for (const auto& a : actions) {
    if (a) a(*this);
  }
}

void GestureRecognizer::resetIfIdle() {
  // A final state stays visible until the last finger is gone. Until then isActive() still reports
  // an Ended gesture, so recognisers that depend on its failure fail too.
  if (!touches_.empty() || isWaiting()) return;
  if (state_ == State::Ended || state_ == State::Cancelled || state_ == State::Failed) {
    changeState(State::Possible);
    tracking_ = false;
    reset();
  }
}

// ---- tap

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
  // A new finger stops the countdown that would have failed the gesture between two taps.
  timer_.cancel();
  const Point p = touches.front()->windowLocation();
  // Later taps are measured from the first tap, not from the previous one, so a series can't drift
  // beyond kMaximumTapDistance.
  if (taps_ > 0 && distance(p, firstTap_) > kMaximumTapDistance) {
    setState(State::Failed);
    return;
  }
  if (taps_ == 0 && down_ == 0) firstTap_ = p;
  if (down_ == 0) tapStart_ = p;
  down_ += static_cast<int>(touches.size());
  // Fingers may land and lift in separate batches, so the peak count is what touchesEnded()
  // compares with the required number.
  mostDown_ = std::max(mostDown_, down_);
  if (down_ > touchesRequired_) setState(State::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
  for (const auto& t : touches) {
    if (distance(t->windowLocation(), tapStart_) > kAllowableMovement) {
      setState(State::Failed);
      return;
    }
  }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
  down_ -= static_cast<int>(touches.size());
  // The tap is judged only when the last finger lifts. With two fingers required, a tap whose peak
  // was one fails here.
  if (down_ > 0) return;
  down_ = 0;
  if (mostDown_ != touchesRequired_) {
    setState(State::Failed);
    return;
  }
  mostDown_ = 0;
  ++taps_;
  if (taps_ >= tapsRequired_) {
    setState(State::Ended);
    return;
  }
  // Between taps the state stays Possible and tracking_ stays true, so recognisers waiting for
  // this one keep waiting. If no finger lands within kMaximumTapInterval, the timer fails it and
  // releases them. The weak pointer keeps the timer from extending the recogniser's life.
  std::weak_ptr<GestureRecognizer> weakSelf = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
  timer_ = DispatchQueue::main()->schedule(seconds(kMaximumTapInterval), [weakSelf] {
    if (auto self = std::static_pointer_cast<TapGestureRecognizer>(weakSelf.lock())) {
      if (self->state() == State::Possible) self->setState(State::Failed);
    }
  });
}

// Fails rather than cancels, because Cancelled would run the actions for a tap that never
// happened.
void TapGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
  setState(State::Failed);
}

void TapGestureRecognizer::reset() {
  taps_ = 0;
  down_ = 0;
  mostDown_ = 0;
  timer_.cancel();
}

// ---- long press

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
  if (state() != State::Possible) return;
  start_ = touches.front()->windowLocation();
  // The timer starts only when exactly the required number of fingers is down. Fewer keep waiting,
  // more fail the press.
  if (static_cast<int>(activeTouches().size()) != touchesRequired_) {
    timer_.cancel();
    if (static_cast<int>(activeTouches().size()) > touchesRequired_) setState(State::Failed);
    return;
  }
  std::weak_ptr<GestureRecognizer> weakSelf = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
  timer_ = DispatchQueue::main()->schedule(seconds(minimumPressDuration_), [weakSelf] {
    if (auto self = weakSelf.lock()) {
      if (self->state() == State::Possible && self->numberOfTouches() > 0) {
        // setState() is protected, so it must be called through the derived type here, not through
        // a GestureRecognizer pointer.
        static_cast<LongPressGestureRecognizer*>(self.get())->setState(State::Began);
      }
    }
  });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
  if (state() == State::Possible) {
    // Before the press begins, moving too far fails it; once it has begun, movement of any length
    // is reported as Changed.
    if (distance(touches.front()->windowLocation(), start_) > allowableMovement_) {
      timer_.cancel();
      setState(State::Failed);
    }
    return;
  }
  if (state() == State::Began || state() == State::Changed) setState(State::Changed);
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
  timer_.cancel();
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else if (state() == State::Possible) {
    setState(State::Failed);
  }
}

void LongPressGestureRecognizer::reset() {
  timer_.cancel();
}

// ---- pan

Point PanGestureRecognizer::centroid() const {
  return centroidOf(activeTouches());
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  // Equal sizes mean no finger was down before this batch. Fingers added later don't move the base
  // point or repeat the acceptsStart() check.
  if (state() == State::Possible && activeTouches().size() == touches.size()) {
    if (!acceptsStart(*touches.front())) {
      setState(State::Failed);
      return;
    }
    start_ = centroid();
    last_ = previous_ = start_;
    lastTime_ = previousTime_ = event.timestamp;
  }
  if (static_cast<int>(activeTouches().size()) > maxTouches_) setState(State::Failed);
}

void PanGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
  // Two samples are kept, each with its time, for velocityInView(). They are updated even while
  // too few fingers are down.
  previous_ = last_;
  previousTime_ = lastTime_;
  last_ = centroid();
  lastTime_ = event.timestamp;
  if (state() == State::Possible) {
    if (static_cast<int>(activeTouches().size()) < minTouches_) return;
    // From (100, 100) to (106, 108) is exactly 10 points, enough to begin. The base is not moved,
    // so the first reported translation is already (6, 8), not zero.
    if (distance(last_, start_) >= kHysteresis)
      setState(acceptsMovement({last_.x - start_.x, last_.y - start_.y}) ? State::Began : State::Failed);
    return;
  }
  if (state() == State::Began || state() == State::Changed) setState(State::Changed);
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
  // Lifting some of the fingers doesn't end the pan; only the batch that lifts the last ones does.
  if (activeTouches().size() > touches.size()) return;
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else if (state() == State::Possible) {
    setState(State::Failed);
  }
}

// The last translation and velocity stay readable after the pan ended; the next pan starts
// its own.
void PanGestureRecognizer::reset() {}

// The view argument is ignored: the result is in window points. The same holds for
// setTranslation() and velocityInView().
Point PanGestureRecognizer::translationInView(const View*) const {
  return {last_.x - start_.x, last_.y - start_.y};
}

// Moves the base so that the current position reads as `translation`. With the last point at (150,
// 100), setting (0, 0) makes the base (150, 100), and later moves count from there.
void PanGestureRecognizer::setTranslation(Point translation, const View*) {
  start_ = {last_.x - translation.x, last_.y - translation.y};
}

Point PanGestureRecognizer::velocityInView(const View*) const {
  const double dt = toSeconds(lastTime_ - previousTime_);
  // Samples with equal times, as right after touch-down, give zero velocity instead of a division
  // by zero. Otherwise 12 points in 0.016 s give 750 points per second.
  if (dt <= 0) return {};
  return {(last_.x - previous_.x) / dt, (last_.y - previous_.y) / dt};
}

// In a window 400 points wide with the right edge enabled, a touch at x = 385 is 15 points away
// and accepted. With no edges set, every touch is refused.
bool ScreenEdgePanGestureRecognizer::acceptsStart(const Touch& touch) const {
  Window* w = touch.window();
  if (!w) return false;
  const Rect b = w->bounds();
  const Point p = touch.windowLocation();
  return ((edges_ & kRectEdgeLeft) && p.x - b.minX() <= kEdgeWidth) ||
         ((edges_ & kRectEdgeRight) && b.maxX() - p.x <= kEdgeWidth) ||
         ((edges_ & kRectEdgeTop) && p.y - b.minY() <= kEdgeWidth) ||
         ((edges_ & kRectEdgeBottom) && b.maxY() - p.y <= kEdgeWidth);
}

// The inward component must be strictly larger than the sideways one: for the left edge alone, (8,
// 6) is accepted, while (6, 8) and an exact diagonal are refused.
bool ScreenEdgePanGestureRecognizer::acceptsMovement(Point t) const {
  return ((edges_ & kRectEdgeLeft) && t.x > std::abs(t.y)) ||
         ((edges_ & kRectEdgeRight) && -t.x > std::abs(t.y)) ||
         ((edges_ & kRectEdgeTop) && t.y > std::abs(t.x)) ||
         ((edges_ & kRectEdgeBottom) && -t.y > std::abs(t.x));
}

// ---- swipe

void SwipeGestureRecognizer::touchesBegan(const TouchSet&, const Event&) {
  if (activeTouches().size() == 1 || static_cast<int>(activeTouches().size()) <= touchesRequired_) {
    // Taken again as each required finger lands, so the jump of the centroid isn't mistaken for
    // movement.
    start_ = centroidOf(activeTouches());
  }
  if (static_cast<int>(activeTouches().size()) > touchesRequired_) setState(State::Failed);
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet&, const Event&) {
  if (state() != State::Possible || static_cast<int>(activeTouches().size()) != touchesRequired_) return;
  const Point p = centroidOf(activeTouches());
  const double dx = p.x - start_.x, dy = p.y - start_.y;
  // A tie counts as horizontal.
  const bool horizontal = std::abs(dx) >= std::abs(dy);
  unsigned dir = 0;
  double along = 0;
  if (horizontal) {
    dir = dx > 0 ? kSwipeRight : kSwipeLeft;
    along = std::abs(dx);
  } else {
    dir = dy > 0 ? kSwipeDown : kSwipeUp;
    along = std::abs(dy);
  }
  if (along < kMinimumDistance) return;
  // The first move to reach the minimum distance decides. With dx = -60 and dy = 20 the stroke is
  // a left swipe of 60 points, which fails if only kSwipeRight is enabled.
  setState((direction_ & dir) ? State::Ended : State::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
  if (state() == State::Possible) setState(State::Failed);
}

// ---- pinch

double PinchGestureRecognizer::distance() const {
  const auto& t = activeTouches();
  if (t.size() < 2) return 0;
  // The qualification is needed because this member function hides the free function of the same
  // name.
  return plat::distance(t[0]->windowLocation(), t[1]->windowLocation());
}

// Makes the current finger distance stand for `scale`, so later moves multiply from there. With
// fewer than two fingers the start distance becomes 0, and moves are ignored.
void PinchGestureRecognizer::setScale(double scale) {
  base_ = scale;
  startDistance_ = distance();
  scale_ = scale;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
  if (activeTouches().size() == 2 && state() == State::Possible) {
    startDistance_ = distance();
    base_ = 1;
    lastTime_ = event.timestamp;
  }
  if (activeTouches().size() > 2) setState(State::Failed);
}

void PinchGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
  // Also guards the division below against a zero start distance.
  if (activeTouches().size() < 2 || startDistance_ <= 0) return;
  // With a base of 1 and a start distance of 100, a distance of 104 gives 1.04, which is too
  // little to begin; 106 gives 1.06 and begins.
  const double next = base_ * distance() / startDistance_;
  const double dt = toSeconds(event.timestamp - lastTime_);
  velocity_ = dt > 0 ? (next - scale_) / dt : 0;
  scale_ = next;
  lastTime_ = event.timestamp;
  if (state() == State::Possible) {
    if (std::abs(scale_ - 1) >= kThreshold) setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else if (state() == State::Possible && activeTouches().size() <= 1) {
    setState(State::Failed);
  }
}

// Unlike the pan's values, the scale and velocity are gone after the sequence; actions must read
// them while handling Ended.
void PinchGestureRecognizer::reset() {
  scale_ = base_ = 1;
  startDistance_ = 0;
  velocity_ = 0;
}

// ---- rotation

double RotationGestureRecognizer::angle() const {
  const auto& t = activeTouches();
  if (t.size() < 2) return 0;
  const Point a = t[0]->windowLocation(), b = t[1]->windowLocation();
  // Direction from the first finger to the second. Window y grows downward, so increasing angles
  // turn clockwise on screen.
  return std::atan2(b.y - a.y, b.x - a.x);
}

// Makes the current finger angle stand for `radians`; later turns are added to it.
void RotationGestureRecognizer::setRotation(double radians) {
  base_ = radians;
  startAngle_ = angle();
  rotation_ = radians;
}

void RotationGestureRecognizer::touchesBegan(const TouchSet&, const Event& event) {
  if (activeTouches().size() == 2 && state() == State::Possible) {
    startAngle_ = angle();
    base_ = 0;
    lastTime_ = event.timestamp;
  }
  if (activeTouches().size() > 2) setState(State::Failed);
}

void RotationGestureRecognizer::touchesMoved(const TouchSet&, const Event& event) {
  if (activeTouches().size() < 2) return;
  double d = angle() - startAngle_;
  // atan2 jumps at the half turn, so the difference is brought back to between -pi and pi. From
  // 3.0 to -3.0 the raw difference is -6, which becomes about 0.28, the small turn actually made.
  while (d > M_PI)
    d -= 2 * M_PI;
  while (d < -M_PI)
    d += 2 * M_PI;
  const double next = base_ + d;
  const double dt = toSeconds(event.timestamp - lastTime_);
  velocity_ = dt > 0 ? (next - rotation_) / dt : 0;
  rotation_ = next;
  lastTime_ = event.timestamp;
  if (state() == State::Possible) {
    if (std::abs(rotation_) >= kThreshold) setState(State::Began);
  } else if (state() == State::Began || state() == State::Changed) {
    setState(State::Changed);
  }
}

void RotationGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
  // Lifting either finger ends a rotation that has begun, since one finger alone has no angle.
  if (state() == State::Began || state() == State::Changed) {
    setState(State::Ended);
  } else if (state() == State::Possible && activeTouches().size() <= 1) {
    setState(State::Failed);
  }
}

void RotationGestureRecognizer::reset() {
  rotation_ = base_ = 0;
  velocity_ = 0;
}

}  // namespace plat
