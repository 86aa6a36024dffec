#include "contentservice/CSContentServiceManager.h"

#include "contentservice/CSDentryService.h"
#include "contentservice/CSRecycleService.h"
#include "platform/base/SharedInstance.h"

std::shared_ptr<CSContentServiceManager> CSContentServiceManager::currentManager() {
  return plat::SharedInstance<CSContentServiceManager>::get();
}

void CSContentServiceManager::resetForTesting() {
  plat::SharedInstance<CSContentServiceManager>::reset();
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
