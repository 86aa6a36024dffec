/*
 * Carries the process's launch, notification-settings answer and end to one delegate, and reads a
 * window's controllers to tell what it shows. The delegate has to be set before run, which
 * otherwise returns 1 at once. run does not call terminate, so whoever starts the loop makes that
 * call after it. The two descriptions of a window are static and work without the shared object.
 */
#include "app/KQPApplication.h"

#include "app/AppDelegate.h"

#include <utility>

#include "platform/app/Application.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

std::shared_ptr<KQPApplication> KQPApplication::sharedApplication() {
  return plat::SharedInstance<KQPApplication>::get();
}

void KQPApplication::resetSharedApplication() {
  plat::SharedInstance<KQPApplication>::reset();
}

void KQPApplication::setDelegate(std::shared_ptr<AppDelegate> delegate) {
  delegate_ = std::move(delegate);
  // The platform gets the same pointer, so its current delegate changes together with this one.
  plat::ApplicationDelegate::setCurrent(delegate_);
}

unsigned KQPApplication::supportedInterfaceOrientationsForWindow(
    const std::shared_ptr<plat::Window>& window) const {
  if (window) {
    if (auto root = window->rootViewController()) {
      // Only the controller presented directly by the root counts. With nothing presented the cast
      // yields null and the general answer below applies.
      if (std::dynamic_pointer_cast<plat::AlertController>(root->presentedViewController()))
        return plat::kOrientationPortrait;
    }
  }
  return plat::kOrientationAllButUpsideDown;
}

std::string KQPApplication::describeControllerStack(const plat::Window& window) {
  std::string out = "window: ";
  const auto root = window.rootViewController();
  if (!root) return out + "(no root view controller)\n";
  out += root->description() + "\n";
  const auto describeStack = [&out](const plat::ViewControllerPtr& controller, const std::string& indent) {
    const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(controller);
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    if (stack.empty()) out += indent + "(empty stack)\n";
    for (std::size_t i = 0; i < stack.size(); ++i)
      out += indent + "[" + std::to_string(i) + "] " + stack[i]->description() + "\n";
  };
  describeStack(root, "  ");
  // A tab shell: each tab's stack, the selected one marked.
  if (auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(root)) {
    const auto& controllers = tabs->viewControllers();
    for (std::size_t i = 0; i < controllers.size(); ++i) {
      const std::string title = controllers[i]->tabBarItem().title();
      // With index 1, title "Me" and that tab selected, the line reads: tab 1 "Me": description
      // (selected). An untitled tab leaves out the quotes too.
      out += "  tab " + std::to_string(i) + (title.empty() ? "" : " \"" + title + "\"") + ": " +
             controllers[i]->description() + (i == tabs->selectedIndex() ? " (selected)" : "") + "\n";
      describeStack(controllers[i], "    ");
    }
  }
  for (auto presented = root->presentedViewController(); presented;
       presented = presented->presentedViewController())
    out += "  presented: " + presented->description() + "\n";
  return out;
}

std::string KQPApplication::frontScreen(const plat::Window& window) {
  auto front = window.rootViewController();
  if (!front) return {};
  while (const auto presented = front->presentedViewController())
    front = presented;
  // Goes down one container a turn: a tab shell whose selected tab is a navigation stack [A, B]
  // leads to the stack, then to B. A container with nothing selected or an empty stack names
  // itself.
  for (;;) {
    if (const auto tabs = std::dynamic_pointer_cast<plat::TabBarController>(front)) {
      if (const auto selected = tabs->selectedViewController()) {
        front = selected;
        continue;
      }
    }
    if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(front)) {
      if (const auto top = navigation->topViewController()) {
        front = top;
        continue;
      }
    }
    return front->className();
  }
}

void KQPApplication::registerUserNotificationSettings(int types) {
  userNotificationTypes_ = types;
  // Held weakly, so a queued answer doesn't keep the application alive; if it is gone by then, the
  // answer is dropped. The delegate is looked up when the block runs, not now.
  std::weak_ptr<KQPApplication> weakSelf = std::static_pointer_cast<KQPApplication>(shared_from_this());
  plat::dispatchMainAsync([weakSelf, types] {
    auto self = weakSelf.lock();
    if (!self || !self->delegate_) return;
    self->delegate_->applicationDidRegisterUserNotificationSettings(
        plat::Value(self), plat::Value::dictionary({{"types", types}, {"categories", plat::Value::array()}}));
  });
}

int KQPApplication::run(bool once) {
  if (!delegate_) return 1;
  // Keeps this object alive until run returns, even if the shared instance is reset meanwhile.
  const auto self = std::static_pointer_cast<KQPApplication>(shared_from_this());
  if (!delegate_->applicationDidFinishLaunchingWithOptions(plat::Value(self), plat::Value::dictionary()))
    return 1;
  if (once) {
    plat::RunLoop::runUntilIdle();
    return 0;
  }
  plat::RunLoop::run();
  return 0;
}

void KQPApplication::terminate() {
  // The flag is set before the delegate is told, so a terminate called from within its handler
  // returns at once.
  if (std::exchange(terminated_, true)) return;
  if (delegate_) delegate_->applicationWillTerminate(plat::Value(shared_from_this()));
  plat::Application::shared().willTerminate();
}
