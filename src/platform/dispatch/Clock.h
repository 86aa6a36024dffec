#pragma once
// All time goes through the current clock: wall time, the monotonic clock, the boot-time clock
// and the timers behind every delayed task. The process runs on the real clock; tests install a
// ManualClock and advance it, so delayed work runs at once and in order.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

using Duration = std::chrono::nanoseconds;
using namespace std::chrono_literals;

class Clock {
 public:
  using TimerId = std::uint64_t;

  virtual ~Clock() = default;

  // Wall time.
  virtual std::chrono::system_clock::time_point now() const = 0;
  // Time since an arbitrary start that never goes back (no sleep counted).
  virtual Duration monotonic() const = 0;
  // Time since the machine booted, sleep included.
  virtual Duration sinceBoot() const = 0;

  // Calls `fire` once the monotonic clock reaches `due`. `fire` runs on the clock's own thread
  // (real clock) or inside ManualClock::advance (manual clock); it must only hand work to a queue.
  virtual TimerId addTimer(Duration due, std::function<void()> fire) = 0;
  // A cancelled timer never fires; cancelling a fired or unknown timer does nothing.
  virtual void cancelTimer(TimerId id) = 0;

  // Seconds since 1970 of the wall time.
  double secondsSince1970() const;

  // The clock in use. The real clock unless a test installed another.
  static Clock& current();
  static std::shared_ptr<Clock> currentShared();
  // Installs a clock (nullptr restores the real clock). Timers stay with the clock they were
  // added to.
  static void install(std::shared_ptr<Clock> clock);
  static std::shared_ptr<Clock> real();
};

}  // namespace plat
