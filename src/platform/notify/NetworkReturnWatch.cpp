/*
 * Registers one block on the default notification centre and passes on just the notices whose
 * status is Wi-Fi or WWAN. A switch between those two runs the block as well, since a notice
 * carries the new status alone.
 */
#include "platform/notify/NetworkReturnWatch.h"

#include "platform/notify/Reachability.h"

namespace plat {

NetworkReturnWatch::NetworkReturnWatch(std::function<void()> onReturn)
    : onReturn_(std::make_shared<const std::function<void()>>(std::move(onReturn))) {}

NetworkReturnWatch::~NetworkReturnWatch() {
  std::lock_guard lock(mutex_);
  if (const auto center = center_.lock(); center && token_) center->removeObserver(token_);
}

void NetworkReturnWatch::arm() {
  const auto center = NotificationCenter::defaultCenter();
  {
    std::lock_guard lock(mutex_);
    // A centre that was destroyed locks to null and so never matches, which lets the watch
    // register again.
    if (token_ && center_.lock() == center) return;
  }
  // The block holds the callee, never the watch, which may be gone when a notice comes.
  const auto token = center->addObserver(
      Reachability::kDidChangeNotification, [onReturn = onReturn_](const Notification& notice) {
        const auto status =
            static_cast<Reachability::Status>(notice.userInfo[Reachability::kStatusKey].intValue());
        if (status == Reachability::Status::ReachableViaWiFi ||
            status == Reachability::Status::ReachableViaWWAN)
          (*onReturn)();
      });
  std::lock_guard lock(mutex_);
  if (token_ && center_.lock() == center) {
    // Armed meanwhile from another thread.
    center->removeObserver(token);
    return;
  }
  // The former centre may still be held elsewhere; without this removal its notices would go on
  // reaching the block.
  if (const auto old = center_.lock(); old && token_) old->removeObserver(token_);
  center_ = center;
  token_ = token;
}

}  // namespace plat
