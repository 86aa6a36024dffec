#pragma once
// The process's background work as a whole: every task queued on a serial or concurrent queue and
// every queued operation, from the moment it is queued until it has finished. Before the state
// such work reports to goes (the process-wide resets, the end of the process), the work is let
// finish, so no job outlives the objects it reports to.

#include <chrono>

namespace plat {

class BackgroundWork {
 public:
  static constexpr std::chrono::seconds kFinishBound{10};

  // Waits (real time, at most `bound`) until no background work is left. On the main thread the
  // main queue runs meanwhile, so a job that waits for it, or whose answer it carries, finishes
  // and is answered while its owner still exists. Answers whether the work finished; when it did
  // not, a line on standard error says how much is left.
  static bool finish(std::chrono::milliseconds bound = kFinishBound);
};

}  // namespace plat
