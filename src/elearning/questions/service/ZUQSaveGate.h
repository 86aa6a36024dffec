#pragma once
// Holds a finishing call back until the answers saved before it have gone out: the server must
// not close an attempt while one of its answers is still on the way. It looks every 50 ms on the
// clock and sends once no call of the save class is queued or running, or after 10 s at the
// latest (a save that hangs must not keep the learner from finishing). A new wait replaces the
// earlier one; destroying the gate drops the wait. Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/TimerHandle.h"

class ZUQSaveGate {
 public:
  static constexpr plat::Duration kPollInterval = std::chrono::milliseconds(50);
  static constexpr plat::Duration kLongestWait = std::chrono::seconds(10);

  // Whether an e-learning call of the response class is queued or running.
  static bool pending(std::string_view responseClass);

  // Runs `send` now when nothing of `saveClass` is pending, else once nothing is.
  void whenSaved(std::string saveClass, std::function<void()> send);
  void cancel() { timer_.cancel(); }
  bool waiting() const { return timer_.active(); }

 private:
  plat::TimerHandle timer_;
};
