#include "support/RunMainUntil.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/ManualClock.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/WorkerPool.h"
#include "platform/net/URLSession.h"
#include "support/ChildProcess.h"

namespace support {

namespace {

plat::ManualClock* manualClock() {
  return dynamic_cast<plat::ManualClock*>(&plat::Clock::current());
}

void runOnce(Pump pump) {
  if (pump == Pump::OtherProgram) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return;
  }
  if (pump == Pump::None || !plat::isMainThread()) {
    std::this_thread::yield();
    return;
  }
  auto* manual = manualClock();
  if (!manual) {
    plat::RunLoop::runFor(std::chrono::milliseconds(1));
    return;
  }
  if (pump == Pump::Settle) {
    manual->settle();
  } else {
    plat::RunLoop::runUntilIdle();
  }
  // The answers come from other threads: let them run before looking again.
  std::this_thread::yield();
}

}  // namespace

bool boundedByParent() {
  // Named by the test that started this program; a program forked from it (a death test's) or
  // started by other means has another parent, and is bounded by its own waits.
  static const pid_t parent = [] {
    const char* named = std::getenv(ChildProcess::kParentVariable);
    const pid_t pid = named ? static_cast<pid_t>(std::atol(named)) : 0;
    return pid > 1 && pid == getppid() ? pid : 0;
  }();
  return parent != 0 && getppid() == parent;
}

bool runMainUntil(Pump pump, const std::function<bool()>& done, std::chrono::milliseconds bound) {
  auto deadline = std::chrono::steady_clock::now() + bound;
  // Work first: a caller that already holds its condition still gets the queue drained once.
  for (;;) {
    runOnce(pump);
    if (done()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now <= deadline) continue;
    if (!boundedByParent()) return false;
    // Past its own bound, the wait looks for its parent again a second on.
    deadline = now + std::chrono::seconds(1);
  }
}

bool runMainUntilTimersDue(const std::function<bool()>& done, const std::function<bool()>& mayMove,
                           std::chrono::milliseconds bound) {
  return runMainUntil(
      Pump::Settle,
      [&] {
        if (done()) return true;
        auto* manual = manualClock();
        if (!manual || !plat::isMainThread() || (mayMove && !mayMove())) return false;
        if (const auto next = manual->untilNextTimer()) manual->advance(*next);
        return false;
      },
      bound);
}

std::size_t sentOffMain() {
  return plat::detail::backgroundWorkOutstanding() + plat::URLSession::loadsRunning();
}

bool nothingLeftToRun() {
  if (plat::isMainThread() && !plat::detail::mainQueueEmpty()) return false;
  if (sentOffMain() > 0) return false;
  const auto* manual = manualClock();
  const auto next = manual ? manual->untilNextTimer() : std::nullopt;
  return !next || *next > plat::Duration::zero();
}

bool mainQueueIdle() {
  return plat::detail::mainQueueEmpty();
}

bool walkClock(plat::Duration span, const std::function<bool()>& atEach, plat::Duration* walked) {
  auto* manual = manualClock();
  if (walked) *walked = plat::Duration::zero();
  if (!manual) return atEach();
  const auto start = manual->monotonic();
  const auto end = start + span;
  for (;;) {
    if (walked) *walked = manual->monotonic() - start;
    if (!atEach()) return false;
    const auto left = end - manual->monotonic();
    if (left <= plat::Duration::zero()) return true;
    const auto next = manual->untilNextTimer();
    // A timer due now has already run in the look's settling; one due again at once still moves
    // the walk on by the least step, so a repeating timer of no interval cannot hold it.
    manual->advance(next ? std::clamp(*next, plat::Duration(1), left) : left);
  }
}

}  // namespace support
