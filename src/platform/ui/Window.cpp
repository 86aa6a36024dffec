/*
 * Keeps a shared list of windows, shows a root controller, and routes focus, layout and touches
 * for the views inside. When a touch begins, its hit view is fixed and the recognisers on the way
 * up from that view join an arena. Each touch event then goes to the arena first and to the views
 * second, and a recogniser that succeeds calls back to fail its rivals and take touches away from
 * the views. Layout requests are gathered into one queued pass, and nested focus changes into one
 * keyboard update.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewController.h"

namespace plat {

namespace {
// Weak entries, so being listed does not keep a window alive; readers must expect expired ones.
std::vector<std::weak_ptr<Window>>& registry() {
  static std::vector<std::weak_ptr<Window>> windows;
  return windows;
}
std::weak_ptr<Window>& keySlot() {
  static std::weak_ptr<Window> key;
  return key;
}
}  // namespace

Window::Window(Rect frame) : View(frame) {
  // Starting hidden makes the first setVisible(true) a real change, which gives the root
  // controller its appearance callbacks.
  setHidden(true);
}

// Alerts are shared and may outlive the window, so their raw back pointers are cleared.
Window::~Window() {
  for (auto& a : alerts_)
    a->window_ = nullptr;
}

void Window::registerWindow() {
  // The window must already be owned by a shared_ptr, or shared_from_this throws; this cannot run
  // from the constructor.
  auto self = std::static_pointer_cast<Window>(shared_from_this());
  auto& list = registry();
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
  for (const auto& w : list) {
    if (w.lock() == self) return;
  }
  list.push_back(self);
}

void Window::makeKeyWindow() {
  registerWindow();
  keySlot() = std::static_pointer_cast<Window>(shared_from_this());
}

void Window::makeKeyAndVisible() {
  makeKeyWindow();
  setVisible(true);
}

bool Window::isKeyWindow() const {
  return keySlot().lock().get() == this;
}

std::shared_ptr<Window> Window::keyWindow() {
  return keySlot().lock();
}

std::vector<std::shared_ptr<Window>> Window::windows() {
  std::vector<std::shared_ptr<Window>> out;
  for (const auto& w : registry()) {
    if (auto s = w.lock()) out.push_back(s);
  }
  return out;
}

void Window::resetAll() {
  registry().clear();
  keySlot().reset();
}

void Window::setVisible(bool visible) {
  // Registering comes before the no-change test, so a window that is already visible is listed
  // again after resetAll.
  if (visible) registerWindow();
  if (visible == !isHidden()) return;
  setHidden(!visible);
  if (root_) {
    root_->beginAppearanceTransition(visible, false);
    root_->endAppearanceTransition();
  }
  if (visible) layoutPass();
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  auto keep = weak_from_this().lock();
  const bool visible = !isHidden();
  if (auto old = root_) {
    // A presented view sits directly in the window, not inside the old root's view, so removing
    // the root's view alone would leave it on screen.
    if (old->presentedViewController()) old->dismissViewController(false);
    if (visible) old->beginAppearanceTransition(false, false);
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    // Cleared before the end call, so viewDidDisappear no longer finds the old controller as the
    // window's root.
    root_ = nullptr;
    if (visible) old->endAppearanceTransition();
  }
  root_ = std::move(controller);
  if (root_) {
    auto v = root_->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(kFlexibleSize);
    if (visible) root_->beginAppearanceTransition(true, false);
    // Index 0 puts the root's view behind whatever else the window holds.
    insertSubview(v, 0);
    if (visible) root_->endAppearanceTransition();
  }
  setNeedsLayout();
}

std::shared_ptr<ViewController> Window::topViewController() const {
  auto c = root_;
  while (c && c->presentedViewController())
    c = c->presentedViewController();
  return c;
}

void Window::boundsSizeDidChange(Size oldSize) {
  View::boundsSizeDidChange(oldSize);
}

// ---- first responder and keyboard

Window::ResponderChange::ResponderChange(Window& window)
    : window_(std::static_pointer_cast<View>(window.shared_from_this())) {
  // window_ is a strong reference, so the window lasts until the destructor has used it.
  ++static_cast<Window&>(*window_).responderChanges_;
}

Window::ResponderChange::~ResponderChange() {
  auto& w = static_cast<Window&>(*window_);
  // Only the outermost change updates the keyboard. If a callback moves focus again, the count
  // goes 1, 2, 1, 0 and the keyboard hears once, with the final responder.
  if (--w.responderChanges_ == 0) w.updateKeyboard();
}

namespace {
// Shared by all windows, so moving from a text input in one window to one in another also counts
// as a switch.
std::weak_ptr<Responder> lastTextInput;
bool inputSwitched = false;
}  // namespace

void Window::setFirstResponder(std::shared_ptr<Responder> responder) {
  auto old = firstResponder_.lock();
  if (old == responder) return;
  auto keep = weak_from_this().lock();
  ResponderChange change(*this);
  // Stored before the callbacks, so didResignFirstResponder already sees the new responder in
  // place.
  firstResponder_ = responder;
  if (old) old->didResignFirstResponder();
  if (responder) {
    responder->didBecomeFirstResponder();
    if (dynamic_cast<TextInput*>(responder.get())) {
      if (auto last = lastTextInput.lock(); last && last != responder) inputSwitched = true;
      lastTextInput = responder;
    }
  }
}

void Window::updateKeyboard() {
  auto fr = firstResponder_.lock();
  const bool wants = fr && dynamic_cast<TextInput*>(fr.get()) != nullptr;
  const bool switched = inputSwitched;
  inputSwitched = false;
  // Forgetting the last input means that input A, then nothing, then input B is no switch. Inside
  // one outer ResponderChange this line has not run in between, so the same steps do count as one.
  if (!wants) lastTextInput.reset();
  Keyboard::shared().inputChanged(wants, switched);
}

// ---- alerts

void Window::putKeyboardAwayOutside(const std::function<bool(const Responder&)>& owned) {
  const auto responder = firstResponder();
  if (!responder || !dynamic_cast<TextInput*>(responder.get())) return;
  // With no owned function, any focused text input counts as outside.
  if (owned && owned(*responder)) return;
  // A responder that refuses to resign loses focus anyway.
  if (!responder->resignFirstResponder()) setFirstResponder(nullptr);
}

void Window::addAlert(std::shared_ptr<AlertView> alert) {
  alerts_.push_back(std::move(alert));
}

void Window::removeAlert(const AlertView* alert) {
  alerts_.erase(
      std::remove_if(alerts_.begin(), alerts_.end(), [&](const auto& a) { return a.get() == alert; }),
      alerts_.end());
}

// ---- layout

void Window::scheduleLayoutPass() {
  // However many views ask before the queue runs, one pass serves them all.
  if (layoutScheduled_) return;
  // A window being destroyed has no owner left: a view asking for layout then has nothing to do.
  std::weak_ptr<View> weakSelf = std::static_pointer_cast<View>(weak_from_this().lock());
  if (weakSelf.expired()) return;
  layoutScheduled_ = true;
  DispatchQueue::main()->async([weakSelf] {
    if (auto self = std::static_pointer_cast<Window>(weakSelf.lock())) {
      // Cleared before the pass, so a request made during it queues another one.
      self->layoutScheduled_ = false;
      self->layoutPass();
    }
  });
}

void Window::layoutPass() {
  // Layout can mark views again (a size set in layoutSubviews); a few rounds settle it.
  for (int round = 0; round < 8; ++round) {
    layoutIfNeeded();
    bool again = false;
    // Searches the whole tree, window included, and stops at the first view still marked. After
    // eight rounds the pass gives up, so a view that marks itself each time cannot loop forever.
    std::vector<View*> stack{this};
    while (!stack.empty() && !again) {
      View* v = stack.back();
      stack.pop_back();
      if (v->needsLayout()) again = true;
      for (const auto& s : v->subviews())
        stack.push_back(s.get());
    }
    if (!again) break;
  }
  displayIfNeeded();
}

// ---- touches

void Window::sendTouches(TouchPhase phase, const TouchSet& touches) {
  if (touches.empty()) return;
  auto keep = weak_from_this().lock();
  Event event;
  event.timestamp = Clock::current().monotonic();
  if (phase == TouchPhase::Began) {
    // A touch anywhere but on the edit menu's items (which never reach the views) puts it away.
    if (auto& menu = MenuController::sharedMenuController(); menu.isMenuVisible())
      menu.setMenuVisible(false, true);
    // Only the first finger down starts a fresh arena. A second finger joins the existing one, and
    // touches already cancelled stay cancelled until all fingers have lifted.
    if (activeTouches_.empty()) {
      arena_.clear();
      cancelledTouches_.clear();
    }
    for (const auto& t : touches) {
      auto hit = hitTest(t->windowLocation(), &event);
      t->setView(hit, this);
      t->setPhase(TouchPhase::Began);
      activeTouches_.push_back(t);
      // Two fingers on the same view offer the same recognisers, so each is added once.
      for (auto& g : recognizersFor(hit.get(), *t))
        if (std::find(arena_.begin(), arena_.end(), g) == arena_.end()) arena_.push_back(std::move(g));
    }
    // A drag from the screen's edge is the system's (going back) before a list's under the finger:
    // the edge pans hear each move first, and one that begins fails the others.
    std::stable_partition(arena_.begin(), arena_.end(), [](const auto& g) {
      // The stable partition keeps the rest in the order they were offered, from the hit view
      // outwards.
      return dynamic_cast<const ScreenEdgePanGestureRecognizer*>(g.get()) != nullptr;
    });
  } else {
    for (const auto& t : touches)
      t->setPhase(phase);
  }
  // Copied before lifted touches are erased below, so an Ended event still lists them.
  event.allTouches = activeTouches_;
  // Callbacks can change arena_; the copy keeps the loops valid and the recognisers alive.
  const auto arena = arena_;
  for (const auto& g : arena) {
    if (g->canReceive() && g->view()) g->deliver(phase, touches, event);
  }
  // Views come after the recognisers, so a gesture recognised by this very event has already
  // cancelled its touches and the views do not get this phase for them.
  deliverToViews(phase, touches, event);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    for (const auto& t : touches) {
      activeTouches_.erase(std::remove(activeTouches_.begin(), activeTouches_.end(), t),
                           activeTouches_.end());
    }
    // Recognisers that stopped listening (failed, or waiting) still let go of these touches.
    for (const auto& g : arena) {
      auto& mine = g->touches_;
      for (const auto& t : touches)
        mine.erase(std::remove(mine.begin(), mine.end(), t), mine.end());
      g->resetIfIdle();
    }
  }
}

std::vector<std::shared_ptr<GestureRecognizer>> Window::recognizersFor(View* hit, Touch& touch) const {
  std::vector<std::shared_ptr<GestureRecognizer>> offered;
  // A view that handles its own taps shuts out one-finger single-tap recognisers on its ancestors.
  // Its own recognisers, and an ancestor's double tap, are still offered.
  const bool ownTaps = hit && hit->takesSingleTaps();
  for (View* v = hit; v; v = v->superviewPtr()) {
    for (const auto& g : v->gestureRecognizers()) {
      if (!g->isEnabled()) continue;
      if (ownTaps && v != hit) {
        auto* tap = dynamic_cast<TapGestureRecognizer*>(g.get());
        if (tap && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1) continue;
      }
      auto d = g->delegate();
      if (d && !d->shouldReceiveTouch(*g, touch)) continue;
      offered.push_back(g);
    }
  }
  return offered;
}

void Window::deliverToViews(TouchPhase phase, const TouchSet& touches, const Event& event) {
  // Grouping gives a view one call with all its touches: two fingers on A and one on B make two
  // calls, in the order the views were first met. The groups also keep the views alive through the
  // callbacks.
  std::vector<std::pair<ViewPtr, TouchSet>> groups;
  for (const auto& t : touches) {
    if (std::find(cancelledTouches_.begin(), cancelledTouches_.end(), t) != cancelledTouches_.end()) continue;
    auto v = t->view();
    if (!v) continue;
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == v; });
    if (it == groups.end()) {
      groups.push_back({v, {t}});
    } else {
      it->second.push_back(t);
    }
  }
  for (const auto& [v, set] : groups) {
    switch (phase) {
      case TouchPhase::Began:
        v->touchesBegan(set, event);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        v->touchesMoved(set, event);
        break;
      case TouchPhase::Ended:
        v->touchesEnded(set, event);
        break;
      case TouchPhase::Cancelled:
        v->touchesCancelled(set, event);
        break;
    }
  }
}

void Window::gestureRecognized(GestureRecognizer& recognizer) {
  const auto arena = arena_;
  for (const auto& g : arena) {
    if (g.get() == &recognizer) continue;
    // One that waits for this one to fail fails too, even where the two may be simultaneous.
    if (g->state() == GestureRecognizer::State::Possible && g->isTracking() &&
        (!recognizer.simultaneousWith(*g) || g->mustWaitFor(recognizer))) {
      g->forceFail();
    }
  }
  if (!recognizer.cancelsTouchesInView()) return;
  Event event;
  event.timestamp = Clock::current().monotonic();
  event.allTouches = activeTouches_;
  TouchSet taken;
  for (const auto& t : recognizer.activeTouches()) {
    if (std::find(cancelledTouches_.begin(), cancelledTouches_.end(), t) != cancelledTouches_.end()) continue;
    // The list does two jobs: a touch is cancelled for its view only once, and deliverToViews
    // skips it from then on.
    cancelledTouches_.push_back(t);
    taken.push_back(t);
  }
  for (const auto& t : taken) {
    if (auto v = t->view()) v->touchesCancelled({t}, event);
  }
}

void Window::gestureFailed(GestureRecognizer&) {
  // resolve() runs on a copy, since it may lead to changes in waiting_. Entries that are gone or
  // no longer waiting are dropped afterwards; one still waiting for another gesture stays.
  auto waiting = waiting_;
  for (const auto& w : waiting) {
    if (auto g = w.lock()) g->resolve();
  }
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [](const auto& w) {
                                  auto g = w.lock();
                                  return !g || !g->isWaiting();
                                }),
                 waiting_.end());
}

void Window::addWaitingGesture(std::shared_ptr<GestureRecognizer> recognizer) {
  // Each recogniser is listed once, so one failure resolves it once.
  for (const auto& w : waiting_) {
    if (w.lock() == recognizer) return;
  }
  waiting_.push_back(recognizer);
}

}  // namespace plat
