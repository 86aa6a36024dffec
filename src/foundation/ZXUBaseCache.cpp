#include "foundation/ZXUBaseCache.h"

#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"

ZXUBaseCache::ZXUBaseCache(const std::optional<std::string>& nameSpace)
    : name_(nameSpace && !nameSpace->empty() ? *nameSpace : kDefaultName) {}

ZXUBaseCache::~ZXUBaseCache() {
  if (center_) center_->removeObserver(this);
}

plat::DispatchQueuePtr ZXUBaseCache::ioQueue() {
  std::call_once(queueOnce_,
                 [this] { ioQueue_ = plat::DispatchQueue::serial(std::string(kPrefix) + "." + name_); });
  return ioQueue_;
}

plat::MemoryCache& ZXUBaseCache::cache() {
  std::call_once(cacheOnce_, [this] {
    cache_ = std::make_unique<plat::MemoryCache>(className() + ":" + kPrefix + "." + name_);
  });
  return *cache_;
}

bool ZXUBaseCache::trimToDate(plat::Date, plat::Error*) {
  return true;
}

void ZXUBaseCache::observeApplication() {
  center_ = plat::NotificationCenter::defaultCenter();
  const auto self = std::static_pointer_cast<ZXUBaseCache>(shared_from_this());
  // The centre keeps the cache alive while it calls, so `this` is safe inside the blocks.
  center_->addObserver(self, plat::Application::kDidReceiveMemoryWarningNotification,
                       [this](const plat::Notification&) { handleReceiveMemoryWarning(); });
  center_->addObserver(self, plat::Application::kWillTerminateNotification,
                       [this](const plat::Notification&) { handleWillTerminate(); });
  center_->addObserver(self, plat::Application::kDidEnterBackgroundNotification,
                       [this](const plat::Notification&) { handleWillEnterBackground(); });
}

void handleErrorToNil(plat::Error* error) {
  if (error) *error = plat::Error();
}
