#pragma once
// Hooks into the base classes, for code that must see every screen: analytics of page views,
// performance tags, rules applied to every push. A hook runs after the controller's own
// callback; a push hook runs before the push and can refuse it. Main thread only.

#include <cstdint>
#include <functional>
#include <map>

namespace plat {

class NavigationController;
class ViewController;

class UIHooks {
 public:
  enum class Event { DidLoad, WillAppear, DidAppear, WillDisappear, DidDisappear };
  using Id = std::uint64_t;
  using ControllerHook = std::function<void(ViewController&, Event, bool animated)>;
  // Answers false to refuse the push.
  using PushHook = std::function<bool(NavigationController&, ViewController&, bool animated)>;

  static UIHooks& shared();
  static void reset();

  Id addControllerHook(ControllerHook hook);
  Id addPushHook(PushHook hook);
  void remove(Id id);

  void controllerEvent(ViewController& controller, Event event, bool animated);
  bool willPush(NavigationController& navigation, ViewController& controller, bool animated);

 private:
  Id next_ = 1;
  std::map<Id, ControllerHook> controllerHooks_;
  std::map<Id, PushHook> pushHooks_;
};

}  // namespace plat
