/*
 * The lock callers hold is the flag locked_, not the mutex, which guards the two fields only
 * briefly; condition() therefore answers even while someone holds the lock.
 */
#include "platform/dispatch/ConditionLock.h"

namespace plat {

int ConditionLock::condition() const {
  std::lock_guard guard(mutex_);
  return condition_;
}

void ConditionLock::lock() {
  std::unique_lock guard(mutex_);
  changed_.wait(guard, [&] { return !locked_; });
  locked_ = true;
}

void ConditionLock::unlock() {
  {
    std::lock_guard guard(mutex_);
    locked_ = false;
  }
  changed_.notify_all();
}

void ConditionLock::lockWhenCondition(int condition) {
  std::unique_lock guard(mutex_);
  changed_.wait(guard, [&] { return !locked_ && condition_ == condition; });
  locked_ = true;
}

bool ConditionLock::lockWhenCondition(int condition, std::chrono::steady_clock::duration bound) {
  std::unique_lock guard(mutex_);
  if (!changed_.wait_for(guard, bound, [&] { return !locked_ && condition_ == condition; })) return false;
  locked_ = true;
  return true;
}

void ConditionLock::unlockWithCondition(int condition) {
  {
    std::lock_guard guard(mutex_);
    condition_ = condition;
    locked_ = false;
  }
  // Wakes all, since waiters may want different conditions: with 1 set, a single wake-up could go
  // to one waiting for 2, and the one waiting for 1 would sleep on.
  changed_.notify_all();
}

}  // namespace plat
