#pragma once
// The main thread's run loop: it drains the main queue. The executable runs it until stopped;
// a test drains it with runUntilIdle() or runFor().

#include "platform/dispatch/Clock.h"

namespace plat {

class RunLoop {
 public:
  // Runs main-queue tasks (also those they queue) until none is left; answers how many ran.
  // Must be called on the main thread.
  static std::size_t runUntilIdle();
  // Runs main-queue tasks until `d` has passed on the current clock. On a manual clock the clock
  // is advanced by `d`, firing due timers in order.
  static void runFor(Duration d);
  // Runs until stop() is called (from any thread).
  static void run();
  static void stop();
};

}  // namespace plat
