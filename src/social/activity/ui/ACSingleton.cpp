/*
 * Creates the shared object on first use and drops it on reset, with one mutex around both. The
 * network and map key questions are static and do not touch the instance.
 */
#include "social/activity/ui/ACSingleton.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/notify/Reachability.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityComponentSettings.h"
#include "uikit/QYVMessageHud.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<ACSingleton>& instance() {
  static std::shared_ptr<ACSingleton> shared;
  return shared;
}
}  // namespace

std::shared_ptr<ACSingleton> ACSingleton::shareInstance() {
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<ACSingleton>();
    // Registered under the lock, together with the creation. resetShared() takes the same
    // non-recursive mutex, so it must not be called from inside this block.
    plat::ResetRegistry::addOnce<&ACSingleton::resetShared>();
  }
  return instance();
}

// Whoever still holds the old pointer keeps the old object and its fields; the next
// shareInstance() makes a fresh one.
void ACSingleton::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}

bool ACSingleton::isNetworkAvaible(bool showTip) {
  const bool reachable = plat::Reachability::shared()->isReachable();
  if (!reachable && showTip)
    QYVMessageHud::instance()->showDetailMsg(ActivityComponentHelper::localizedString(kNoNetworkKey),
                                             kNoNetworkTipSeconds);
  return reachable;
}

std::optional<std::string> ACSingleton::getMapAppkey() {
  return ActivityComponentSettings::mapKey();
}
