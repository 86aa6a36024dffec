#include "platform/dispatch/WorkerPool.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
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
std::map<std::uint64_t, std::size_t> outstandingBySession;
std::uint64_t currentSession = 0;
// The session of the background task running on this thread, if one is.
thread_local std::optional<std::uint64_t> runningSession;

}  // namespace

void postToPool(std::function<void()> job) {
  pool().post(std::move(job));
}

std::uint64_t backgroundWorkQueued() {
  std::lock_guard lock(activityMutex);
  const std::uint64_t session = runningSession.value_or(currentSession);
  ++outstanding;
  ++outstandingBySession[session];
  return session;
}

void backgroundWorkFinished(std::uint64_t session) {
  {
    std::lock_guard lock(activityMutex);
    --outstanding;
    const auto left = outstandingBySession.find(session);
    if (left != outstandingBySession.end() && --left->second == 0) outstandingBySession.erase(left);
  }
  activityChanged.notify_all();
}

std::size_t backgroundWorkOutstanding() {
  std::lock_guard lock(activityMutex);
  return outstanding;
}

std::size_t backgroundWorkOutstanding(std::uint64_t session) {
  std::lock_guard lock(activityMutex);
  const auto left = outstandingBySession.find(session);
  return left == outstandingBySession.end() ? 0 : left->second;
}

std::uint64_t currentWorkSession() {
  std::lock_guard lock(activityMutex);
  return currentSession;
}

std::uint64_t beginWorkSession() {
  std::lock_guard lock(activityMutex);
  return ++currentSession;
}

WorkSessionScope::WorkSessionScope(std::uint64_t session) : outer_(runningSession) {
  runningSession = session;
}

WorkSessionScope::~WorkSessionScope() {
  runningSession = outer_;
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
