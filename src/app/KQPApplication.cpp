#include "app/KQPApplication.h"

#include <mutex>

#include "app/AppDelegate.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"

namespace {
std::mutex applicationMutex;
std::shared_ptr<KQPApplication> application;
}  // namespace

std::shared_ptr<KQPApplication> KQPApplication::sharedApplication() {
  std::lock_guard lock(applicationMutex);
  if (!application) application = std::make_shared<KQPApplication>();
  return application;
}

void KQPApplication::resetSharedApplication() {
  std::shared_ptr<KQPApplication> old;
  std::lock_guard lock(applicationMutex);
  old = std::move(application);
}

void KQPApplication::setDelegate(std::shared_ptr<AppDelegate> delegate) {
  delegate_ = std::move(delegate);
  kqpui::UIApplication::setDelegate(delegate_);
}

unsigned KQPApplication::supportedInterfaceOrientationsForWindow(
    const std::shared_ptr<kqpui::Window>& window) const {
  if (window) {
    if (auto root = window->rootViewController()) {
      if (std::dynamic_pointer_cast<kqpui::AlertController>(root->presentedViewController()))
        return kqpui::MaskPortrait;
    }
  }
  return kqpui::MaskAllButUpsideDown;
}

void KQPApplication::registerUserNotificationSettings(int types) {
  userNotificationTypes_ = types;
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
