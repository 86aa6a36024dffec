/*
 * Derives a visible status from the monitoring flag and the current network, and routes every
 * change of either through update(), which compares the visible status before and after. Readers
 * take the same mutex, so they see both values together.
 */
#include "platform/notify/Reachability.h"

#include <utility>
#include <vector>

#include "platform/base/SharedInstance.h"
#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"

namespace plat {

std::shared_ptr<Reachability> Reachability::shared() {
  return SharedInstance<Reachability>::get();
}

void Reachability::resetShared() {
  SharedInstance<Reachability>::reset();
}

// Callers pass a change that writes the members directly: the mutex is already held while it runs,
// and locking it again would deadlock.
template <class Change>
void Reachability::update(Change change) {
  std::vector<std::shared_ptr<ChangeBlock>> blocks;
  Status now;
  {
    std::lock_guard lock(mutex_);
    const Status before = visibleLocked();
    change();
    now = visibleLocked();
    // With monitoring off, setStatus(ReachableViaWWAN) stores the value but ends here,
    // NotReachable both before and after; a later startMonitoring() then announces 1.
    if (now == before) return;
    const auto reachable = [](Status status) {
      return status == Status::ReachableViaWiFi || status == Status::ReachableViaWWAN;
    };
    // Going from NotReachable to Wi-Fi counts as a return, going from WWAN to Wi-Fi does not.
    if (reachable(now) && !reachable(before)) ++returns_;
    for (const auto& [id, block] : blocks_)
      blocks.push_back(block);
  }
  // Called with the mutex released, so a block may call status() or removeChangeBlock(). One
  // removed after the copy was taken is still called this time.
  for (const auto& block : blocks)
    (*block)(now);
  const auto userInfo = Value::dictionary({{kStatusKey, static_cast<int>(now)}});
  const auto center = NotificationCenter::defaultCenter();
  center->post(kChangedNotification, Value(), userInfo);
  center->post(kDidChangeNotification, Value(), userInfo);
}

void Reachability::startMonitoring() {
  update([this] { monitoring_ = true; });
}

void Reachability::stopMonitoring() {
  update([this] { monitoring_ = false; });
}

bool Reachability::isMonitoring() const {
  std::lock_guard lock(mutex_);
  return monitoring_;
}

void Reachability::setStatus(Status status) {
  update([this, status] { current_ = status; });
}

std::uint64_t Reachability::returns() const {
  std::lock_guard lock(mutex_);
  return returns_;
}

Reachability::Status Reachability::status() const {
  std::lock_guard lock(mutex_);
  return visibleLocked();
}

bool Reachability::isReachable() const {
  const auto s = status();
  return s == Status::ReachableViaWiFi || s == Status::ReachableViaWWAN;
}

std::string Reachability::statusString() const {
  return toString(status());
}

std::string Reachability::toString(Status status) {
  switch (status) {
    case Status::NotReachable:
      return "Not Reachable";
    case Status::ReachableViaWWAN:
      return "Reachable via WWAN";
    case Status::ReachableViaWiFi:
      return "Reachable via WiFi";
    case Status::Unknown:
      break;
  }
  return "Unknown";
}

Reachability::BlockId Reachability::addChangeBlock(ChangeBlock block) {
  std::lock_guard lock(mutex_);
  // Ids rise and the map is sorted by them, so blocks are called in the order they were added.
  const BlockId id = nextBlock_++;
  blocks_.emplace(id, std::make_shared<ChangeBlock>(std::move(block)));
  return id;
}

void Reachability::removeChangeBlock(BlockId id) {
  std::lock_guard lock(mutex_);
  blocks_.erase(id);
}

}  // namespace plat
