#include "platform/dispatch/ManualClock.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/WorkerPool.h"

namespace plat {

namespace {

// 2026-01-05 08:00:00 UTC.
constexpr std::chrono::seconds kDefaultStart{1767600000};
// How long settling waits for background work that makes no progress before it gives up, and how
// long one settling may take in all, however busy its work keeps (real time).
constexpr std::chrono::milliseconds kDefaultSettleBound{10'000};
constexpr std::chrono::milliseconds kDefaultSettleTotal{120'000};

struct SettleBounds {
  std::atomic<std::chrono::milliseconds::rep> noProgress{kDefaultSettleBound.count()};
  std::atomic<std::chrono::milliseconds::rep> total{kDefaultSettleTotal.count()};
};

SettleBounds& settleBounds() {
  static SettleBounds b;
  return b;
}

std::string inSeconds(std::chrono::milliseconds d) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g s", static_cast<double>(d.count()) / 1000.0);
  return text;
}

struct GiveUp {
  std::mutex mutex;
  std::function<void(const std::string&)> handler;
};

GiveUp& giveUp() {
  static GiveUp g;
  return g;
}

void reportGiveUp(const std::string& message) {
  std::function<void(const std::string&)> handler;
  {
    auto& g = giveUp();
    std::lock_guard lock(g.mutex);
    handler = g.handler;
  }
  if (handler) {
    handler(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

// What was still running when settling gave up: the count and the queues' threads at work.
std::string stillRunning(std::size_t outstanding) {
  std::string text = std::to_string(outstanding) + " task(s) outstanding";
  const auto busy = detail::busyPoolThreads();
  if (!busy.empty()) {
    text += "; busy threads:";
    for (const auto& name : busy)
      text += " " + name;
  }
  return text;
}

}  // namespace

ManualClock::ManualClock() : ManualClock(std::chrono::system_clock::time_point(kDefaultStart)) {}

ManualClock::ManualClock(std::chrono::system_clock::time_point start)
    : wall_(start), mono_(std::chrono::seconds(1000)), boot_(std::chrono::seconds(5000)) {}

std::chrono::system_clock::time_point ManualClock::now() const {
  std::lock_guard lock(mutex_);
  return wall_;
}

Duration ManualClock::monotonic() const {
  std::lock_guard lock(mutex_);
  return mono_;
}

Duration ManualClock::sinceBoot() const {
  std::lock_guard lock(mutex_);
  return boot_;
}

Clock::TimerId ManualClock::addTimer(Duration due, std::function<void()> fire) {
  std::lock_guard lock(mutex_);
  const TimerId id = next_++;
  timers_.emplace(std::make_tuple(due, id), std::move(fire));
  return id;
}

void ManualClock::cancelTimer(TimerId id) {
  std::lock_guard lock(mutex_);
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (std::get<1>(it->first) == id) {
      timers_.erase(it);
      return;
    }
  }
}

void ManualClock::setAwaited(std::function<std::size_t()> awaited) {
  std::lock_guard lock(mutex_);
  awaited_ = std::move(awaited);
}

void ManualClock::settleAwaited() {
  settle();
  std::function<std::size_t()> awaited;
  {
    std::lock_guard lock(mutex_);
    awaited = awaited_;
  }
  if (!awaited) return;
  // As for settling: a count that stays put is stuck, and a count that keeps moving without
  // reaching 0 (loads asked again and again, loads that overlap) has the bound on the whole wait.
  const std::chrono::milliseconds bound{settleBounds().noProgress.load()};
  const std::chrono::milliseconds total{settleBounds().total.load()};
  const auto started = std::chrono::steady_clock::now();
  auto deadline = started + bound;
  const bool onMain = isMainThread();
  for (std::size_t last = 0;;) {
    const std::size_t left = awaited();
    if (left == 0) break;
    const auto now = std::chrono::steady_clock::now();
    if (now - started > total) {
      reportGiveUp("ManualClock: " + std::to_string(left) + " answer(s) awaited still on their way after " +
                   inSeconds(total) + ": time moves on without them");
      return;
    }
    if (left != last) {
      last = left;
      deadline = now + bound;
    } else if (now > deadline) {
      reportGiveUp("ManualClock: " + std::to_string(left) + " answer(s) awaited made no progress for " +
                   inSeconds(bound) + ": time moves on without them");
      return;
    }
    // An answer comes as a main-queue task (or is read by the main thread waiting for one).
    if (onMain)
      detail::waitForMainTask(std::chrono::milliseconds(1));
    else
      detail::waitForBackgroundChange(std::chrono::milliseconds(1));
    settle();
  }
  // The last answer was handed to its queue before the count fell, maybe after the settle above:
  // it runs now, at the time it was asked for, before time moves on.
  settle();
}

void ManualClock::advance(Duration by) {
  // Work handed out before the call happened at the time before it: let it finish first, so
  // what it stamps does not depend on how fast the threads ran.
  settleAwaited();
  Duration target;
  {
    std::lock_guard lock(mutex_);
    target = mono_ + std::max(by, Duration::zero());
  }
  for (;;) {
    std::function<void()> fire;
    {
      std::lock_guard lock(mutex_);
      if (timers_.empty() || std::get<0>(timers_.begin()->first) > target) {
        // Time a task let pass on its own (pass) stays passed.
        const Duration step = std::max(target - mono_, Duration::zero());
        mono_ += step;
        boot_ += step;
        wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(step);
        break;
      }
      const Duration due = std::get<0>(timers_.begin()->first);
      if (due > mono_) {
        const Duration step = due - mono_;
        mono_ += step;
        boot_ += step;
        wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(step);
      }
      fire = std::move(timers_.begin()->second);
      timers_.erase(timers_.begin());
    }
    fire();
    settleAwaited();
  }
  settle();
}

void ManualClock::pass(Duration by) {
  const Duration step = std::max(by, Duration::zero());
  std::lock_guard lock(mutex_);
  mono_ += step;
  boot_ += step;
  wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(step);
}

void ManualClock::settle() {
  // The bound is on work that makes no progress, not on settling as a whole: on a busy machine a
  // long run of tasks that each finish can take longer than the bound between them.
  // Work that keeps churning (a task that queues another each time it runs) never stops making
  // progress, so settling as a whole has a bound too.
  const std::chrono::milliseconds bound{settleBounds().noProgress.load()};
  const std::chrono::milliseconds total{settleBounds().total.load()};
  const auto started = std::chrono::steady_clock::now();
  auto deadline = started + bound;
  const auto progressed = [&] { deadline = std::chrono::steady_clock::now() + bound; };
  // Progress is a task finished, not only a changed count: work that queues its next task as it
  // ends keeps the count the same however many tasks finish.
  std::size_t lastOutstanding = 0;
  std::uint64_t lastFinished = detail::backgroundWorkFinishedSoFar();
  const bool onMain = isMainThread();
  for (;;) {
    if (std::chrono::steady_clock::now() - started > total) {
      reportGiveUp("ManualClock: settling still busy after " + inSeconds(total) + ": " +
                   stillRunning(detail::backgroundWorkOutstanding()));
      return;
    }
    // The work already handed out finishes before the next due timer fires, so the tasks a timer
    // queues run before any timer due after (or at the same moment as) it.
    if (onMain && detail::drainMainQueue() > 0) {
      progressed();
      continue;
    }
    if (const std::size_t outstanding = detail::backgroundWorkOutstanding(); outstanding > 0) {
      if (const std::uint64_t finished = detail::backgroundWorkFinishedSoFar();
          outstanding != lastOutstanding || finished != lastFinished) {
        lastOutstanding = outstanding;
        lastFinished = finished;
        progressed();
      } else if (std::chrono::steady_clock::now() > deadline) {
        reportGiveUp("ManualClock: background work made no progress for " + inSeconds(bound) + ": " +
                     stillRunning(outstanding));
        return;
      }
      detail::waitForBackgroundChange(std::chrono::milliseconds(1));
      continue;
    }
    lastOutstanding = 0;
    if (onMain && !detail::mainQueueEmpty()) continue;
    std::function<void()> fire;
    {
      std::lock_guard lock(mutex_);
      if (timers_.empty() || std::get<0>(timers_.begin()->first) > mono_) return;
      fire = std::move(timers_.begin()->second);
      timers_.erase(timers_.begin());
    }
    fire();
    progressed();
  }
}

void ManualClock::setSettleBounds(std::chrono::milliseconds noProgress, std::chrono::milliseconds total) {
  settleBounds().noProgress = noProgress.count();
  settleBounds().total = total.count();
}

void ManualClock::resetSettleBounds() {
  setSettleBounds(kDefaultSettleBound, kDefaultSettleTotal);
}

void ManualClock::setGiveUpHandler(std::function<void(const std::string& message)> handler) {
  auto& g = giveUp();
  std::lock_guard lock(g.mutex);
  g.handler = std::move(handler);
}

void ManualClock::setWallTime(std::chrono::system_clock::time_point t) {
  std::lock_guard lock(mutex_);
  wall_ = t;
}

std::size_t ManualClock::pendingTimers() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

std::optional<Duration> ManualClock::untilNextTimer() const {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return std::nullopt;
  return std::max(std::get<0>(timers_.begin()->first) - mono_, Duration::zero());
}

}  // namespace plat
