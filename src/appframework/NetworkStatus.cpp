/*
 * Translates the platform monitor's status into this class's numbers and posts each change as a
 * notification. A single Notifier remembers the monitor and the id of the block registered on it,
 * both guarded by its mutex. Starting registers that block; stopping, also by way of reset(),
 * removes it.
 */
#include "appframework/NetworkStatus.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/notify/NotificationCenter.h"

namespace appfw {

namespace {

struct Notifier {
  std::mutex mutex;
  std::weak_ptr<plat::Reachability> monitor;
  // 0 means that no block is registered.
  plat::Reachability::BlockId block = 0;
};

Notifier& notifier() {
  static Notifier n;
  return n;
}

int toStatus(plat::Reachability::Status status) {
  switch (status) {
    case plat::Reachability::Status::ReachableViaWWAN:
      return NetworkStatus::kMobile;
    case plat::Reachability::Status::ReachableViaWiFi:
      return NetworkStatus::kWiFi;
    default:
      return NetworkStatus::kNone;
  }
}

}  // namespace

int NetworkStatus::currentStatus() {
  return toStatus(plat::Reachability::shared()->status());
}

void NetworkStatus::startNotifier() {
  const auto monitor = plat::Reachability::shared();
  {
    std::lock_guard lock(notifier().mutex);
    // An id counts only for the monitor it came from: if shared() now answers another one, the
    // block is registered there.
    if (notifier().block != 0 && notifier().monitor.lock() == monitor) return;
    notifier().monitor = monitor;
    notifier().block = monitor->addChangeBlock([](plat::Reachability::Status status) {
      plat::NotificationCenter::defaultCenter()->post(
          kChangedNotification, {}, plat::Value::dictionary({{"status", toStatus(status)}}));
    });
  }
  // The lock is released by now. std::mutex is not recursive, so a change handler run from
  // startMonitoring() could not call isNotifying() or stopNotifier() under it.
  plat::ResetRegistry::addOnce<&NetworkStatus::reset>();
  monitor->startMonitoring();
}

void NetworkStatus::stopNotifier() {
  std::lock_guard lock(notifier().mutex);
  if (const auto monitor = notifier().monitor.lock()) monitor->removeChangeBlock(notifier().block);
  notifier().block = 0;
  notifier().monitor.reset();
}

bool NetworkStatus::isNotifying() {
  std::lock_guard lock(notifier().mutex);
  return notifier().block != 0 && !notifier().monitor.expired();
}

void NetworkStatus::reset() {
  stopNotifier();
}

}  // namespace appfw
