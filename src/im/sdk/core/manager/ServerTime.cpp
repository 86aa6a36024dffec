#include "im/sdk/core/manager/ServerTime.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/base/Guarded.h"
#include "platform/base/NoDestructor.h"
#include "platform/dispatch/Clock.h"
#include "platform/notify/NotificationCenter.h"

namespace {

// The server's time when it arrived and the boot clock then, read and written together: a reader
// that took one without the other would carry a time from another arrival's moment.
struct Learnt {
  plat::Duration server{};  // since 1970; zero until learnt
  plat::Duration boot{};
};
// Never destroyed: an IM queue still stamping a line while the process exits finds it whole.
plat::Guarded<Learnt>& learnt() {
  static plat::NoDestructor<plat::Guarded<Learnt>> pair;
  return *pair;
}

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
  learnt().set(Learnt{});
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
  learnt().set(Learnt{std::chrono::seconds(serverSeconds), plat::Clock::current().sinceBoot()});
}

std::uint64_t ServerTime::time() {
  // The boot clock is read before the pair: a pair learnt in between arrived after that moment,
  // and then counts as carried for no time at all.
  const plat::Duration boot = plat::Clock::current().sinceBoot();
  const Learnt last = learnt().get();
  if (last.server == plat::Duration::zero())
    return static_cast<std::uint64_t>(std::max<std::int64_t>(deviceSeconds(), 0));
  const auto now = last.server + std::max(boot - last.boot, plat::Duration::zero());
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

std::int32_t ServerTime::offset() {
  return static_cast<std::int32_t>(deviceSeconds() - static_cast<std::int64_t>(time()));
}
