#pragma once
// A timer as the platform's: once scheduled it calls its action on its queue (the main queue,
// whose run loop is the one the platform runs) after its interval, and again every interval when
// it repeats, until it is invalidated. A scheduled timer keeps itself alive until it is
// invalidated (a timer that does not repeat invalidates itself after firing); invalidating
// releases the action and everything it holds.

#include <functional>
#include <memory>
#include <mutex>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TimerHandle.h"

namespace plat {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Action = std::function<void(Timer& timer)>;

  // The platform's shortest interval; shorter ones (and negative ones) are raised to it.
  static constexpr Duration kMinimumInterval = std::chrono::microseconds(100);

  // A timer that is not yet scheduled.
  static std::shared_ptr<Timer> timer(Duration interval, bool repeats, Action action);
  // A timer already scheduled on `queue`.
  static std::shared_ptr<Timer> scheduledTimer(Duration interval, bool repeats, Action action,
                                               DispatchQueuePtr queue = DispatchQueue::main());

  Timer(Duration interval, bool repeats, Action action);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts the timer; a timer is scheduled at most once, and an invalidated one never.
  void schedule(DispatchQueuePtr queue = DispatchQueue::main());
  // Calls the action now, on the calling thread; a timer that does not repeat is then invalidated.
  void fire();
  void invalidate();
  bool isValid() const;

  Duration timeInterval() const { return interval_; }
  bool repeats() const { return repeats_; }

 private:
  const Duration interval_;
  const bool repeats_;
  mutable std::mutex mutex_;
  Action action_;
  bool valid_ = true;
  TimerHandle handle_;
  std::shared_ptr<Timer> keepAlive_;  // set while scheduled
};

}  // namespace plat
