/*
 * Hands out one shared manager that holds the four interaction services, and ties the chosen
 * environment to the request signer. The first call of currentManager makes the manager with its
 * default services and registers the signing host source. The environment and the timing switches
 * live outside the manager, so the static setters work without an instance and their settings do
 * not depend on its lifetime.
 */
#include "social/interaction/CmtIrtServiceManager.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "social/interaction/CmtIrtCommentService.h"
#include "social/interaction/CmtIrtCounterService.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "social/interaction/CmtIrtFilterService.h"
#include "social/interaction/CmtIrtInterActionService.h"
#include "social/interaction/CmtIrtTimeCostRecord.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<CmtIrtServiceManager>& instance() {
  static std::shared_ptr<CmtIrtServiceManager> manager;
  return manager;
}
}  // namespace

// The returned pointer is copied while the lock is held, so a resetShared on another thread cannot
// turn the result into null; the caller then keeps the old manager alive. Registration waits until
// the lock is released, so the signer's code never runs under instanceMutex.
std::shared_ptr<CmtIrtServiceManager> CmtIrtServiceManager::currentManager() {
  std::shared_ptr<CmtIrtServiceManager> manager;
  bool made = false;
  {
    std::lock_guard lock(instanceMutex());
    if (!instance()) {
      instance() = std::make_shared<CmtIrtServiceManager>();
      made = true;
    }
    plat::ResetRegistry::addOnce<&CmtIrtServiceManager::resetShared>();
    manager = instance();
  }
  if (made) registerSigningHosts();
  return manager;
}

void CmtIrtServiceManager::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}

CmtIrtServiceManager::CmtIrtServiceManager() {
  services_.set(Services{std::make_shared<CmtIrtCommentService>(),
                         std::make_shared<CmtIrtInterActionService>(),
                         std::make_shared<CmtIrtCounterService>(), std::make_shared<CmtIrtFilterService>()});
}

// Swaps one service under the guard and leaves the other three alone. A caller that already
// fetched the earlier service keeps using it. Null is stored as it is: no default is made again in
// its place.
void CmtIrtServiceManager::setCommentService(std::shared_ptr<CmtIrtCommentProtocol> service) {
  services_.set(&Services::comment, std::move(service));
}
void CmtIrtServiceManager::setInteractionService(std::shared_ptr<CmtIrtInterActionProtocol> service) {
  services_.set(&Services::interaction, std::move(service));
}
void CmtIrtServiceManager::setCounterService(std::shared_ptr<CmtIrtCounterProtocol> service) {
  services_.set(&Services::counter, std::move(service));
}
void CmtIrtServiceManager::setFilterService(std::shared_ptr<CmtIrtFilterProtocol> service) {
  services_.set(&Services::filter, std::move(service));
}

void CmtIrtServiceManager::changeCmtIrtEnvironmentType(std::int32_t environment) {
  CmtIrtEnvironment::selectEnvironment(environment);
  registerSigningHosts();
}

// The source captures nothing, so it stays valid after resetShared has dropped the manager.
void CmtIrtServiceManager::registerSigningHosts() {
  // Read at each request, so a later change of environment needs no new registration.
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName, [] {
    return std::vector<std::string>{CmtIrtEnvironment::currentBaseAddress()};
  });
}

void CmtIrtServiceManager::isForceForbiddenSlogLog(bool forbidden) {
  CmtIrtTimeCostRecord::shareInstance()->isForbiddenSlowLog(forbidden);
}

void CmtIrtServiceManager::setCmtIrtSlowLogVersion(const std::string& version) {
  CmtIrtTimeCostRecord::shareInstance()->setComponentVersion(version);
}
