/*
 * Lets a supplied view float over a parent: it follows a one-finger drag, slides to the nearer
 * side when released, and is moved half off the right edge by a repeating timer while the style is
 * 1. showButtonView attaches the drag handler, and the timer acts on whatever view is current.
 * Callbacks hold weak pointers, so neither the timer nor a gesture keeps the button alive.
 */
#include "components/main/SuspendButton.h"

#include <chrono>

#include "platform/ui/Screen.h"

namespace {

// Where the current drag began, in the view's own coordinates; one drag at a time.
plat::Point dragStart;

}  // namespace

SuspendButton::~SuspendButton() {
  invalidateTimer();
}

void SuspendButton::setHidden(bool hidden) {
  // Remembered even without a view. While it is set, appear and disappear do nothing, so they
  // cannot bring back a button that was hidden here.
  hidden_ = hidden;
  if (view_) {
    view_->setHidden(hidden);
    view_->setNeedsDisplay();
  }
}

void SuspendButton::setSuspendButtonMoveToEdgeStyle(long style) {
  if (style == style_) return;
  style_ = style;
  // The old timer is stopped for any change of style; only style 1 starts a new one.
  invalidateTimer();
  if (style_ == 1) timerNoInteractive();
}

std::shared_ptr<plat::Timer> SuspendButton::timerNoInteractive() {
  // Creates the timer on the first call and returns the same one until invalidateTimer clears it,
  // so there is never a second timer ticking alongside.
  if (!timer_) {
    std::weak_ptr<SuspendButton> weak = weak_from_this();
    // The interval is cut to whole seconds by the cast, and `true` makes the timer repeat.
    timer_ = plat::Timer::scheduledTimer(std::chrono::seconds(static_cast<int>(kTuckInterval)), true,
                                         [weak](plat::Timer&) {
                                           if (auto self = weak.lock()) self->moveToEdge();
                                         });
  }
  return timer_;
}

void SuspendButton::invalidateTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void SuspendButton::showButtonView(const plat::ViewPtr& view, const plat::ViewPtr& superView) {
  // The previous view is taken off its parent only when a different one replaces it. Passing null
  // removes the view and leaves none.
  if (view_ && view_ != view) view_->removeFromSuperview();
  view_ = view;
  if (!view_) return;
  pan_ = std::make_shared<plat::PanGestureRecognizer>();
  pan_->setMinimumNumberOfTouches(1);
  pan_->setMaximumNumberOfTouches(1);
  std::weak_ptr<SuspendButton> weak = weak_from_this();
  pan_->addTarget([weak](plat::GestureRecognizer& g) {
    if (auto self = weak.lock()) self->handlePanGesture(g);
  });
  view_->addGestureRecognizer(pan_);
  if (superView) superView->addSubview(view_);
}

void SuspendButton::moveToEdge() {
  if (!view_) return;
  std::weak_ptr<plat::View> weak = view_;
  // The centre, not the edge, goes to the screen width: on a screen 375 wide, a view 60 wide ends
  // up spanning 345 to 405, with its left half visible. The height on screen is unchanged.
  const double x = plat::Screen::main().bounds().size.width;
  plat::View::animate(0.3, [weak, x] {
    if (auto v = weak.lock()) v->setCenter({x, v->center().y});
  });
}

void SuspendButton::appear() {
  if (hidden_ || !view_) return;
  view_->setHidden(false);
  view_->setNeedsDisplay();
}

void SuspendButton::disappear() {
  if (hidden_ || !view_) return;
  view_->setHidden(true);
  view_->setNeedsDisplay();
}

void SuspendButton::clearButtonView() {
  if (view_) view_->removeFromSuperview();
  invalidateTimer();
}

void SuspendButton::handlePanGesture(plat::GestureRecognizer& recognizer) {
  auto view = recognizer.view();
  if (!view) return;
  const auto frame = plat::Screen::main().bounds();
  switch (recognizer.state()) {
    case plat::GestureRecognizer::State::Began:
      dragStart = recognizer.locationInView(view.get());
      break;
    case plat::GestureRecognizer::State::Changed: {
      const auto l = recognizer.locationInView(view.get());
      const auto c = view->center();
      // Both points are in the view's own coordinates, so their difference is how far the view
      // lags behind the finger. Start (10, 10), now (15, 12) and centre (100, 200) give (105,
      // 202); once moved there, the finger is back at (10, 10) in the view.
      const plat::Point candidate{l.x - dragStart.x + c.x, l.y - dragStart.y + c.y};
      const auto size = view->frame().size;
      // Half the size is kept clear on every side so that the whole view stays on screen: 60 wide
      // on a screen of 375 starting at 0 allows a centre x between 30 and 345, both excluded.
      // Breaking one limit rejects the whole step, in both directions.
      const bool inside = candidate.y > size.height / 2 + kTopMargin && candidate.x > size.width / 2 &&
                          candidate.y < frame.origin.y + frame.size.height - size.height / 2 &&
                          candidate.x < frame.origin.x + frame.size.width - size.width / 2;
      if (inside) view->setCenter(candidate);
      break;
    }
    case plat::GestureRecognizer::State::Ended:
    // A cancelled drag settles like a finished one, so an interruption does not leave the view in
    // the middle of the screen.
    case plat::GestureRecognizer::State::Cancelled: {
      std::weak_ptr<plat::View> weak = view;
      const double width = frame.size.width;
      plat::View::animate(0.3, [weak, width] {
        auto v = weak.lock();
        if (!v) return;
        auto f = v->frame();
        // The side is chosen by the centre. On a width of 375 the middle is 187.5: a centre at 100
        // goes left to kEdgeMargin, while one at 250 with a view 60 wide goes to 315 minus
        // kEdgeMargin.
        f.origin.x = v->center().x < width / 2 ? kEdgeMargin : width - f.size.width - kEdgeMargin;
        v->setFrame(f);
      });
      break;
    }
    default:
      break;
  }
}
