#include "platform/dispatch/WorkerPool.h"

#include "platform/base/NoDestructor.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace plat::detail {

namespace {

class WorkerPool {
 public:
  // The threads finish what is queued and end; a job posted after they ended is kept, never run.
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) {
      if (t.joinable()) t.join();
    }
  }

  // Answers whether a thread is there for the job now: an idle one, or one started for it.
  bool post(std::function<void()> job, bool drain) {
    std::lock_guard lock(mutex_);
    (drain ? drains_ : jobs_).push_back(std::move(job));
    // Each idle thread takes one queued job; any job beyond them gets a thread of its own, up to
    // the bound, so a job that blocks waiting for another seldom waits behind it. A serial
    // queue's drain gets one past the bound too, and is taken before any job: the jobs that wait
    // for its queue may be all the threads there are. Beyond the bound, or when the system
    // refuses a thread, the job waits for one of the threads there are (a drain so held back is
    // run by the callers that wait in its queue's sync).
    const std::size_t waiting = drains_.size() + jobs_.size();
    const bool idleThread = waiting <= static_cast<std::size_t>(idle_);
    if (!idleThread && !stopping_ && (drain || threads_.size() < kMaxThreads)) {
      try {
        threads_.emplace_back([this] { work(); });
        return true;
      } catch (const std::system_error& refused) {
        noteRefusal(refused);
      }
    }
    wake_.notify_one();
    return idleThread && !stopping_;
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !drains_.empty() || !jobs_.empty(); });
      --idle_;
      auto& from = drains_.empty() ? jobs_ : drains_;
      if (from.empty()) return;  // stopping
      auto job = std::move(from.front());
      from.pop_front();
      busy_.insert(pthread_self());
      lock.unlock();
      job();
      job = nullptr;  // releases what the job held before the thread waits again
      lock.lock();
      busy_.erase(pthread_self());
    }
  }

 public:
  std::size_t waiting() {
    std::lock_guard lock(mutex_);
    return drains_.size() + jobs_.size();
  }

  // The names of the threads running a job now: a queue names its thread after its label.
  std::vector<std::string> busyThreadNames() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const pthread_t t : busy_) {
      char name[16] = {};
      if (pthread_getname_np(t, name, sizeof name) == 0) names.emplace_back(name);
    }
    return names;
  }

 private:
  // A crowded machine (a limit of processes, little memory) refuses threads: the first refusal
  // is told on standard error, since the work then runs on fewer threads than it asked for, or
  // waits for one when there is none.
  void noteRefusal(const std::system_error& refused) {
    if (refusalTold_) return;
    refusalTold_ = true;
    std::fprintf(stderr, "campus: the system refused a worker thread (%s); %zu %s the background work\n",
                 refused.what(), threads_.size(), threads_.size() == 1 ? "thread carries" : "threads carry");
  }

  // The most threads the pool starts for jobs: well above what the app runs at once (an idle
  // signed-in app holds a few dozen threads in all), low enough that runaway work cannot take the
  // machine. Drains may add as many as there are serial queues at work.
  static constexpr std::size_t kMaxThreads = 64;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> drains_;  // serial queues' drains
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  std::set<pthread_t> busy_;
  int idle_ = 0;
  bool stopping_ = false;
  bool refusalTold_ = false;
};

// Stopped at exit where a destroyed static would be, yet never destroyed: a thread the process
// does not join (a connection's I/O thread ending its last handler) may still post to it.
WorkerPool& pool() {
  static NoDestructor<WorkerPool> instance;
  static const bool stopsAtExit = std::atexit([] { instance->stop(); }) == 0;
  (void)stopsAtExit;
  return *instance;
}

// Threads the process never joins (a connection's I/O thread) may count work while the statics
// are destroyed at exit, so the tally outlives them.
struct Activity {
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t outstanding = 0;
  std::uint64_t finished = 0;
  std::map<std::uint64_t, std::size_t> bySession;
  std::uint64_t currentSession = 0;
};

Activity& activity() {
  static NoDestructor<Activity> instance;
  return *instance;
}

// The session of the background task running on this thread, if one is.
thread_local std::optional<std::uint64_t> runningSession;

}  // namespace

void postToPool(std::function<void()> job) {
  pool().post(std::move(job), false);
}

bool postDrainToPool(std::function<void()> drain) {
  return pool().post(std::move(drain), true);
}

std::vector<std::string> busyPoolThreads() {
  return pool().busyThreadNames();
}

std::size_t poolJobsWaiting() {
  return pool().waiting();
}

std::uint64_t backgroundWorkQueued() {
  Activity& a = activity();
  std::lock_guard lock(a.mutex);
  const std::uint64_t session = runningSession.value_or(a.currentSession);
  ++a.outstanding;
  ++a.bySession[session];
  return session;
}

void backgroundWorkFinished(std::uint64_t session) {
  Activity& a = activity();
  {
    std::lock_guard lock(a.mutex);
    --a.outstanding;
    ++a.finished;
    const auto left = a.bySession.find(session);
    if (left != a.bySession.end() && --left->second == 0) a.bySession.erase(left);
  }
  a.changed.notify_all();
}

std::size_t backgroundWorkOutstanding() {
  Activity& a = activity();
  std::lock_guard lock(a.mutex);
  return a.outstanding;
}

std::size_t backgroundWorkOutstanding(std::uint64_t session) {
  Activity& a = activity();
  std::lock_guard lock(a.mutex);
  const auto left = a.bySession.find(session);
  return left == a.bySession.end() ? 0 : left->second;
}

std::uint64_t backgroundWorkFinishedSoFar() {
  Activity& a = activity();
  std::lock_guard lock(a.mutex);
  return a.finished;
}

std::uint64_t currentWorkSession() {
  Activity& a = activity();
  std::lock_guard lock(a.mutex);
  return a.currentSession;
}

std::uint64_t beginWorkSession() {
  Activity& a = activity();
  std::lock_guard lock(a.mutex);
  return ++a.currentSession;
}

WorkSessionScope::WorkSessionScope(std::uint64_t session) : outer_(runningSession) {
  runningSession = session;
}

WorkSessionScope::~WorkSessionScope() {
  runningSession = outer_;
}

void waitForBackgroundChange(std::chrono::milliseconds timeout) {
  Activity& a = activity();
  std::unique_lock lock(a.mutex);
  const std::size_t seen = a.outstanding;
  const std::uint64_t finished = a.finished;
  a.changed.wait_for(lock, timeout, [&] { return a.outstanding != seen || a.finished != finished; });
}

void setThreadName(const std::string& name) {
  pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

}  // namespace plat::detail
