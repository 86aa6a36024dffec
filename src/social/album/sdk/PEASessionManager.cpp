/*
 * Serves the album session from memory and asks the album service when the cache has none worth
 * using. A fetch runs with no lock of this class held. Its result then overwrites the cache, so
 * two threads that miss together both fetch, and the later store stays.
 */
#include "social/album/sdk/PEASessionManager.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "social/album/sdk/PEAPeopleAlbumService.h"
#include "social/album/sdk/PeopleAlbumManager.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<PEASessionManager>& instance() {
  static std::shared_ptr<PEASessionManager> manager;
  return manager;
}
}  // namespace

std::shared_ptr<PEASessionManager> PEASessionManager::currentManager() {
  plat::ResetRegistry::addOnce<&PEASessionManager::resetShared>();
  std::lock_guard lock(instanceMutex());
  if (!instance()) instance() = std::make_shared<PEASessionManager>();
  return instance();
}

std::optional<PEASession> PEASessionManager::getSessionNet(plat::Error* error) {
  auto fetched = PeopleAlbumManager::currentManager()->peopleAlbumService()->getSession(error);
  session_.set(fetched);
  return fetched;
}

std::optional<PEASession> PEASessionManager::getSessionCache() const {
  return session_.get();
}

std::optional<PEASession> PEASessionManager::getSession(plat::Error* error) {
  if (auto cached = getSessionCache(); cached && !cached->session.empty()) return cached;
  return getSessionNet(error);
}

void PEASessionManager::resetShared() {
  // Declared before the lock and so destroyed after it: the old manager is released once the mutex
  // is free.
  std::shared_ptr<PEASessionManager> old;
  std::lock_guard lock(instanceMutex());
  old = std::exchange(instance(), nullptr);
}
