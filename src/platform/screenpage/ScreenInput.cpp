#include "platform/screenpage/ScreenInput.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/app/SystemFacts.h"
#include "platform/base/Text.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/ManualClock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/Reachability.h"
#include "platform/screen/AlertLayout.h"
#include "platform/screen/KeyboardLayout.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/MenuLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

using nlohmann::json;

// Two taps this close in time and place make a double tap.
constexpr double kMultiTapSeconds = 0.35;
constexpr double kMultiTapDistance = 20;

double now() {
  return std::chrono::duration<double>(Clock::current().monotonic()).count();
}

json rectJSON(const Rect& r) {
  return json::array({r.x(), r.y(), r.width(), r.height()});
}

json controllerJSON(const ViewControllerPtr& c) {
  json j{{"class", c->className()}, {"title", c->title()}, {"children", json::array()}};
  std::vector<ViewControllerPtr> children;
  if (auto nav = std::dynamic_pointer_cast<NavigationController>(c)) {
    children = nav->viewControllers();
  } else if (auto tab = std::dynamic_pointer_cast<TabBarController>(c)) {
    children = tab->viewControllers();
    j["selected"] = tab->selectedIndex();
  } else {
    children = c->childViewControllers();
  }
  for (const auto& child : children)
    if (child) j["children"].push_back(controllerJSON(child));
  if (auto p = c->presentedViewController(); p && p->presentingViewController() == c)
    j["presents"] = controllerJSON(p);
  return j;
}

json viewJSON(const View& v) {
  json j{{"class", v.className()}, {"frame", rectJSON(v.convertRectTo(v.bounds(), nullptr))}};
  if (const std::string t = v.displayText(); !t.empty()) j["text"] = t;
  if (!v.accessibilityLabel().empty()) j["label"] = v.accessibilityLabel();
  json children = json::array();
  for (const auto& s : v.subviews())
    if (!s->isHidden() && s->alpha() >= 0.01) children.push_back(viewJSON(*s));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

std::shared_ptr<NavigationController> visibleNavigation(const ViewControllerPtr& c) {
  if (!c) return nullptr;
  if (auto nav = std::dynamic_pointer_cast<NavigationController>(c)) return nav;
  if (auto tab = std::dynamic_pointer_cast<TabBarController>(c))
    return visibleNavigation(tab->selectedViewController());
  for (const auto& child : c->childViewControllers())
    if (auto nav = visibleNavigation(child)) return nav;
  return nullptr;
}

bool pressAlert(Window& window, long index) {
  if (auto ac = std::dynamic_pointer_cast<AlertController>(window.topViewController()))
    return ac->pressAction(static_cast<std::size_t>(index));
  if (!window.shownAlerts().empty()) return window.shownAlerts().back()->pressButton(index);
  return false;
}

}  // namespace

ScreenInput::ScreenInput(ScreenServer::WindowSource source) : source_(std::move(source)) {}

std::shared_ptr<Window> ScreenInput::window() const {
  const auto key = Window::keyWindow();
  if (!source_) return key;
  auto base = source_();
  // A window the app put in front (a floating panel, a sheet of its own) is what the person sees
  // and touches while it shows; the source's window comes back when it goes.
  if (base && key && key != base && !key->isHidden() && key->windowLevel() >= base->windowLevel()) return key;
  return base;
}

ScreenInput::Answer ScreenInput::refuse(int status, const std::string& why) const {
  return {status, json{{"ok", false}, {"error", why}}.dump()};
}

bool ScreenInput::inside(const Window& window, double x, double y) const {
  return std::isfinite(x) && std::isfinite(y) && window.bounds().contains(Point{x, y});
}

void ScreenInput::send(Window& window, TouchPhase phase, Point at) {
  touch_->moveTo(at, Clock::current().monotonic(), phase);
  window.sendTouches(phase, {touch_});
}

ScreenInput::Answer ScreenInput::tap(double x, double y) {
  const auto w = window();
  if (!w) return refuse(503, "no window is shown yet");
  if (!inside(*w, x, y)) return refuse(400, "the point is outside the window");
  if (touch_) return refuse(409, "a touch is already down");
  auto down = touch("began", x, y);
  if (down.status != 200) return down;
  return touch("ended", x, y);
}

ScreenInput::Answer ScreenInput::touch(const std::string& phase, double x, double y) {
  const auto w = window();
  if (!w) return refuse(503, "no window is shown yet");
  const Point at{x, y};
  if (phase == "began") {
    if (!inside(*w, x, y)) return refuse(400, "the point is outside the window");
    if (touch_) {
      // A touch the page never ended (the mouse left the page) is cancelled where it was.
      if (target_ == Target::Views) send(*w, TouchPhase::Cancelled, touch_->windowLocation());
      touch_.reset();
    }
    w->layoutPass();
    // An alert the keyboard does not type into stands above the keyboard, as it is drawn.
    const auto over = AlertLayout::forWindow(*w);
    const bool underAlert = over && !over->typedInto;
    if (const auto keyboard = underAlert ? std::nullopt : KeyboardLayout::forWindow(*w);
        keyboard && keyboard->frame.contains(at)) {
      target_ = Target::Keyboard;
      const auto* k = keyboard->keyAt(at);
      keyText_ = k ? k->text : "";
      keyName_ = k ? k->key : "";
      touch_ = std::make_shared<Touch>(nextTouch_++, at, Clock::current().monotonic());
      return {};
    }
    if (const auto menu = MenuLayout::forWindow(*w)) {
      // The edit menu takes the touches on its items; any other puts it away (the window does).
      if (const auto* item = menu->itemAt(at)) {
        target_ = Target::Menu;
        menuItem_ = static_cast<long>(item->index);
        touch_ = std::make_shared<Touch>(nextTouch_++, at, Clock::current().monotonic());
        return {};
      }
    }
    if (const auto alert = AlertLayout::forWindow(*w)) {
      // An alert takes every touch: only its buttons and fields answer.
      target_ = Target::Alert;
      alertButton_ = alert->buttonAt(at);
      touch_ = std::make_shared<Touch>(nextTouch_++, at, Clock::current().monotonic());
      return {};
    }
    target_ = Target::Views;
    const double t = now();
    const bool again = t - lastTapTime_ < kMultiTapSeconds &&
                       std::hypot(x - lastTapAt_.x, y - lastTapAt_.y) < kMultiTapDistance;
    const int taps = again ? lastTapCount_ + 1 : 1;
    touch_ = std::make_shared<Touch>(nextTouch_++, at, Clock::current().monotonic(), taps);
    w->sendTouches(TouchPhase::Began, {touch_});
    auto hit = w->hitTest(at);
    return {200, json{{"ok", true}, {"hit", hit ? hit->description() : ""}}.dump()};
  }
  if (phase != "moved" && phase != "ended" && phase != "cancelled")
    return refuse(400, "unknown touch phase \"" + phase + "\"");
  if (!touch_) return refuse(409, "no touch is down");
  if (!std::isfinite(x) || !std::isfinite(y)) return refuse(400, "the point is not a number");
  if (target_ == Target::Keyboard) {
    if (phase == "moved") return {};
    touch_.reset();
    if (phase != "ended") return {};
    const auto keyboard = KeyboardLayout::forWindow(*w);
    const auto* k = keyboard ? keyboard->keyAt(at) : nullptr;
    if (!k || k->text != keyText_ || k->key != keyName_) return {};
    return key(k->text, k->key);
  }
  if (target_ == Target::Menu) {
    if (phase == "moved") return {};
    touch_.reset();
    if (phase != "ended") return {};
    const auto menu = MenuLayout::forWindow(*w);
    const auto* item = menu ? menu->itemAt(at) : nullptr;
    if (item && static_cast<long>(item->index) == menuItem_)
      MenuController::sharedMenuController().pickItemAt(item->index);
    return {};
  }
  if (target_ == Target::Alert) {
    if (phase == "ended") {
      const auto alert = AlertLayout::forWindow(*w);
      const long index = alert ? alert->buttonAt(at) : -1;
      touch_.reset();
      if (const auto field = alert ? alert->fieldAt(at) : nullptr) {
        field->becomeFirstResponder();
        return {};
      }
      if (index >= 0 && index == alertButton_ && pressAlert(*w, index)) return {};
    } else if (phase == "cancelled") {
      touch_.reset();
    }
    return {};
  }
  if (phase == "moved") {
    send(*w, TouchPhase::Moved, at);
  } else if (phase == "ended") {
    send(*w, TouchPhase::Ended, at);
    lastTapAt_ = at;
    lastTapTime_ = now();
    lastTapCount_ = touch_->tapCount();
    touch_.reset();
  } else {
    send(*w, TouchPhase::Cancelled, at);
    touch_.reset();
  }
  return {};
}

ScreenInput::Answer ScreenInput::scroll(double x, double y, double dx, double dy) {
  const auto w = window();
  if (!w) return refuse(503, "no window is shown yet");
  if (!inside(*w, x, y)) return refuse(400, "the point is outside the window");
  if (!std::isfinite(dx) || !std::isfinite(dy)) return refuse(400, "the distance is not a number");
  w->layoutPass();
  for (auto v = w->hitTest({x, y}); v; v = v->superview()) {
    auto s = std::dynamic_pointer_cast<ScrollView>(v);
    if (!s || !s->isScrollEnabled()) continue;
    const EdgeInsets in = s->contentInset();
    const Size content = s->contentSize();
    const Rect b = s->bounds();
    const double maxX = std::max(-in.left, content.width + in.right - b.width());
    const double maxY = std::max(-in.top, content.height + in.bottom - b.height());
    const Point to{std::clamp(b.x() + dx, -in.left, maxX), std::clamp(b.y() + dy, -in.top, maxY)};
    if (to == b.origin) continue;  // at its end: the one around it may still move
    s->scrollByWheel(to);
    return {};
  }
  return {200, json{{"ok", true}, {"scrolled", false}}.dump()};
}

ScreenInput::Answer ScreenInput::key(const std::string& text, const std::string& key) {
  const auto w = window();
  if (!w) return refuse(503, "no window is shown yet");
  auto input = std::dynamic_pointer_cast<TextInput>(w->firstResponder());
  if (!input) return refuse(409, "no text input has the focus");
  // An alert or sheet over a field it does not own stands above the keyboard, as it takes its
  // touches: the keys reach only the alert's own fields.
  if (const auto over = AlertLayout::forWindow(*w); over && !over->typedInto)
    return refuse(409, "an alert stands over the focused field");
  if (!key.empty()) {
    if (key == "Enter") {
      input->insertText("\n");
    } else if (key == "Backspace") {
      input->deleteBackward();
    } else {
      return refuse(400, "unknown key \"" + key + "\"");
    }
    return {};
  }
  if (text.empty() || !text::isValidUTF8(text)) return refuse(400, "no text to type");
  // Character by character, as the keyboard types (a surrogate pair stays whole).
  const std::u16string units = text::toUTF16(text);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::size_t n = (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size()) ? 2 : 1;
    input->insertText(text::fromUTF16(units.substr(i, n)));
    i += n - 1;
    // Typing can move the focus (the return key of a form); the rest goes nowhere then.
    if (std::dynamic_pointer_cast<TextInput>(w->firstResponder()) != input) break;
  }
  return {};
}

ScreenInput::Answer ScreenInput::action(const std::string& name, double seconds) {
  const auto w = window();
  if (!w) return refuse(503, "no window is shown yet");
  auto& app = Application::shared();
  if (name == "back") {
    auto root = w->rootViewController();
    if (!root) return refuse(409, "nothing to go back from");
    if (auto top = w->topViewController(); top && top != root) {
      if (auto alert = std::dynamic_pointer_cast<AlertController>(top)) {
        // Back on an alert is its cancel action when it has one.
        for (std::size_t i = 0; i < alert->actions().size(); ++i)
          if (alert->actions()[i].style == AlertAction::Style::Cancel) {
            alert->pressAction(i);
            return {};
          }
      }
      top->dismissViewController(true);
      return {};
    }
    auto nav = visibleNavigation(root);
    if (!nav || nav->viewControllers().size() < 2) return refuse(409, "nothing to go back from");
    nav->popViewController(true);
    return {};
  }
  if (name == "home") {
    app.moveToState(app.state() == Application::State::Background ? Application::State::Active
                                                                  : Application::State::Background);
    return {};
  }
  if (name == "rotate") {
    // The device turns; the interface turns with it only where the page in front lets it, as on
    // the phone: a portrait-only page (a chat) stays upright and whole.
    const auto was = SystemFacts::deviceOrientation();
    const bool deviceLandscape =
        was == DeviceOrientation::LandscapeLeft || was == DeviceOrientation::LandscapeRight;
    SystemFacts::setDeviceOrientation(deviceLandscape ? DeviceOrientation::Portrait
                                                      : DeviceOrientation::LandscapeLeft);
    ViewControllerPtr front = w->rootViewController();
    while (front && front->presentedViewController())
      front = front->presentedViewController();
    const unsigned wanted = deviceLandscape ? kOrientationPortrait : kOrientationLandscapeLeft;
    if (front && !(front->shouldAutorotate() && (front->supportedInterfaceOrientations() & wanted) != 0))
      return {};
    DeviceFacts facts = Device::current();
    if ((facts.screenWidth > facts.screenHeight) == !deviceLandscape) return {};
    std::swap(facts.screenWidth, facts.screenHeight);
    Device::set(facts);
    const bool landscape = facts.screenWidth > facts.screenHeight;
    app.setStatusBarOrientation(landscape ? StatusBarOrientation::LandscapeLeft
                                          : StatusBarOrientation::Portrait);
    w->setFrame({{0, 0}, {facts.screenWidth, facts.screenHeight}});
    return {};
  }
  if (name == "memoryWarning") {
    app.simulateMemoryWarning();
    return {};
  }
  if (name == "network") {
    networkOn_ = !networkOn_;
    // Off cuts every transport of the app (HTTP, the IM connection, name look-ups), not only
    // what reads the reachability.
    NetworkPolicy::setNetworkOff(!networkOn_);
    Reachability::shared()->setStatus(networkOn_ ? Reachability::Status::ReachableViaWiFi
                                                 : Reachability::Status::NotReachable);
    return {};
  }
  if (name == "advanceClock") {
    if (!dynamic_cast<ManualClock*>(&Clock::current())) return refuse(409, "the app runs on the real clock");
    if (!(seconds > 0 && seconds <= 3600)) return refuse(400, "seconds must be above 0 and at most 3600");
    RunLoop::runFor(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
    // The wall clock jumped: whatever keeps its own clock in step with a server resynchronises.
    app.clockDidJump();
    return {};
  }
  return refuse(400, "unknown action \"" + name + "\"");
}

ScreenInput::Answer ScreenInput::state() {
  const auto w = window();
  if (!w) return refuse(503, "no window is shown yet");
  w->layoutPass();
  json j{{"ok", true},
         {"size", json::array({w->bounds().width(), w->bounds().height()})},
         {"keyboard", Keyboard::shared().isVisible()},
         {"manualClock", dynamic_cast<ManualClock*>(&Clock::current()) != nullptr},
         {"background", Application::shared().state() == Application::State::Background},
         {"network", networkOn_},
         // Whether an animation or transition is still under way: a looker that needs the screen
         // at rest waits for this to end.
         {"animating", AnimationCenter::shared().pendingCount() > 0},
         {"reachability", Reachability::shared()->statusString()},
         // What the app handed to the system to open (a page "in the browser", a mail), oldest
         // first: the page passes each new one on to the person's own browser.
         {"opened", Application::shared().openedURLs()},
         {"views", viewJSON(*w)}};
  if (auto root = w->rootViewController()) j["controllers"] = controllerJSON(root);
  if (const auto alert = AlertLayout::forWindow(*w)) {
    // The buttons' titles, and where each is drawn (in the same order) for a click to find it.
    json buttons = json::array(), frames = json::array();
    for (const auto& b : alert->buttons) {
      buttons.push_back(b.title);
      frames.push_back(rectJSON(b.rect));
    }
    // Its text fields, where each is drawn: a click there puts the caret in it.
    json fields = json::array();
    for (const auto& r : alert->fieldRects)
      fields.push_back(rectJSON(r));
    j["alert"] = {{"title", alert->title},
                  {"message", alert->message},
                  {"buttons", buttons},
                  {"frames", frames},
                  {"fields", fields}};
  }
  if (const auto menu = MenuLayout::forWindow(*w)) {
    // The edit menu's items and where each is drawn, for a click to find it.
    json items = json::array(), frames = json::array();
    for (const auto& item : menu->items) {
      items.push_back(item.title);
      frames.push_back(rectJSON(item.rect));
    }
    j["menu"] = {{"items", items}, {"frames", frames}};
  }
  if (auto r = std::dynamic_pointer_cast<View>(w->firstResponder())) j["focus"] = r->description();
  return {200, j.dump()};
}

}  // namespace plat
