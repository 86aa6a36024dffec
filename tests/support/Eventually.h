#pragma once
// Waits, bounded in real time, for work on other threads: polls until the condition holds or ten
// seconds have passed (then false, so the test fails instead of hanging).

#include <chrono>
#include <thread>

namespace support {

template <class Condition>
bool eventually(Condition done, std::chrono::steady_clock::duration bound = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace support
