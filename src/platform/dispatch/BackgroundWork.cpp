#include "platform/dispatch/BackgroundWork.h"

#include <cstdio>
#include <functional>
#include <string>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/WorkerPool.h"

namespace plat {

namespace {

bool finishWhile(const std::function<std::size_t()>& outstanding, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  const bool onMain = isMainThread();
  for (;;) {
    if (onMain && detail::drainMainQueue() > 0) continue;
    const std::size_t left = outstanding();
    if (left == 0) {
      // A job's last step may queue its answer on the main queue: that runs before the owner goes.
      if (onMain && !detail::mainQueueEmpty()) continue;
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "background work: %zu task(s) still running after %lld ms\n", left,
                   static_cast<long long>(bound.count()));
      return false;
    }
    detail::waitForBackgroundChange(std::chrono::milliseconds(1));
  }
}

}  // namespace

void BackgroundWork::joinSession(std::uint64_t session) {
  // No time bound: what the session's work reports to must outlive it, so giving up would only
  // move the fault later. The main queue keeps running, and work that stops making progress is
  // named on standard error, so a stuck job shows itself rather than a silent wait.
  constexpr std::chrono::seconds kQuietReport{10};
  const bool onMain = isMainThread();
  auto quietSince = std::chrono::steady_clock::now();
  std::size_t lastLeft = 0;
  for (;;) {
    if (onMain && detail::drainMainQueue() > 0) continue;
    const std::size_t left = detail::backgroundWorkOutstanding(session);
    if (left == 0) {
      if (onMain && !detail::mainQueueEmpty()) continue;
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (left != lastLeft) {
      lastLeft = left;
      quietSince = now;
    } else if (now - quietSince > kQuietReport) {
      std::string busy;
      for (const auto& name : detail::busyPoolThreads()) busy += " " + name;
      std::fprintf(stderr, "background work: %zu task(s) of a closing session still running:%s\n",
                   left, busy.c_str());
      quietSince = now;
    }
    detail::waitForBackgroundChange(std::chrono::milliseconds(1));
  }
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
