/*
 * Fires an action on a queue after an interval, once or repeatedly. The queue's closure holds the
 * timer weakly, while keepAlive_ holds it strongly from schedule until invalidate. One mutex
 * guards the action, the validity, the handle and that reference.
 */
#include "platform/dispatch/Timer.h"

#include <algorithm>

namespace plat {

std::shared_ptr<Timer> Timer::timer(Duration interval, bool repeats, Action action) {
  return std::make_shared<Timer>(interval, repeats, std::move(action));
}

std::shared_ptr<Timer> Timer::scheduledTimer(Duration interval, bool repeats, Action action,
                                             DispatchQueuePtr queue) {
  auto timer = Timer::timer(interval, repeats, std::move(action));
  timer->schedule(std::move(queue));
  return timer;
}

Timer::Timer(Duration interval, bool repeats, Action action)
    : interval_(std::max(interval, kMinimumInterval)), repeats_(repeats), action_(std::move(action)) {}

void Timer::schedule(DispatchQueuePtr queue) {
  std::lock_guard lock(mutex_);
  if (!valid_ || keepAlive_ || !queue) return;
  // The timer now owns itself; only invalidate breaks this cycle.
  keepAlive_ = shared_from_this();
  auto fireOnQueue = [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->fire();
  };
  handle_ = repeats_ ? queue->scheduleRepeating(interval_, interval_, fireOnQueue)
                     : queue->schedule(interval_, fireOnQueue);
}

void Timer::fire() {
  Action action;
  {
    std::lock_guard lock(mutex_);
    if (!valid_) return;
    action = action_;  // a copy: the action may invalidate the timer while it runs
  }
  // Called without the lock, which is not recursive, so the action may call invalidate or isValid
  // on its own timer.
  if (action) action(*this);
  if (!repeats_) invalidate();
}

void Timer::invalidate() {
  std::shared_ptr<Timer> keepAlive;  // released last, after the lock
  // Swapped out so that whatever the action holds is destroyed after the lock is released, as its
  // destructors may call this timer.
  Action action;
  {
    std::lock_guard lock(mutex_);
    valid_ = false;
    handle_.cancel();
    action.swap(action_);
    keepAlive.swap(keepAlive_);
  }
}

bool Timer::isValid() const {
  std::lock_guard lock(mutex_);
  return valid_;
}

}  // namespace plat
