#pragma once
// Tracks a set of tasks: notify runs once all that entered have left; wait blocks with a bound.

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"

namespace plat {

class DispatchGroup {
 public:
  void enter();
  void leave();
  void async(const DispatchQueuePtr& queue, Task task);
  // Runs `task` on `queue` when the group is empty (at once when it already is).
  void notify(const DispatchQueuePtr& queue, Task task);
  // Waits up to `timeout` of real time; answers whether the group became empty.
  bool wait(Duration timeout);

 private:
  struct State;
  std::shared_ptr<State> state_ = makeState();
  static std::shared_ptr<State> makeState();
};

}  // namespace plat
