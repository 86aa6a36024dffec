/*
 * Alternates between draining the main queue and sleeping until a task arrives, the time is up or
 * a stop is asked for.
 */
#include "platform/dispatch/RunLoop.h"

#include <atomic>

#include "platform/dispatch/ManualClock.h"
#include "platform/dispatch/WorkerPool.h"

namespace plat {

namespace {
std::atomic<bool> stopRequested{false};
}

std::size_t RunLoop::runUntilIdle() {
  return detail::drainMainQueue();
}

void RunLoop::runFor(Duration d) {
  const auto clock = Clock::currentShared();
  if (auto* manual = dynamic_cast<ManualClock*>(clock.get())) {
    // On a manual clock, tasks already queued run before time moves.
    detail::drainMainQueue();
    manual->advance(d);
    return;
  }
  const auto end = clock->monotonic() + d;
  for (;;) {
    detail::drainMainQueue();
    const auto now = clock->monotonic();
    if (now >= end) return;
    detail::waitForMainTask(end - now);
  }
}

void RunLoop::run() {
  stopRequested = false;
  while (!stopRequested) {
    detail::drainMainQueue();
    // A task just drained may have called stop; this leaves without another wait.
    if (stopRequested) break;
    detail::waitForMainTask(std::chrono::milliseconds(100));
  }
}

RunLoop::ExpectedAnswer::ExpectedAnswer() {
  detail::mainAnswerExpected(1);
}

RunLoop::ExpectedAnswer::~ExpectedAnswer() {
  detail::mainAnswerExpected(-1);
}

void RunLoop::setAnswerWatch(const AnswerWatch* watch) {
  detail::setAnswerWatch(watch);
}

void RunLoop::stop() {
  // The flag goes first, so the loop finds it set once woken.
  stopRequested = true;
  detail::wakeMainQueue();
}

}  // namespace plat
