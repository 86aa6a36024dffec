/*
 * Lets a caller wait on a queue until a flag, shared by every copy of the answer, is set.
 */
#include "platform/dispatch/QueueAnswer.h"

#include <utility>

namespace plat {

QueueAnswer::QueueAnswer(DispatchQueuePtr from) : state_(std::make_shared<State>()) {
  state_->from = std::move(from);
}

void QueueAnswer::give() const {
  // Set before the wake, so a woken waiter that tests the flag again finds it.
  state_->given.store(true, std::memory_order_release);
  state_->from->wakeWaiters();
}

bool QueueAnswer::given() const {
  return state_->given.load(std::memory_order_acquire);
}

void QueueAnswer::wait() const {
  state_->from->waitUntil([state = state_.get()] { return state->given.load(std::memory_order_acquire); });
}

bool QueueAnswer::waitFor(Duration bound) const {
  return state_->from->waitUntil(
      [state = state_.get()] { return state->given.load(std::memory_order_acquire); }, bound);
}

}  // namespace plat
