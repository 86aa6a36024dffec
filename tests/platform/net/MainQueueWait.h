#pragma once
// Drains the main queue until a condition holds, for tests whose answers arrive from the network
// thread. The wait is bounded in real time; on a manual clock, time is not moved.

#include <chrono>
#include <thread>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/ManualClock.h"
#include "platform/dispatch/RunLoop.h"

template <class Condition>
bool runMainUntil(Condition done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const bool manual = dynamic_cast<plat::ManualClock*>(&plat::Clock::current()) != nullptr;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (manual) {
      plat::RunLoop::runUntilIdle();
      if (!done()) std::this_thread::yield();
    } else {
      plat::RunLoop::runFor(std::chrono::milliseconds(1));
    }
  }
  return true;
}
