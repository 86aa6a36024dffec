#pragma once
// Delayed calls aimed at one target, cancelled together (the platform's perform-after-delay and
// cancel-previous-perform-requests pair). The calls run on the main queue, on the clock.
#include <functional>
#include <vector>

#include "platform/dispatch/TimerHandle.h"

class QYVDelayedCalls {
 public:
  void perform(double seconds, std::function<void()> call);
  void cancelAll() { pending_.clear(); }
  // Calls still waiting.
  std::size_t pendingCount() const;

 private:
  std::vector<plat::TimerHandle> pending_;
};
