/*
 * Counts entered tasks in a state shared with the queued closures, so a task can still leave after
 * its group object is gone. The leave that brings the count to zero wakes the waiters and queues
 * the stored notifications.
 */
#include "platform/dispatch/DispatchGroup.h"

#include <utility>

namespace plat {

struct DispatchGroup::State {
  std::mutex mutex;
  std::condition_variable empty;
  long count = 0;
  std::vector<std::pair<DispatchQueuePtr, Task>> notifications;
};

std::shared_ptr<DispatchGroup::State> DispatchGroup::makeState() {
  return std::make_shared<State>();
}

void DispatchGroup::enter() {
  std::lock_guard lock(state_->mutex);
  ++state_->count;
}

void DispatchGroup::leave() {
  std::vector<std::pair<DispatchQueuePtr, Task>> ready;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->count == 0) return;  // unbalanced leave: ignored rather than going negative
    // With two entered, the first leave goes from 2 to 1 and takes nothing; the second reaches 0
    // and takes the list, leaving it empty so each notification is queued once.
    if (--state_->count == 0) ready.swap(state_->notifications);
  }
  state_->empty.notify_all();
  for (auto& [queue, task] : ready)
    queue->async(std::move(task));
}

void DispatchGroup::async(const DispatchQueuePtr& queue, Task task) {
  // Counted before queuing, so a notify or wait right after this call already sees the task.
  enter();
  queue->async([state = state_, task = std::move(task)] {
    task();
    DispatchGroup group;  // leaves through the shared state
    group.state_ = state;
    group.leave();
  });
}

void DispatchGroup::notify(const DispatchQueuePtr& queue, Task task) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->count > 0) {
      state_->notifications.emplace_back(queue, std::move(task));
      return;
    }
  }
  queue->async(std::move(task));
}

bool DispatchGroup::wait(Duration timeout) {
  std::unique_lock lock(state_->mutex);
  return state_->empty.wait_for(lock, timeout, [this] { return state_->count == 0; });
}

}  // namespace plat
