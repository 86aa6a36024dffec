/*
 * Updates the built-in tables once for each shared database manager, remembering the last one
 * done.
 */
#include "datalayer/cacheproxy/VXRDataLayerManager.h"

#include <memory>
#include <mutex>

#include "datalayer/db/VXRDbManager.h"

void VXRDataLayerManager::initDataLayerDB() {
  static std::mutex mutex;
  // Weak, so that a replaced manager isn't kept alive here.
  static std::weak_ptr<VXRDbManager> initialised;
  const std::lock_guard lock(mutex);
  const auto manager = VXRDbManager::sharedInstance();
  if (initialised.lock() == manager) return;
  manager->updateBuiltInSchema();
  initialised = manager;
}
