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

  // Held by work that will shortly answer on the main queue (a network load the main queue
  // waits for). While any is held, the idle run loop watches the queue for a short while before
  // it sleeps: the answer then runs at once instead of after the wake-up of a sleeping thread,
  // which costs more than the wait.
  class ExpectedAnswer {
   public:
    ExpectedAnswer();
    ~ExpectedAnswer();
    ExpectedAnswer(const ExpectedAnswer&) = delete;
    ExpectedAnswer& operator=(const ExpectedAnswer&) = delete;
  };
  // Work that can move on the main thread itself while it watches (the network engine reading
  // its sockets) is stepped over and over meanwhile, instead of waking a thread of its own;
  // null for none.
  static void setAnswerWatchStep(void (*step)());
};

}  // namespace plat
