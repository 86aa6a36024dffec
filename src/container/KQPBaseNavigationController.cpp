#include "container/KQPBaseNavigationController.h"

#include <map>
#include <mutex>

bool KQPBaseNavigationController::shouldAutorotate() const {
  if (auto top = topViewController()) return top->shouldAutorotate();
  return NavigationController::shouldAutorotate();
}

unsigned KQPBaseNavigationController::supportedInterfaceOrientations() const {
  if (auto top = topViewController()) return top->supportedInterfaceOrientations();
  return NavigationController::supportedInterfaceOrientations();
}

plat::InterfaceOrientation KQPBaseNavigationController::preferredInterfaceOrientationForPresentation() const {
  if (auto top = topViewController()) return top->preferredInterfaceOrientationForPresentation();
  return NavigationController::preferredInterfaceOrientationForPresentation();
}

void KQPBaseNavigationController::pushViewController(plat::ViewControllerPtr controller, bool animated) {
  // Held here so the delegate's two calls see the same controller whatever the push does.
  const plat::ViewControllerPtr pushed = controller;
  if (auto delegate = kqpBaseDelegate()) delegate->kqp_baseNavigationControllerWillPush(*this, pushed);
  NavigationController::pushViewController(std::move(controller), animated);
  if (auto delegate = kqpBaseDelegate()) delegate->kqp_baseNavigationControllerDidPush(*this, pushed);
}

plat::ViewControllerPtr KQPBaseNavigationController::popViewController(bool animated) {
  if (auto delegate = kqpBaseDelegate()) delegate->kqp_baseNavigationControllerWillPop(*this);
  auto popped = NavigationController::popViewController(animated);
  if (auto delegate = kqpBaseDelegate()) delegate->kqp_baseNavigationControllerDidPop(*this);
  return popped;
}

namespace {

struct Slot {
  std::weak_ptr<plat::ViewController> owner;
  KQPGoPageCallBack callback;
};

std::mutex slotMutex;
std::map<const plat::ViewController*, Slot> slots;

void pruneLocked() {
  for (auto it = slots.begin(); it != slots.end();)
    it = it->second.owner.expired() ? slots.erase(it) : std::next(it);
}

}  // namespace

void kqp_setGoPageCallBack(const std::shared_ptr<plat::ViewController>& controller,
                           KQPGoPageCallBack callback) {
  if (!controller) return;
  std::lock_guard lock(slotMutex);
  pruneLocked();
  if (callback) {
    slots[controller.get()] = {controller, std::move(callback)};
  } else {
    slots.erase(controller.get());
  }
}

KQPGoPageCallBack kqp_goPageCallBack(const plat::ViewController& controller) {
  std::lock_guard lock(slotMutex);
  const auto it = slots.find(&controller);
  if (it == slots.end() || it->second.owner.expired()) return nullptr;
  return it->second.callback;
}
