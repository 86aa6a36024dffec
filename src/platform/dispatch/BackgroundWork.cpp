#include "platform/dispatch/BackgroundWork.h"

#include <cstdio>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/WorkerPool.h"

namespace plat {

bool BackgroundWork::finish(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  const bool onMain = isMainThread();
  for (;;) {
    if (onMain && detail::drainMainQueue() > 0) continue;
    const std::size_t left = detail::backgroundWorkOutstanding();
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

}  // namespace plat
