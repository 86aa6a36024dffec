#pragma once
// Timers that run a task instead of calling a target: the timer holds a handler and the handler
// holds the task, so the task lives as long as the timer (until it is invalidated). Each firing
// runs the task on the timer's queue, without arguments.

#include <memory>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/Timer.h"

class ZXUTimerBlockHandler {
 public:
  explicit ZXUTimerBlockHandler(plat::Task block) : block_(std::move(block)) {}
  const plat::Task& block() const { return block_; }
  // The timer's action.
  void zxu_handleBlockWithTimer(plat::Timer& timer);

 private:
  plat::Task block_;
};

// A timer already scheduled on the run loop (the main queue); `seconds` is the interval.
std::shared_ptr<plat::Timer> zxu_scheduledTimerWithTimeInterval(double seconds, plat::Task block,
                                                                bool repeats);
// The same timer, not yet scheduled.
std::shared_ptr<plat::Timer> zxu_timerWithTimeInterval(double seconds, plat::Task block, bool repeats);
