#pragma once
// A lock with an integer condition, as the platform's condition lock: lock() takes it whatever the
// condition, lockWhenCondition(c) only once it is free and its condition is c, and
// unlockWithCondition(c) releases it with a new condition. A gate between a loader and its readers
// is the usual use: readers wait for condition 1, then release at once with unlock().

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace plat {

class ConditionLock {
 public:
  explicit ConditionLock(int condition = 0) : condition_(condition) {}
  ConditionLock(const ConditionLock&) = delete;
  ConditionLock& operator=(const ConditionLock&) = delete;

  int condition() const;
  void lock();
  void unlock();
  void lockWhenCondition(int condition);
  // The same with a bound of real time; false (not holding the lock) when it ran out.
  bool lockWhenCondition(int condition, std::chrono::steady_clock::duration bound);
  void unlockWithCondition(int condition);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int condition_;
  bool locked_ = false;
};

}  // namespace plat
