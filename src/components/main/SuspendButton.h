#pragma once
// One floating view over the tab shell: the user drags it with one finger within the screen and
// it snaps to the nearer side when the finger lifts (6 points from the edge); in style 1 it is
// tucked half beyond the right screen edge every 30 seconds. The owner's `hidden` wish gates
// appear and disappear. Main thread only. The screen's application frame is the screen's bounds.

#include <memory>

#include "platform/dispatch/Timer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

class SuspendButton : public std::enable_shared_from_this<SuspendButton> {
 public:
  static constexpr double kTuckInterval = 30;
  static constexpr double kEdgeMargin = 6;
  static constexpr double kTopMargin = 20;

  SuspendButton() = default;
  ~SuspendButton();
  SuspendButton(const SuspendButton&) = delete;
  SuspendButton& operator=(const SuspendButton&) = delete;

  bool hidden() const { return hidden_; }
  // Stores the wish and shows or hides the managed view at once.
  void setHidden(bool hidden);
  long suspendButtonMoveToEdgeStyle() const { return style_; }
  // A new style stops the timer; style 1 starts it again.
  void setSuspendButtonMoveToEdgeStyle(long style);
  const std::shared_ptr<plat::PanGestureRecognizer>& panGestureT() const { return pan_; }
  // The tucking timer, scheduled on first read after a stop.
  std::shared_ptr<plat::Timer> timerNoInteractive();
  bool hasTimer() const { return timer_ != nullptr; }
  void invalidateTimer();
  const plat::ViewPtr& buttonView() const { return view_; }

  // Takes over `view` (the previous one leaves its parent) and adds it to `superView` with a
  // one-finger pan; the view keeps its frame.
  void showButtonView(const plat::ViewPtr& view, const plat::ViewPtr& superView);
  // Tucks the view against the right screen edge (0.3 s).
  void moveToEdge();
  void appear();
  void disappear();
  void clearButtonView();
  void handlePanGesture(plat::GestureRecognizer& recognizer);

 private:
  bool hidden_ = false;
  long style_ = 0;
  std::shared_ptr<plat::PanGestureRecognizer> pan_;
  std::shared_ptr<plat::Timer> timer_;
  plat::ViewPtr view_;
};
