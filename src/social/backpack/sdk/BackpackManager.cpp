/*
 * Keeps the single manager and hands out its services, each made when first read and held in a
 * slot with its own mutex. The environment, the organisation and the forced-reload flag are not
 * stored here: the setters pass them to BackpackEnvironment, whose state the whole process shares.
 * An environment has to be selected before requests are made, since until then the base address is
 * empty and the signing source names no host.
 */
#include "social/backpack/sdk/BackpackManager.h"

#include "platform/base/ResetRegistry.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/sdk/BackpackServices.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<BackpackManager>& instance() {
  static std::shared_ptr<BackpackManager> manager;
  return manager;
}
}  // namespace

// Creation and the reset registration happen under one lock, so two first callers get the same
// manager. After resetShared the next call makes a new one, while holders of the old pointer keep
// the old manager and its services.
std::shared_ptr<BackpackManager> BackpackManager::currentManager() {
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<BackpackManager>();
    plat::ResetRegistry::addOnce<&BackpackManager::resetShared>();
  }
  return instance();
}

void BackpackManager::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}

void BackpackManager::start() {
  setEnvironment(BackpackEnvironment::kProduction);
}

// For a number without a host, such as 6, selectEnvironment returns false and both the base and
// the registration stay as they were.
void BackpackManager::setEnvironment(std::int64_t environment) {
  if (BackpackEnvironment::selectEnvironment(environment)) registerSigningHosts();
}

void BackpackManager::setOrgId(std::uint64_t orgId) {
  BackpackEnvironment::setOrgId(orgId);
}

void BackpackManager::registerSigningHosts() {
  // Read at each request, so a later change of environment needs no new registration.
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName, [] {
    const std::string base = BackpackEnvironment::currentBaseAddress();
    // With no environment selected the list is empty, rather than holding one empty host.
    return base.empty() ? std::vector<std::string>{} : std::vector<std::string>{base};
  });
}

// P is the protocol the caller sees, Made the class built when the slot is empty. The lock is held
// while Made is constructed, so a second reader waits and gets the same service. That constructor
// must not read its own slot, because std::mutex is not recursive.
template <class P, class Made>
std::shared_ptr<P> BackpackManager::read(Slot<P>& slot) {
  std::lock_guard lock(slot.mutex);
  if (!slot.service) slot.service = std::make_shared<Made>();
  return slot.service;
}

template <class P>
void BackpackManager::write(Slot<P>& slot, std::shared_ptr<P> service) {
  // Declared before the lock so that it is destroyed after it: the replaced service's destructor
  // then runs with the slot already unlocked.
  std::shared_ptr<P> old;
  std::lock_guard lock(slot.mutex);
  old = std::exchange(slot.service, std::move(service));
}

std::shared_ptr<BPIItemService> BackpackManager::itemService() {
  return read<BPIItemService, BPItemService>(item_);
}
void BackpackManager::setItemService(std::shared_ptr<BPIItemService> service) {
  write(item_, std::move(service));
}
std::shared_ptr<BPIItemTypeService> BackpackManager::itemTypeService() {
  return read<BPIItemTypeService, BPItemTypeService>(itemType_);
}
void BackpackManager::setItemTypeService(std::shared_ptr<BPIItemTypeService> service) {
  write(itemType_, std::move(service));
}
std::shared_ptr<BPIItemLogService> BackpackManager::logService() {
  return read<BPIItemLogService, BPItemLogService>(log_);
}
void BackpackManager::setLogService(std::shared_ptr<BPIItemLogService> service) {
  write(log_, std::move(service));
}
std::shared_ptr<BPIGiftBagService> BackpackManager::giftBagService() {
  return read<BPIGiftBagService, BPGiftBagService>(giftBag_);
}
void BackpackManager::setGiftBagService(std::shared_ptr<BPIGiftBagService> service) {
  write(giftBag_, std::move(service));
}
std::shared_ptr<BPIBusinessSystemService> BackpackManager::systemService() {
  return read<BPIBusinessSystemService, BPBusinessSystemService>(system_);
}
void BackpackManager::setSystemService(std::shared_ptr<BPIBusinessSystemService> service) {
  write(system_, std::move(service));
}
std::shared_ptr<BPIFileService> BackpackManager::fileService() {
  return read<BPIFileService, BPFileService>(file_);
}
void BackpackManager::setFileService(std::shared_ptr<BPIFileService> service) {
  write(file_, std::move(service));
}

// Services handed out earlier keep the rows they remember. The flag takes effect through the
// constructors of the new services, which pass forcedReload() to their first full load.
void BackpackManager::cleanCache() {
  setItemTypeService(nullptr);
  setSystemService(nullptr);
  BackpackEnvironment::setForcedReload(true);
}
