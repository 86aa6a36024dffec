#include "social/appbox/AppService.h"

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/appbox/AppBoxManager.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<AppService>& slot() {
  static std::shared_ptr<AppService> s;
  return s;
}
}  // namespace

std::shared_ptr<AppService> AppService::instance() {
  std::lock_guard lock(instanceMutex());
  if (!slot()) slot() = std::make_shared<AppService>();
  plat::ResetRegistry::addOnce<&AppService::resetInstance>();
  return slot();
}

void AppService::resetInstance() {
  std::lock_guard lock(instanceMutex());
  slot().reset();
}

std::vector<ABCategory> AppService::appInfoArr() const {
  return appInfoArr_.get();
}

void AppService::getAppInfoListFromNetWithSuccess(Success success, Failure failure, bool cache) {
  auto self = shared_from_this();
  plat::DispatchQueue::global()->async(
      [self, success = std::move(success), failure = std::move(failure), cache] {
        self->appInfoArr_.set({});
        plat::Error error;
        const auto list =
            AppBoxManager::currentManager()->appboxListService()->getAppListWithRequest(cache, &error);
        std::vector<ABCategory> categories;
        if (list && list->categories) categories = *list->categories;
        self->appInfoArr_.set(categories);
        plat::DispatchQueue::main()->async(
            [success, failure, error, categories = std::move(categories), ok = !!list] {
              if (!ok) {
                if (failure) failure(error);
                return;
              }
              if (success) success(categories);
            });
      });
}
