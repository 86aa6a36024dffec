/*
 * Turns each gesture into touches stamped with the current clock and hands them to the window's
 * own delivery. A typical gesture lays the window out, asks tapPoint() for a reachable point,
 * sends Began, advances the run loop between moves, sends Ended and settles. tapPoint() supplies
 * the reason that fail() stores when a view cannot be reached. The window is shared by the whole
 * driver, while finger_ lives across calls only for press(), hold(), moveFinger() and lift().
 * ScreenTest wraps this in a reset of the shared UI state before and after a test.
 */
#include "support/ui/UIDriver.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/preview/PreviewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIHooks.h"
#include "support/RunMainUntil.h"

using namespace plat;

void resetUIState() {
  Window::resetAll();
  ApplicationDelegate::setCurrent({});
  Keyboard::reset();
  AnimationCenter::reset();
  UIHooks::reset();
  Application::resetShared();
  Device::reset();
  Screen::reset();
  NotificationCenter::resetDefaultCenter();
  LocalizedStrings::clearCache();
  Pasteboard::reset();
  MenuController::reset();
  ComposeViewController::reset();
  DocumentInteractionController::reset();
  View::setAnimationsEnabled(true);
}

namespace {
// Time between two deliveries of a gesture. It sets the speed a recogniser sees: 100 points in 10
// steps take 160 ms, which is 625 points a second.
constexpr auto kStep = std::chrono::milliseconds(16);
}

UIDriver::UIDriver(std::shared_ptr<Window> window) : window_(std::move(window)) {}

void UIDriver::showRoot(ViewControllerPtr controller) {
  window_->setRootViewController(std::move(controller));
  if (window_->isHidden()) window_->makeKeyAndVisible();
  settle();
}

std::shared_ptr<NavigationController> UIDriver::showInNavigation(ViewControllerPtr root) {
  auto nav = std::make_shared<NavigationController>(std::move(root));
  showRoot(nav);
  return nav;
}

// Layout can queue new work, so the queue is drained on both sides of it. Work run by the second
// drain may ask for layout again; that is why the gestures lay the window out before they look for
// their point.
void UIDriver::settle() {
  RunLoop::runUntilIdle();
  window_->layoutPass();
  RunLoop::runUntilIdle();
}

// Settles anew on each check, since a background result may arrive on the main queue after an
// earlier settle found it empty.
bool UIDriver::settleQueued() {
  return support::runMainUntil(support::Pump::Settle, [&] {
    settle();
    return support::nothingLeftToRun();
  });
}

bool UIDriver::settleAnimated() {
  return support::runMainUntil(support::Pump::Settle, [&] {
    runAnimations();
    return support::nothingLeftToRun() && AnimationCenter::shared().pendingCount() == 0;
  });
}

void UIDriver::step() {
  RunLoop::runFor(kStep);
}

// Answers false so that a caller can return its result directly. A later success does not clear
// the reason, so lastFailure() has a meaning only after a call that answered false.
bool UIDriver::fail(std::string why) {
  failure_ = std::move(why);
  return false;
}

// The checks go from the plainest cause to the least plain, so `why` names the first obstacle: no
// view, another window, hidden, no touches, disabled, off screen, covered. It relies on the
// current layout, so callers run layoutPass() first.
std::optional<Point> UIDriver::tapPoint(const ViewPtr& view, std::string* why,
                                        std::optional<Point> at) const {
  auto say = [&](const std::string& s) {
    if (why) *why = s;
    return std::nullopt;
  };
  if (!view) return say("no view");
  if (view->window() != window_.get()) return say(view->description() + " is not in the window");
  if (!view->isVisibleOnScreen()) return say(view->description() + " is hidden");
  // The walk starts at the view itself and goes up through its superviews, because one ancestor
  // that takes no touches blocks everything below it.
  for (const View* v = view.get(); v; v = v->superviewPtr()) {
    if (!v->isUserInteractionEnabled()) return say(v->description() + " takes no touches");
  }
  if (auto* c = dynamic_cast<Control*>(view.get()); c && !c->isEnabled())
    return say(view->description() + " is disabled");
  // Clipping to the window lets a partly visible view be tapped on the part that shows. A view
  // spanning x from -60 to 40 is clipped to 0 to 40, so its default point is at x 20, not at -10.
  const Rect inWindow = view->convertRectTo(view->bounds(), nullptr).intersection(window_->bounds());
  if (inWindow.isNull() || inWindow.isEmpty()) return say(view->description() + " is off screen");
  // A hit on a descendant counts too: a label inside a cell may be the deepest view at the point,
  // and the touch is still on the cell.
  const auto reaches = [&](Point p) {
    const auto hit = window_->hitTest(p);
    return hit && (hit == view || hit->isDescendantOf(view.get()));
  };
  // A finger put at a point of the view (`at`) must reach it there, whatever covers its centre.
  const Point p = at ? view->convertPointTo(*at, nullptr) : inWindow.center();
  if (reaches(p)) return p;
  const auto hit = window_->hitTest(p);
  return say(view->description() + " is covered by " + (hit ? hit->description() : std::string("nothing")));
}

bool UIDriver::canTap(const ViewPtr& view, std::string* why) const {
  window_->layoutPass();
  return tapPoint(view, why).has_value();
}

TouchPtr UIDriver::newTouch(Point at, int taps) {
  return std::make_shared<Touch>(nextTouch_++, at, Clock::current().monotonic(), taps);
}

void UIDriver::touch(TouchPhase phase, const TouchSet& touches) {
  window_->sendTouches(phase, touches);
}

// Needs a target in `to` for each touch, at the same index. All the touches are moved before the
// single delivery, so a two-finger recogniser never sees one finger moved and the other still in
// its old place.
void UIDriver::moveAll(const TouchSet& touches, const std::vector<Point>& to) {
  for (std::size_t i = 0; i < touches.size(); ++i)
    touches[i]->moveTo(to[i], Clock::current().monotonic(), TouchPhase::Moved);
  touch(TouchPhase::Moved, touches);
}

// The point is found once and used for every tap, even if the first tap changes the layout. Each
// tap is a new touch carrying its count: for two taps, Began and Ended with count 1, a 16 ms step,
// then Began and Ended with count 2.
bool UIDriver::tap(const ViewPtr& view, int taps) {
  window_->layoutPass();
  std::string why;
  auto p = tapPoint(view, &why);
  if (!p) return fail(why);
  for (int i = 1; i <= taps; ++i) {
    auto t = newTouch(*p, i);
    touch(TouchPhase::Began, {t});
    t->moveTo(*p, Clock::current().monotonic(), TouchPhase::Ended);
    touch(TouchPhase::Ended, {t});
    if (i < taps) step();
  }
  settle();
  return true;
}

bool UIDriver::tap(const BarButtonItemPtr& item) {
  if (!item) return fail("no bar button item");
  window_->layoutPass();
  return tap(item->barView());
}

bool UIDriver::longPress(const ViewPtr& view, double seconds) {
  window_->layoutPass();
  std::string why;
  auto p = tapPoint(view, &why);
  if (!p) return fail(why);
  auto t = newTouch(*p);
  touch(TouchPhase::Began, {t});
  // The clock runs while the finger is down, so a recogniser's timer can fire before Ended is
  // sent.
  RunLoop::runFor(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
  t->moveTo(*p, Clock::current().monotonic(), TouchPhase::Ended);
  touch(TouchPhase::Ended, {t});
  settle();
  return true;
}

bool UIDriver::press(const ViewPtr& view, std::optional<Point> at) {
  // The old finger is lifted before the layout and the reach check, as its lift can change what is
  // on screen. It stays lifted even when the new press then fails.
  if (finger_) lift();
  window_->layoutPass();
  std::string why;
  const auto p = tapPoint(view, &why, at);
  if (!p) return fail(why);
  finger_ = newTouch(*p);
  touch(TouchPhase::Began, {finger_});
  return true;
}

void UIDriver::hold(double seconds) {
  RunLoop::runFor(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
}

void UIDriver::moveFinger(Point windowPoint) {
  if (!finger_) return;
  // Time passes before the move, so the move is stamped later than the touch before it.
  step();
  moveAll({finger_}, {windowPoint});
}

Point UIDriver::fingerLocation() const {
  return finger_ ? finger_->windowLocation() : Point{};
}

void UIDriver::lift() {
  if (!finger_) return;
  // finger_ is emptied before Ended is delivered, so a handler that runs during the delivery
  // already finds no finger held.
  auto t = std::exchange(finger_, nullptr);
  t->moveTo(t->windowLocation(), Clock::current().monotonic(), TouchPhase::Ended);
  touch(TouchPhase::Ended, {t});
  settle();
}

bool UIDriver::pan(const ViewPtr& view, Point translation, int steps, std::optional<Point> from) {
  window_->layoutPass();
  std::string why;
  auto p = tapPoint(view, &why);
  if (!p) return fail(why);
  if (from) p = view->convertPointTo(*from, nullptr);
  // At least one move is made, which also keeps the division below from dividing by zero.
  steps = std::max(1, steps);
  auto t = newTouch(*p);
  touch(TouchPhase::Began, {t});
  for (int i = 1; i <= steps; ++i) {
    step();
    // Each place is worked out from the start, not added to the last one, so rounding does not
    // build up and the last move lands on the full translation. With x 100 and 4 steps the finger
    // goes to 25, 50, 75 and 100.
    const double f = static_cast<double>(i) / steps;
    moveAll({t}, {{p->x + translation.x * f, p->y + translation.y * f}});
  }
  // No step comes between the last move and the lift, so the finger does not rest before it ends.
  t->moveTo(t->windowLocation(), Clock::current().monotonic(), TouchPhase::Ended);
  touch(TouchPhase::Ended, {t});
  settle();
  return true;
}

// Directions are bits and may be joined: right with up gives (120, -120). Of two opposite ones the
// later test wins, so right with left goes left. The 120 points are covered in 4 moves of 30.
bool UIDriver::swipe(const ViewPtr& view, unsigned direction) {
  Point d;
  if (direction & kSwipeRight) d.x = 120;
  if (direction & kSwipeLeft) d.x = -120;
  if (direction & kSwipeUp) d.y = -120;
  if (direction & kSwipeDown) d.y = 120;
  return pan(view, d, 4);
}

bool UIDriver::pinch(const ViewPtr& view, double scale) {
  window_->layoutPass();
  std::string why;
  auto p = tapPoint(view, &why);
  if (!p) return fail(why);
  const double r0 = 40;
  auto a = newTouch({p->x - r0, p->y});
  auto b = newTouch({p->x + r0, p->y});
  touch(TouchPhase::Began, {a, b});
  const int steps = 10;
  for (int i = 1; i <= steps; ++i) {
    step();
    // The distance between the fingers grows evenly from 80 points to 80 times `scale`. For a
    // scale of 2 the radius is 60 at step 5 and 80 at step 10, so the final distance is twice the
    // first.
    const double r = r0 * (1 + (scale - 1) * i / steps);
    moveAll({a, b}, {{p->x - r, p->y}, {p->x + r, p->y}});
  }
  a->moveTo(a->windowLocation(), Clock::current().monotonic(), TouchPhase::Ended);
  b->moveTo(b->windowLocation(), Clock::current().monotonic(), TouchPhase::Ended);
  touch(TouchPhase::Ended, {a, b});
  settle();
  return true;
}

bool UIDriver::rotate(const ViewPtr& view, double radians) {
  window_->layoutPass();
  std::string why;
  auto p = tapPoint(view, &why);
  if (!p) return fail(why);
  const double r = 40;
  auto a = newTouch({p->x - r, p->y});
  auto b = newTouch({p->x + r, p->y});
  touch(TouchPhase::Began, {a, b});
  const int steps = 10;
  for (int i = 1; i <= steps; ++i) {
    step();
    // The fingers stay opposite each other on a circle of radius 40, so their distance does not
    // change and no pinch is mixed in. As y grows downwards, a positive angle turns clockwise: at
    // a quarter turn the right finger is below the centre.
    const double ang = radians * i / steps;
    moveAll({a, b}, {{p->x - r * std::cos(ang), p->y - r * std::sin(ang)},
                     {p->x + r * std::cos(ang), p->y + r * std::sin(ang)}});
  }
  a->moveTo(a->windowLocation(), Clock::current().monotonic(), TouchPhase::Ended);
  b->moveTo(b->windowLocation(), Clock::current().monotonic(), TouchPhase::Ended);
  touch(TouchPhase::Ended, {a, b});
  settle();
  return true;
}

bool UIDriver::edgePan(Point translation, int steps) {
  steps = std::max(1, steps);
  window_->layoutPass();
  // Starts 2 points inside the left edge at mid-height. No view is named, so there is no reach
  // check, and the call answers true whatever reacts to the touches.
  const Point start{2, window_->bounds().midY()};
  auto t = newTouch(start);
  touch(TouchPhase::Began, {t});
  for (int i = 1; i <= steps; ++i) {
    step();
    moveAll({t}, {{start.x + translation.x * i / steps, start.y + translation.y * i / steps}});
  }
  t->moveTo(t->windowLocation(), Clock::current().monotonic(), TouchPhase::Ended);
  touch(TouchPhase::Ended, {t});
  settle();
  return true;
}

bool UIDriver::selectRow(const std::shared_ptr<TableView>& table, long section, long row) {
  if (!table) return fail("no table");
  window_->layoutPass();
  if (table->rectForRow({section, row}).isNull()) {
    return fail("the table has no row " + std::to_string(row) + " in section " + std::to_string(section));
  }
  // The scroll is not animated, so the row is in its final place at once, and the layout after it
  // lets the table place its cells before one is asked for.
  table->scrollToRow({section, row}, TableView::ScrollPosition::None, false);
  window_->layoutPass();
  auto cell = table->cellForRow({section, row});
  if (!cell)
    return fail("row " + std::to_string(row) + " of section " + std::to_string(section) + " has no cell");
  return tap(cell);
}

bool UIDriver::type(const std::shared_ptr<TextInput>& input, const std::string& text) {
  auto responder = std::dynamic_pointer_cast<Responder>(input);
  if (!input || !responder) return fail("no text input");
  if (!responder->isFirstResponder() && !responder->becomeFirstResponder()) {
    return fail("the text input did not become first responder");
  }
  const std::u16string units = text::toUTF16(text);
  for (std::size_t i = 0; i < units.size(); ++i) {
    // A surrogate pair is inserted as one character, since half of it is not valid text: U+1F600
    // is the units D83D DE00 and goes in with one call. A base letter and a combining accent still
    // go in as two.
    std::size_t n = (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size()) ? 2 : 1;
    input->insertText(text::fromUTF16(units.substr(i, n)));
    i += n - 1;
  }
  settle();
  return true;
}

// Buttons are listed in the order that pressAlertButton(index) counts them. Both must choose the
// alert in the same way, or an index found here would press a button of another alert.
std::optional<UIDriver::AlertInfo> UIDriver::currentAlert() const {
  if (auto ac = std::dynamic_pointer_cast<AlertController>(window_->topViewController())) {
    AlertInfo info{ac->title(), ac->message(), {}};
    for (const auto& a : ac->actions())
      info.buttons.push_back(a.title);
    return info;
  }
  if (!window_->shownAlerts().empty()) {
    const auto& a = window_->shownAlerts().back();
    AlertInfo info{a->title(), a->message(), {}};
    for (std::size_t i = 0; i < a->numberOfButtons(); ++i)
      info.buttons.push_back(a->buttonTitleAtIndex(static_cast<long>(i)));
    return info;
  }
  return std::nullopt;
}

bool UIDriver::pressAlertButton(std::size_t index) {
  bool ok = false;
  if (auto ac = std::dynamic_pointer_cast<AlertController>(window_->topViewController())) {
    ok = ac->pressAction(index);
  } else if (!window_->shownAlerts().empty()) {
    auto a = window_->shownAlerts().back();
    ok = a->pressButton(static_cast<long>(index));
  } else {
    return fail("no alert is shown");
  }
  settle();
  return ok ? true : fail("the alert has no enabled button " + std::to_string(index));
}

bool UIDriver::pressAlertButton(const std::string& title) {
  auto info = currentAlert();
  if (!info) return fail("no alert is shown");
  // With equal titles the first button is pressed. A disabled button is found here as well, and
  // the failure then comes from the press by index.
  for (std::size_t i = 0; i < info->buttons.size(); ++i) {
    if (info->buttons[i] == title) return pressAlertButton(i);
  }
  return fail("the alert has no button \"" + title + "\"");
}

void UIDriver::runAnimations() {
  auto& center = AnimationCenter::shared();
  // A finished animation may start another, hence the rounds. Their limit keeps an endless chain
  // from hanging the test; animations may then still be pending, which settleAnimated() checks
  // for.
  for (int round = 0; round < 100 && center.pendingCount() > 0; ++round) {
    const Duration left = center.remaining();
    if (left > Duration::zero()) {
      RunLoop::runFor(left);
    } else {
      RunLoop::runUntilIdle();
      // With no time left to run but animations still pending, advancing the clock would not help,
      // so the work that is already due is run instead.
      if (auto* manual = dynamic_cast<ManualClock*>(&Clock::current())) manual->settle();
    }
  }
  settle();
}

namespace {

void describeControllers(std::ostream& os, const ViewControllerPtr& c, int depth) {
  if (!c) return;
  os << std::string(static_cast<std::size_t>(depth) * 2, ' ') << c->description();
  if (auto nav = std::dynamic_pointer_cast<NavigationController>(c)) {
    os << " stack:\n";
    for (const auto& child : nav->viewControllers())
      describeControllers(os, child, depth + 1);
  } else if (auto tab = std::dynamic_pointer_cast<TabBarController>(c)) {
    os << " selected " << tab->selectedIndex() << ":\n";
    for (const auto& child : tab->viewControllers())
      describeControllers(os, child, depth + 1);
  } else {
    os << "\n";
    for (const auto& child : c->childViewControllers())
      describeControllers(os, child, depth + 1);
  }
  // Printed only under the controller it names as its presenter, so a presentation that another
  // controller also reports is not listed twice.
  if (auto p = c->presentedViewController(); p && p->presentingViewController() == c) {
    os << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "presents:\n";
    describeControllers(os, p, depth + 1);
  }
}

void describeViews(std::ostream& os, const View& v, int depth) {
  // Leaves out the whole subtree, since nothing below a hidden or fully transparent view can be
  // seen.
  if (v.isHidden() || v.alpha() < 0.01) return;
  os << std::string(static_cast<std::size_t>(depth) * 2, ' ') << v.description() << "\n";
  for (const auto& s : v.subviews())
    describeViews(os, *s, depth + 1);
}

}  // namespace

std::string UIDriver::describe() const {
  window_->layoutPass();
  std::ostringstream os;
  os << "controllers:\n";
  describeControllers(os, window_->rootViewController(), 1);
  for (const auto& a : window_->shownAlerts())
    os << "  alert \"" << a->title() << "\"\n";
  os << "views:\n";
  describeViews(os, *window_, 1);
  return os.str();
}

// The comma runs the reset before the window is made, so the new window is not caught by
// Window::resetAll(). The members are built in declared order, so the manual clock is already in
// place by then.
ScreenTest::ScreenTest() : window((resetUIState(), std::make_shared<Window>())), ui(window) {
  window->makeKeyAndVisible();
}

ScreenTest::~ScreenTest() {
  // The controllers are let go while the shared UI state they may use in their teardown still
  // stands; only then is it reset.
  window->setRootViewController(nullptr);
  resetUIState();
}
