/*
 * Keeps one replaceable set of callbacks for controller events and pushes, in two maps numbered
 * from one counter, so callbacks run in the order they were added.
 */
#include "platform/ui/UIHooks.h"

#include <memory>

#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {
std::unique_ptr<UIHooks>& slot() {
  static auto hooks = std::make_unique<UIHooks>();
  return hooks;
}
}  // namespace

UIHooks& UIHooks::shared() {
  ResetRegistry::addOnce<&UIHooks::reset>();
  return *slot();
}
void UIHooks::reset() {
  slot() = std::make_unique<UIHooks>();
}

UIHooks::Id UIHooks::addControllerHook(ControllerHook hook) {
  controllerHooks_.emplace(next_, std::move(hook));
  return next_++;
}

UIHooks::Id UIHooks::addPushHook(PushHook hook) {
  pushHooks_.emplace(next_, std::move(hook));
  return next_++;
}

void UIHooks::remove(Id id) {
  controllerHooks_.erase(id);
  pushHooks_.erase(id);
}

void UIHooks::controllerEvent(ViewController& controller, Event event, bool animated) {
  // Runs over a copy, so a hook may add or remove hooks; one removed during the pass still runs in
  // it.
  const auto hooks = controllerHooks_;
  for (const auto& [id, hook] : hooks)
    hook(controller, event, animated);
}

bool UIHooks::willPush(NavigationController& navigation, ViewController& controller, bool animated) {
  const auto hooks = pushHooks_;
  for (const auto& [id, hook] : hooks) {
    // The first refusal ends the loop and later hooks are not asked; with no hooks the push goes
    // ahead.
    if (!hook(navigation, controller, animated)) return false;
  }
  return true;
}

}  // namespace plat
