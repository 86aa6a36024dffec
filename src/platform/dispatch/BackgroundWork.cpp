#include "platform/dispatch/BackgroundWork.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/WorkerPool.h"

namespace plat {

namespace {

// Waits of this class that run the main queue; main thread only, read from anywhere.
std::atomic<int> mainWaits{0};

// Waits, at most `bound`, until `outstanding` answers 0 (and, on the main thread, the main queue
// is empty). With `quietReport`, work that stops making progress for that long is named meanwhile.
bool finishWhile(const std::function<std::size_t()>& outstanding, std::chrono::milliseconds bound,
                 std::optional<std::chrono::milliseconds> quietReport = std::nullopt) {
  const bool onMain = isMainThread();
  if (onMain && mainWaits.load() > 0) {
    std::fprintf(stderr, "background work: a wait asked for within another one is refused\n");
    return false;
  }
  if (onMain) ++mainWaits;
  struct Leave {
    bool onMain;
    ~Leave() {
      if (onMain) --mainWaits;
    }
  } leave{onMain};
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + bound;
  auto quietSince = start;
  std::size_t lastLeft = 0;
  const auto busy = [] {
    std::string names;
    for (const auto& name : detail::busyPoolThreads())
      names += " " + name;
    return names;
  };
  for (;;) {
    if (onMain && detail::drainMainQueue() > 0) continue;
    const std::size_t left = outstanding();
    if (left == 0) {
      // A job's last step may queue its answer on the main queue: that runs before the owner goes.
      if (onMain && !detail::mainQueueEmpty()) continue;
      return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now > deadline) {
      std::fprintf(stderr, "background work: %zu task(s) still running after %lld ms:%s\n", left,
                   static_cast<long long>(bound.count()), busy().c_str());
      return false;
    }
    if (left != lastLeft) {
      lastLeft = left;
      quietSince = now;
    } else if (quietReport && now - quietSince > *quietReport) {
      std::fprintf(stderr, "background work: %zu task(s) of a closing session still running:%s\n", left,
                   busy().c_str());
      quietSince = now;
    }
    detail::waitForBackgroundChange(std::chrono::milliseconds(1));
  }
}

}  // namespace

bool BackgroundWork::joinSession(std::uint64_t session, std::chrono::milliseconds bound) {
  // Bounded: a job that never ends must not hold the main thread (and whatever it runs) for good.
  // Past the bound the caller goes on and the work left is named.
  constexpr std::chrono::seconds kQuietReport{10};
  return finishWhile([session] { return detail::backgroundWorkOutstanding(session); }, bound, kQuietReport);
}

bool BackgroundWork::waiting() {
  return mainWaits.load() > 0;
}

bool BackgroundWork::finish(std::chrono::milliseconds bound) {
  return finishWhile([] { return detail::backgroundWorkOutstanding(); }, bound);
}

std::uint64_t BackgroundWork::beginSession() {
  return detail::beginWorkSession();
}

bool BackgroundWork::finishSession(std::uint64_t session, std::chrono::milliseconds bound) {
  return finishWhile([session] { return detail::backgroundWorkOutstanding(session); }, bound);
}

}  // namespace plat
