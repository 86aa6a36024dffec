/*
 * Hands out one shared ASCmpLocalEnv, made on the first call and dropped by a reset, both under
 * one mutex. Holders keep the old object after a reset, while the next call makes one with default
 * values.
 */
#include "social/appsetting/ASCmpLocalEnv.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<ASCmpLocalEnv>& instance() {
  static std::shared_ptr<ASCmpLocalEnv> env;
  return env;
}
}  // namespace

std::shared_ptr<ASCmpLocalEnv> ASCmpLocalEnv::sharedInstance() {
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<ASCmpLocalEnv>();
    plat::ResetRegistry::addOnce<&ASCmpLocalEnv::resetShared>();
  }
  return instance();
}

void ASCmpLocalEnv::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}
