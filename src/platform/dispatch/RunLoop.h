#pragma once
// The main thread's run loop: it drains the main queue. The executable runs it until stopped;
// a test drains it with runUntilIdle() or runFor().

#include <chrono>
#include <optional>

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

  // When the main queue's task now running began, on the real clock, or none while the main
  // thread runs no task (a task that drains the queue within itself counts as one): what a watch
  // for a main thread held too long reads, from any thread.
  static std::optional<std::chrono::steady_clock::time_point> taskRunningSince();

  // Held by work that will shortly answer on the main queue (a network load the main queue
  // waits for). While any is held, the idle run loop sleeps in the answer watch, if one is set:
  // the main thread then reads the answer itself, instead of being woken by the thread that did.
  class ExpectedAnswer {
   public:
    ExpectedAnswer();
    ~ExpectedAnswer();
    ExpectedAnswer(const ExpectedAnswer&) = delete;
    ExpectedAnswer& operator=(const ExpectedAnswer&) = delete;
  };
  // What the idle main thread sleeps in while an answer is expected (the network engine's
  // sockets). wait() sleeps at most `d`, until what it watches has something, which it then
  // handles, or until interrupt() is called from any thread for a main-queue task or stop(); it
  // answers false at once when it cannot watch now (the queue then sleeps as usual).
  class AnswerWatch {
   public:
    virtual ~AnswerWatch() = default;
    virtual bool wait(Duration d) const = 0;
    virtual void interrupt() const = 0;
  };
  // One watch at a time; null for none. The watch must outlive its setting.
  static void setAnswerWatch(const AnswerWatch* watch);
};

}  // namespace plat
