#pragma once
// A clock that moves only when told. `advance` first lets the work already handed out finish at
// the current time, then fires every timer that falls due, in order of its
// due time (ties in the order they were added), and after each lets the work it handed out run:
// the main queue is drained when advance is called on the main thread, every other queue is
// waited for (with a bound) until all are idle, and so is every answer the clock is told to await.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>

#include "platform/dispatch/Clock.h"

namespace plat {

class ManualClock : public Clock {
 public:
  // Starts at the given wall time (default 2026-01-05 08:00:00 UTC, a Monday), monotonic time
  // 1000 s and boot time 5000 s.
  ManualClock();
  explicit ManualClock(std::chrono::system_clock::time_point start);

  std::chrono::system_clock::time_point now() const override;
  Duration monotonic() const override;
  Duration sinceBoot() const override;
  TimerId addTimer(Duration due, std::function<void()> fire) override;
  void cancelTimer(TimerId id) override;

  // Moves time forward by `by`, firing due timers in order.
  void advance(Duration by);
  // Moves time forward by `by` with nothing fired and nothing run: time the calling thread spent
  // busy (a task that spins). The timers that fell due meanwhile fire at the next advance.
  void pass(Duration by);
  // Lets queued work run without moving time. Background work that goes ten seconds of real time
  // with nothing finishing, or settling that is still busy after two minutes (work that keeps queueing
  // more), is reported to the give-up handler with what was still running, and settling stops.
  void settle();
  // The two real-time bounds of settling (a test of the bounds themselves shortens them).
  static void setSettleBounds(std::chrono::milliseconds noProgress, std::chrono::milliseconds total);
  static void resetSettleBounds();
  // Who is told when settling gives up (a test harness fails the running test); by default the
  // message goes to standard error. Null puts the default back.
  static void setGiveUpHandler(std::function<void(const std::string& message)> handler);
  // How many answers are still on their way to work the test's app sent off the main thread
  // (loads on the wire, their answers not yet handed to a queue); none by default. While it is
  // not 0, advance moves time on to no further timer: it lets queued work run, in real time,
  // until the count is 0, so each answer lands at the time it was asked for however slow the
  // machine, and the timers it sets fall due at the same times in every run; once it reads 0, what
  // the last answer queued runs before time moves. A count that stays the same for settling's
  // no-progress bound, or is not 0 after settling's total bound (it keeps moving), is reported to
  // the give-up handler, and time moves on.
  void setAwaited(std::function<std::size_t()> awaited);
  // Sets the wall time alone (a user changing the clock); timers are not affected.
  void setWallTime(std::chrono::system_clock::time_point t);
  std::size_t pendingTimers() const;
  // How long until the earliest timer falls due (zero when one is due now); none without timers.
  std::optional<Duration> untilNextTimer() const;

 private:
  mutable std::mutex mutex_;
  std::chrono::system_clock::time_point wall_;
  Duration mono_;
  Duration boot_;
  TimerId next_ = 1;
  std::map<std::tuple<Duration, TimerId>, std::function<void()>> timers_;
  std::function<std::size_t()> awaited_;

  // Settles, then lets queued work run until nothing awaited is on its way (see setAwaited).
  void settleAwaited();
};

}  // namespace plat
