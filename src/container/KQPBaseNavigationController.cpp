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

int KQPBaseNavigationController::preferredInterfaceOrientationForPresentation() const {
  if (auto top = topViewController()) return top->preferredInterfaceOrientationForPresentation();
  return NavigationController::preferredInterfaceOrientationForPresentation();
}

void KQPBaseNavigationController::pushViewController(const std::shared_ptr<kqpui::ViewController>& controller,
                                                     bool animated) {
  if (auto delegate = kqpBaseDelegate()) delegate->kqp_baseNavigationControllerWillPush(*this, controller);
  NavigationController::pushViewController(controller, animated);
  if (auto delegate = kqpBaseDelegate()) delegate->kqp_baseNavigationControllerDidPush(*this, controller);
}

std::shared_ptr<kqpui::ViewController> KQPBaseNavigationController::popViewControllerAnimated(bool animated) {
  if (auto delegate = kqpBaseDelegate()) delegate->kqp_baseNavigationControllerWillPop(*this);
  auto popped = NavigationController::popViewControllerAnimated(animated);
  if (auto delegate = kqpBaseDelegate()) delegate->kqp_baseNavigationControllerDidPop(*this);
  return popped;
}

namespace {

struct Slot {
  std::weak_ptr<kqpui::ViewController> owner;
  KQPGoPageCallBack callback;
};

std::mutex slotMutex;
std::map<const kqpui::ViewController*, Slot> slots;

void pruneLocked() {
  for (auto it = slots.begin(); it != slots.end();)
    it = it->second.owner.expired() ? slots.erase(it) : std::next(it);
}

}  // namespace

void kqp_setGoPageCallBack(const std::shared_ptr<kqpui::ViewController>& controller,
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

KQPGoPageCallBack kqp_goPageCallBack(const kqpui::ViewController& controller) {
  std::lock_guard lock(slotMutex);
  const auto it = slots.find(&controller);
  if (it == slots.end() || it->second.owner.expired()) return nullptr;
  return it->second.callback;
}
