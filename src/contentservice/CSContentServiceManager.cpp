#include "contentservice/CSContentServiceManager.h"

#include "contentservice/CSDentryService.h"
#include "contentservice/CSRecycleService.h"
#include "platform/base/ResetRegistry.h"

namespace {

struct Shared {
  std::mutex mutex;
  std::shared_ptr<CSContentServiceManager> manager;
};

Shared& shared() {
  static Shared s;
  return s;
}

}  // namespace

std::shared_ptr<CSContentServiceManager> CSContentServiceManager::currentManager() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  if (!s.manager) s.manager = std::make_shared<CSContentServiceManager>();
  plat::ResetRegistry::addOnce<&CSContentServiceManager::resetForTesting>();
  return s.manager;
}

void CSContentServiceManager::resetForTesting() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  s.manager.reset();
}

std::shared_ptr<CSDentryServiceInterface> CSContentServiceManager::dentryService() {
  std::lock_guard lock(mutex_);
  if (!dentryService_) dentryService_ = std::make_shared<CSDentryService>();
  return dentryService_;
}

std::shared_ptr<CSRecycleServiceInterface> CSContentServiceManager::recycleService() {
  std::lock_guard lock(mutex_);
  if (!recycleService_) recycleService_ = std::make_shared<CSRecycleService>();
  return recycleService_;
}

void CSContentServiceManager::setDentryService(std::shared_ptr<CSDentryServiceInterface> service) {
  std::lock_guard lock(mutex_);
  dentryService_ = std::move(service);
}

void CSContentServiceManager::setRecycleService(std::shared_ptr<CSRecycleServiceInterface> service) {
  std::lock_guard lock(mutex_);
  recycleService_ = std::move(service);
}
