/*
 * Loads the app list on the global queue and answers on the main queue, keeping the categories for
 * appInfoArr. The running task holds the loader, so it outlives a resetInstance.
 */
#include "social/appbox/AppService.h"

#include "platform/base/SharedInstance.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/appbox/AppBoxManager.h"

std::shared_ptr<AppService> AppService::instance() {
  return plat::SharedInstance<AppService>::get();
}

void AppService::resetInstance() {
  plat::SharedInstance<AppService>::reset();
}

std::vector<ABCategory> AppService::appInfoArr() const {
  return appInfoArr_.get();
}

void AppService::getAppInfoListFromNetWithSuccess(Success success, Failure failure, bool cache) {
  auto self = shared_from_this();
  plat::DispatchQueue::global()->async(
      [self, success = std::move(success), failure = std::move(failure), cache] {
        // Emptied first, so that during a request, and after a failed one, readers get no
        // categories instead of old ones.
        self->appInfoArr_.set({});
        plat::Error error;
        const auto list =
            AppBoxManager::currentManager()->appboxListService()->getAppListWithRequest(cache, &error);
        std::vector<ABCategory> categories;
        if (list && list->categories) categories = *list->categories;
        self->appInfoArr_.set(categories);
        plat::DispatchQueue::main()->async(
            [success, failure, error, categories = std::move(categories), ok = !!list] {
              // Only a missing list is a failure; a list without categories succeeds with an empty
              // vector.
              if (!ok) {
                if (failure) failure(error);
                return;
              }
              if (success) success(categories);
            });
      });
}
