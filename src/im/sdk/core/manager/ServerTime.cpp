#include "im/sdk/core/manager/ServerTime.h"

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
  offset_.store(0);
}

// The centre holds the observation by a weak owner and drops it by itself; reaching for the
// centre here could find it already destroyed when the process exits.
ServerTime::~ServerTime() = default;

void ServerTime::observeClockChanges(const std::shared_ptr<ServerTime>& self) {
  plat::NotificationCenter::defaultCenter()->addObserver(
      self, kSystemClockDidChangeNotification, [](const plat::Notification& notification) {
        IM_CORE_LOG_INFO("device clock changed ({}); the server clock offset stays until the next sign-in",
                         notification.name);
      });
}

void ServerTime::setServerTime(std::uint64_t serverSeconds) {
  instance();
  const std::int64_t difference = deviceSeconds() - static_cast<std::int64_t>(serverSeconds);
  offset_.store(static_cast<std::int32_t>(difference));
}

std::uint64_t ServerTime::time() {
  return static_cast<std::uint64_t>(deviceSeconds() - static_cast<std::int64_t>(offset_.load()));
}

std::int32_t ServerTime::offset() {
  return offset_.load();
}
