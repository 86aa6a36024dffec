#include "im/sdk/core/manager/ServerTime.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/dispatch/Clock.h"
#include "platform/notify/NotificationCenter.h"

namespace {

std::mutex instanceMutex;
std::shared_ptr<ServerTime> sharedInstance;

std::int64_t deviceSeconds() {
  // Cut toward zero, as the offset is kept in whole seconds.
  const auto since = plat::Clock::current().now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

}  // namespace

std::shared_ptr<ServerTime> ServerTime::instance() {
  std::lock_guard lock(instanceMutex);
  if (!sharedInstance) {
    sharedInstance.reset(new ServerTime());
    observeClockChanges(sharedInstance);
  }
  return sharedInstance;
}

void ServerTime::resetInstance() {
  std::shared_ptr<ServerTime> previous;
  {
    std::lock_guard lock(instanceMutex);
    previous = std::move(sharedInstance);
  }
  learntServer_.store(0);
  learntBoot_.store(0);
}

// The centre holds the observation by a weak owner and drops it by itself; reaching for the
// centre here could find it already destroyed when the process exits.
ServerTime::~ServerTime() = default;

void ServerTime::observeClockChanges(const std::shared_ptr<ServerTime>& self) {
  plat::NotificationCenter::defaultCenter()->addObserver(
      self, kSystemClockDidChangeNotification, [](const plat::Notification& notification) {
        IM_CORE_LOG_INFO("device clock changed ({}); the server's time goes on from when it was learnt",
                         notification.name);
      });
}

void ServerTime::setServerTime(std::uint64_t serverSeconds) {
  instance();
  // A reader between the two stores sees the new time with the old boot mark at worst: a moment
  // late, never a time of the device clock.
  learntBoot_.store(plat::Clock::current().sinceBoot().count());
  learntServer_.store(
      std::chrono::duration_cast<plat::Duration>(std::chrono::seconds(serverSeconds)).count());
}

std::uint64_t ServerTime::time() {
  const std::int64_t server = learntServer_.load();
  if (server == 0) return static_cast<std::uint64_t>(std::max<std::int64_t>(deviceSeconds(), 0));
  const plat::Duration since(plat::Clock::current().sinceBoot().count() - learntBoot_.load());
  const auto now = plat::Duration(server) + std::max(since, plat::Duration::zero());
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::int32_t ServerTime::offset() {
  return static_cast<std::int32_t>(deviceSeconds() - static_cast<std::int64_t>(time()));
}
