#pragma once
// Drains the main queue until a condition holds, for work that passes through background queues
// before it completes on the main queue. Bounded in real time; timers stay on the manual clock.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/dispatch/RunLoop.h"

inline bool drainUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds bound = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (true) {
    plat::RunLoop::runUntilIdle();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
}
