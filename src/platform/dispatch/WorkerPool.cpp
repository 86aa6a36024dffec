#include "platform/dispatch/WorkerPool.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat::detail {

namespace {

class WorkerPool {
 public:
  ~WorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) {
      if (t.joinable()) t.join();
    }
  }

  void post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Each idle thread takes one queued job; any job beyond them gets a thread of its own, so a
    // job that blocks waiting for another never waits behind it.
    if (jobs_.size() > static_cast<std::size_t>(idle_) && !stopping_) {
      threads_.emplace_back([this] { work(); });
    } else {
      wake_.notify_one();
    }
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;  // stopping
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // releases what the job held before the thread waits again
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  int idle_ = 0;
  bool stopping_ = false;
};

WorkerPool& pool() {
  static WorkerPool instance;
  return instance;
}

std::mutex activityMutex;
std::condition_variable activityChanged;
std::size_t outstanding = 0;

}  // namespace

void postToPool(std::function<void()> job) {
  pool().post(std::move(job));
}

void backgroundWorkQueued() {
  std::lock_guard lock(activityMutex);
  ++outstanding;
}

void backgroundWorkFinished() {
  {
    std::lock_guard lock(activityMutex);
    --outstanding;
  }
  activityChanged.notify_all();
}

std::size_t backgroundWorkOutstanding() {
  std::lock_guard lock(activityMutex);
  return outstanding;
}

void waitForBackgroundChange(std::chrono::milliseconds timeout) {
  std::unique_lock lock(activityMutex);
  const std::size_t seen = outstanding;
  activityChanged.wait_for(lock, timeout, [&] { return outstanding != seen; });
}

void setThreadName(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

}  // namespace plat::detail
