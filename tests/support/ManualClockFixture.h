#pragma once
// Installs a manual clock for the life of the object and puts the real clock back afterwards.
//
//   ManualClockScope time;            // or derive a test fixture from ManualClockTest
//   queue->after(30s, ...);
//   time.advance(30s);                // the task has run when this returns

#include <gtest/gtest.h>

#include <memory>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/ManualClock.h"
#include "platform/dispatch/RunLoop.h"

class ManualClockScope {
 public:
  ManualClockScope() : clock_(std::make_shared<plat::ManualClock>()) { plat::Clock::install(clock_); }
  ~ManualClockScope() {
    clock_->settle();
    plat::Clock::install(nullptr);
  }
  ManualClockScope(const ManualClockScope&) = delete;
  ManualClockScope& operator=(const ManualClockScope&) = delete;

  plat::ManualClock& clock() { return *clock_; }
  void advance(plat::Duration by) { clock_->advance(by); }
  void settle() { clock_->settle(); }

 private:
  std::shared_ptr<plat::ManualClock> clock_;
};

class ManualClockTest : public ::testing::Test {
 protected:
  ManualClockScope time;
};
