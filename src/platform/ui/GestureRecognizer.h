#pragma once
// Gesture recognisers: attached to a view, they see the touches that hit the view or its
// subviews before the views do, and call their actions as their state moves.
//
// Discrete recognisers (tap, swipe) go from possible to recognised (ended) or failed; continuous
// ones (long press, pan, pinch, rotation, edge pan) go through began, changed..., ended or
// cancelled, and their actions run on each of those. Arbitration among the recognisers of one
// touch sequence:
//  - the delegate's gestureRecognizerShouldBegin can refuse the start (the recogniser fails);
//  - a recogniser that must wait for another to fail (requireGestureRecognizerToFail, or the
//    delegates' shouldRequireFailureOf / shouldBeRequiredToFailBy) is held until that one fails
//    (then it recognises) or recognises (then it fails);
//  - once one recognises, the others still possible fail, unless a delegate lets the two
//    recognise simultaneously (those that wait for it to fail fail in any case); a recogniser that cancels
//    touches in its view then takes the touches from the views (they hear touchesCancelled).
// Timers (the long press's minimum duration, the wait for a further tap) run on the clock.

#include <functional>
#include <memory>
#include <vector>

#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyValueObserving.h"
#include "platform/ui/Touch.h"

namespace plat {

class GestureRecognizer;
class View;
class Window;

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }
  virtual bool shouldRecognizeSimultaneously(GestureRecognizer& /*recognizer*/,
                                             GestureRecognizer& /*other*/) {
    return false;
  }
  virtual bool shouldReceiveTouch(GestureRecognizer& /*recognizer*/, const Touch& /*touch*/) { return true; }
  virtual bool shouldRequireFailureOf(GestureRecognizer& /*recognizer*/, GestureRecognizer& /*other*/) {
    return false;
  }
  virtual bool shouldBeRequiredToFailBy(GestureRecognizer& /*recognizer*/, GestureRecognizer& /*other*/) {
    return false;
  }
};

class GestureRecognizer : public KeyValueObject {
 public:
  enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
  static constexpr State Recognized = State::Ended;
  using Action = std::function<void(GestureRecognizer&)>;

  GestureRecognizer() = default;
  explicit GestureRecognizer(Action action) { addTarget(std::move(action)); }
  ~GestureRecognizer() override;
  std::string className() const override { return "GestureRecognizer"; }
  // Observable key "state" (the State as a number).
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  void addTarget(Action action) { actions_.push_back(std::move(action)); }
  // Calls `owner->method(recognizer)` (or `owner->method()`) while the owner lives.
  template <class T, class M>
  void addTarget(const std::shared_ptr<T>& owner, M method) {
    std::weak_ptr<T> weakOwner = owner;
    addTarget([weakOwner, method](GestureRecognizer& g) {
      if (auto o = weakOwner.lock()) {
        if constexpr (std::is_invocable_v<M, T&, GestureRecognizer&>) {
          ((*o).*method)(g);
        } else {
          ((*o).*method)();
        }
      }
    });
  }
  void removeAllTargets() { actions_.clear(); }

  State state() const { return state_; }
  virtual bool isContinuous() const { return false; }
  bool isEnabled() const { return enabled_; }
  // Disabling a recogniser that is under way cancels it.
  void setEnabled(bool enabled);
  std::shared_ptr<View> view() const;
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  // This recogniser recognises only once `other` has failed (held weakly).
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool on) { cancelsTouchesInView_ = on; }
  bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
  void setDelaysTouchesBegan(bool on) { delaysTouchesBegan_ = on; }

  // The centroid of the touches (the last ones once they ended), in `view`'s coordinates.
  Point locationInView(const View* view) const;
  Point locationOfTouch(std::size_t index, const View* view) const;
  std::size_t numberOfTouches() const { return touches_.size(); }

  // Subclasses: read the touches and set the state.
  virtual void touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {}
  virtual void touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) {}
  virtual void touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {}
  virtual void touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
    setState(State::Cancelled);
  }
  // Back to possible after a sequence: subclasses clear their own state.
  virtual void reset() {}

 protected:
  void setState(State state);
  const TouchSet& activeTouches() const { return touches_; }

 private:
  friend class View;
  friend class Window;
  void setView(View* view) { view_ = view; }
  Window* window() const;
  // The window hands touches over.
  void deliver(TouchPhase phase, const TouchSet& touches, const Event& event);
  bool canReceive() const;
  bool isTracking() const { return tracking_; }
  bool isWaiting() const { return pendingState_ != State::Possible; }
  bool isActive() const;
  bool simultaneousWith(GestureRecognizer& other);
  bool mustWaitFor(GestureRecognizer& other);
  // Whether a recogniser this must wait for is still possible; `fail` is set when one of them
  // recognised.
  bool waitingOnOthers(bool* fail);
  void begin(State state);
  // Every change of state_ goes through here, so observers of "state" hear it.
  void changeState(State state);
  void resolve();
  void forceFail();
  void fire();
  void resetIfIdle();

  View* view_ = nullptr;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::vector<Action> actions_;
  std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
  TouchSet touches_;
  Point lastLocation_;
  State state_ = State::Possible;
  State pendingState_ = State::Possible;
  bool enabled_ = true;
  bool tracking_ = false;
  bool cancelsTouchesInView_ = true;
  bool delaysTouchesBegan_ = false;
};

using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

// Taps: recognised when `numberOfTapsRequired` taps of `numberOfTouchesRequired` fingers end,
// each within kMaximumTapInterval of the last and kAllowableMovement of where it began.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kMaximumTapInterval = 0.35;  // seconds between taps
  static constexpr double kAllowableMovement = 10;     // points a finger may move
  static constexpr double kMaximumTapDistance = 45;    // points between the taps of one gesture

  using GestureRecognizer::GestureRecognizer;
  std::string className() const override { return "TapGestureRecognizer"; }
  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int n) { tapsRequired_ = n < 1 ? 1 : n; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  int tapsRequired_ = 1;
  int touchesRequired_ = 1;
  int taps_ = 0;
  int down_ = 0;
  int mostDown_ = 0;
  Point firstTap_;
  Point tapStart_;
  TimerHandle timer_;
};

// A press held for `minimumPressDuration` seconds (on the clock) without moving more than
// `allowableMovement` points: began then, changed on moves, ended when lifted. Lifted earlier it
// fails.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::string className() const override { return "LongPressGestureRecognizer"; }
  bool isContinuous() const override { return true; }
  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
  double allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(double points) { allowableMovement_ = points; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  double minimumPressDuration_ = 0.5;
  double allowableMovement_ = 10;
  int touchesRequired_ = 1;
  Point start_;
  TimerHandle timer_;
};

// A drag: begins once the fingers moved kHysteresis points; the translation is measured from
// where the fingers first came down (setTranslation moves that base), the velocity from the last
// two moves over the clock's time between them.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kHysteresis = 10;

  using GestureRecognizer::GestureRecognizer;
  std::string className() const override { return "PanGestureRecognizer"; }
  bool isContinuous() const override { return true; }
  int minimumNumberOfTouches() const { return minTouches_; }
  void setMinimumNumberOfTouches(int n) { minTouches_ = n; }
  int maximumNumberOfTouches() const { return maxTouches_; }
  void setMaximumNumberOfTouches(int n) { maxTouches_ = n; }

  Point translationInView(const View* view) const;
  void setTranslation(Point translation, const View* view);
  // Points per second.
  Point velocityInView(const View* view) const;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void reset() override;

 protected:
  // Whether the pan may start where the touch began (edge pans narrow this).
  virtual bool acceptsStart(const Touch& /*touch*/) const { return true; }
  // Whether the pan begins once the finger has moved this far (window points); false fails it,
  // leaving the touch to other recognisers.
  virtual bool acceptsMovement(Point /*translation*/) const { return true; }

 private:
  Point centroid() const;
  int minTouches_ = 1;
  int maxTouches_ = 1 << 30;
  Point start_;  // window coordinates
  Point last_;
  Point previous_;
  Duration lastTime_{};
  Duration previousTime_{};
};

enum RectEdge : unsigned {
  kRectEdgeNone = 0,
  kRectEdgeTop = 1,
  kRectEdgeLeft = 2,
  kRectEdgeBottom = 4,
  kRectEdgeRight = 8,
  kRectEdgeAll = 15
};

// A pan that starts within kEdgeWidth points of one of `edges` of the window.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
 public:
  static constexpr double kEdgeWidth = 20;
  using PanGestureRecognizer::PanGestureRecognizer;
  std::string className() const override { return "ScreenEdgePanGestureRecognizer"; }
  unsigned edges() const { return edges_; }
  void setEdges(unsigned edges) { edges_ = edges; }

 protected:
  bool acceptsStart(const Touch& touch) const override;
  // Only a drag away from its edge: one along the edge is left to the views (a list scrolls).
  bool acceptsMovement(Point translation) const override;

 private:
  unsigned edges_ = kRectEdgeNone;
};

enum SwipeDirection : unsigned { kSwipeRight = 1, kSwipeLeft = 2, kSwipeUp = 4, kSwipeDown = 8 };

// A quick stroke of at least kMinimumDistance points mostly along one of `direction`.
class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kMinimumDistance = 50;
  using GestureRecognizer::GestureRecognizer;
  std::string className() const override { return "SwipeGestureRecognizer"; }
  unsigned direction() const { return direction_; }
  void setDirection(unsigned direction) { direction_ = direction; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int n) { touchesRequired_ = n < 1 ? 1 : n; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

 private:
  unsigned direction_ = kSwipeRight;
  int touchesRequired_ = 1;
  Point start_;
};

// Two fingers: the scale is their distance over the distance they started at; begins once it
// differs from 1 by kThreshold.
class PinchGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kThreshold = 0.05;
  using GestureRecognizer::GestureRecognizer;
  std::string className() const override { return "PinchGestureRecognizer"; }
  bool isContinuous() const override { return true; }
  double scale() const { return scale_; }
  void setScale(double scale);
  double velocity() const { return velocity_; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  double distance() const;
  double startDistance_ = 0;
  double base_ = 1;
  double scale_ = 1;
  double velocity_ = 0;
  Duration lastTime_{};
};

// Two fingers turning: the rotation in radians since they came down; begins past kThreshold.
class RotationGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kThreshold = 0.05;
  using GestureRecognizer::GestureRecognizer;
  std::string className() const override { return "RotationGestureRecognizer"; }
  bool isContinuous() const override { return true; }
  double rotation() const { return rotation_; }
  void setRotation(double radians);
  double velocity() const { return velocity_; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  double angle() const;
  double startAngle_ = 0;
  double base_ = 0;
  double rotation_ = 0;
  double velocity_ = 0;
  Duration lastTime_{};
};

}  // namespace plat
