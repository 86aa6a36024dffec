/*
 * Keeps the current application delegate as a weak pointer behind a mutex; current turns it into a
 * shared pointer, so the delegate stays alive while the caller holds the result.
 */
#include "platform/ui/ApplicationDelegate.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {
std::mutex delegateMutex;
std::weak_ptr<ApplicationDelegate> registered;

void resetCurrent() {
  ApplicationDelegate::setCurrent({});
}
}  // namespace

std::shared_ptr<ApplicationDelegate> ApplicationDelegate::current() {
  std::lock_guard lock(delegateMutex);
  return registered.lock();
}

void ApplicationDelegate::setCurrent(std::weak_ptr<ApplicationDelegate> delegate) {
  {
    // The inner scope releases the mutex before the registry is called, so no registry code runs
    // under it.
    std::lock_guard lock(delegateMutex);
    registered = std::move(delegate);
  }
  ResetRegistry::addOnce<&resetCurrent>();
}

}  // namespace plat
