/*
 * Holds one shared manager that hands out three services, and ties the choice of environment to
 * the request signer. A service is made on its first read unless a setter has put another one in
 * its slot. One mutex guards the shared manager and another, inside each manager, guards its three
 * slots. Selecting a valid environment also registers the signing host source.
 */
#include "social/flower/sdk/SendFlowerManager.h"

#include "platform/base/ResetRegistry.h"
#include "social/flower/sdk/SFServices.h"
#include "social/flower/sdk/SendFlowerEnvironment.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<SendFlowerManager>& instance() {
  static std::shared_ptr<SendFlowerManager> manager;
  return manager;
}

// The slot is tested and filled under one lock, so two threads reading first at the same time get
// the same object. The caller receives its own shared pointer and can go on using a service that
// is replaced meanwhile. A slot set to null is filled with the default again on the next read.
template <class P, class Made>
std::shared_ptr<P> made(std::mutex& mutex, std::shared_ptr<P>& slot) {
  std::lock_guard lock(mutex);
  if (!slot) slot = std::make_shared<Made>();
  return slot;
}
// The old service is declared before the lock, so it is destroyed after the mutex is released. A
// destructor that calls back into the manager would otherwise block on the mutex, which is not
// recursive.
template <class P>
void replace(std::mutex& mutex, std::shared_ptr<P>& slot, std::shared_ptr<P> service) {
  std::shared_ptr<P> old;
  std::lock_guard lock(mutex);
  old = std::exchange(slot, std::move(service));
}
}  // namespace

std::shared_ptr<SendFlowerManager> SendFlowerManager::currentManager() {
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<SendFlowerManager>();
    plat::ResetRegistry::addOnce<&SendFlowerManager::resetShared>();
  }
  return instance();
}

// Callers that still hold the old manager keep it alive; the next currentManager() makes a new one
// with empty slots. As in replace, the old pointer outlives the lock.
void SendFlowerManager::resetShared() {
  std::shared_ptr<SendFlowerManager> old;
  std::lock_guard lock(instanceMutex());
  old = std::exchange(instance(), nullptr);
}

void SendFlowerManager::start() {
  setEnvironment(SendFlowerEnvironment::kProduction);
}

// An unknown number such as 7 is refused by selectEnvironment, and then nothing is registered
// either.
void SendFlowerManager::setEnvironment(std::int64_t environment) {
  if (SendFlowerEnvironment::selectEnvironment(environment)) registerSigningHosts();
}

void SendFlowerManager::registerSigningHosts() {
  // Read at each request, so a later change of environment needs no new registration.
  UCDelegateObject::singleton()->addServiceHostSource(
      kSigningHostSourceName, [] { return std::vector<std::string>{SendFlower_API_HOST()}; });
}

std::shared_ptr<SFISendFlowerService> SendFlowerManager::sendFlowerService() {
  return made<SFISendFlowerService, SFSendFlowerService>(mutex_, send_);
}
void SendFlowerManager::setSendFlowerService(std::shared_ptr<SFISendFlowerService> service) {
  replace(mutex_, send_, std::move(service));
}
std::shared_ptr<SFIFlowerRankService> SendFlowerManager::rankFlowerService() {
  return made<SFIFlowerRankService, SFFlowerRankService>(mutex_, rank_);
}
void SendFlowerManager::setRankFlowerService(std::shared_ptr<SFIFlowerRankService> service) {
  replace(mutex_, rank_, std::move(service));
}
std::shared_ptr<SFIMessageService> SendFlowerManager::messageService() {
  return made<SFIMessageService, SFMessageService>(mutex_, message_);
}
void SendFlowerManager::setMessageService(std::shared_ptr<SFIMessageService> service) {
  replace(mutex_, message_, std::move(service));
}
