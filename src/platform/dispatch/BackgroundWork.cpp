#include "platform/dispatch/BackgroundWork.h"

#include <cstdio>
#include <functional>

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
