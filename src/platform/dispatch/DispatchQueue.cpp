#include "platform/dispatch/DispatchQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/TaskEscape.h"
#include "platform/dispatch/WorkerPool.h"

namespace plat {

namespace {

// Recorded while the process starts, on the thread that runs main().
const std::thread::id kMainThread = std::this_thread::get_id();

constexpr const char* kMainLabel = "com.apple.main-thread";

std::atomic<int> answersExpected{0};
std::atomic<const RunLoop::AnswerWatch*> answerWatch{nullptr};

// The queues whose tasks are running on this thread, innermost last (a sync from one queue's task
// into another queue runs the inner task on the same thread when it can).
thread_local std::vector<const DispatchQueue*> runningQueues;

// The real time the main queue's outermost running task began (steady ticks; 0 while none runs).
std::atomic<std::chrono::steady_clock::rep> mainTaskBegan{0};
int mainTaskDepth = 0;  // main thread only

class MainTaskScope {
 public:
  MainTaskScope() {
    if (mainTaskDepth++ == 0)
      mainTaskBegan.store(std::max<std::chrono::steady_clock::rep>(
                              1, std::chrono::steady_clock::now().time_since_epoch().count()),
                          std::memory_order_release);
  }
  ~MainTaskScope() {
    if (--mainTaskDepth == 0) mainTaskBegan.store(0, std::memory_order_release);
  }
  MainTaskScope(const MainTaskScope&) = delete;
  MainTaskScope& operator=(const MainTaskScope&) = delete;
};

class QueueScope {
 public:
  explicit QueueScope(const DispatchQueue* q) { runningQueues.push_back(q); }
  ~QueueScope() { runningQueues.pop_back(); }
  QueueScope(const QueueScope&) = delete;
  QueueScope& operator=(const QueueScope&) = delete;
};

// Runs a task of `q` as the only queue of this thread: a caller of sync running other callers'
// tasks for a queue it waits on must not lend them the queues it holds itself.
class OnlyQueueScope {
 public:
  explicit OnlyQueueScope(const DispatchQueue* q) : outer_(std::exchange(runningQueues, {q})) {}
  ~OnlyQueueScope() { runningQueues = std::move(outer_); }
  OnlyQueueScope(const OnlyQueueScope&) = delete;
  OnlyQueueScope& operator=(const OnlyQueueScope&) = delete;

 private:
  std::vector<const DispatchQueue*> outer_;
};

bool runningOn(const DispatchQueue* q) {
  return std::find(runningQueues.begin(), runningQueues.end(), q) != runningQueues.end();
}

// Runs the task and hands its exception (if any) to the waiting caller.
void syncVia(DispatchQueue& queue, Task task) {
  std::promise<void> done;
  auto finished = done.get_future();
  queue.async([&] {
    try {
      task();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  finished.get();
}

class MainQueue final : public DispatchQueue {
 public:
  MainQueue() : DispatchQueue(kMainLabel, Kind::Main) {}

  void async(Task task) override {
    const RunLoop::AnswerWatch* interrupt = nullptr;
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
      queued_.store(tasks_.size(), std::memory_order_release);
      interrupt = watching_;
    }
    // The main thread itself, answering inside the watch, finds its task when the watch returns.
    if (interrupt && !isMainThread()) interrupt->interrupt();
    wake_.notify_all();
  }

  void sync(Task task) override {
    if (isMainThread()) {
      QueueScope scope(this);
      task();
      return;
    }
    syncVia(*this, std::move(task));
  }

  bool isCurrent() const override { return isMainThread(); }
  std::size_t pending() const override {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

  // Runs one task if there is one.
  bool runOne() {
    // Every drain ends on a look at an empty queue, which needs no lock: a task another thread
    // queues at that moment is the next drain's either way, and its wake-up brings that drain.
    if (queued_.load(std::memory_order_acquire) == 0) return false;
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return false;
      task = std::move(tasks_.front());
      tasks_.pop_front();
      queued_.store(tasks_.size(), std::memory_order_release);
    }
    {
      QueueScope scope(this);
      const MainTaskScope timed;
      TaskEscape::run(label(), task);
    }
    taskRan();
    return true;
  }

  // Waits (real time) for a task or a wake-up. While an answer is expected, the wait is the
  // watch's: the thread sleeps on what brings the answer and reads it itself when it comes.
  void waitFor(Duration d) {
    const auto* watch = answerWatch.load(std::memory_order_acquire);
    if (watch && answersExpected.load(std::memory_order_relaxed) > 0) {
      {
        std::lock_guard lock(mutex_);
        if (!tasks_.empty() || woken_) {
          woken_ = false;
          return;
        }
        watching_ = watch;
      }
      const bool watched = watch->wait(d);
      std::lock_guard lock(mutex_);
      watching_ = nullptr;
      if (watched) {
        woken_ = false;
        return;  // the caller looks at the queue again and waits anew if it is still empty
      }
    }
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, d, [this] { return !tasks_.empty() || woken_; });
    woken_ = false;
  }

  void wake() {
    const RunLoop::AnswerWatch* interrupt = nullptr;
    {
      std::lock_guard lock(mutex_);
      woken_ = true;
      interrupt = watching_;
    }
    if (interrupt) interrupt->interrupt();
    wake_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  std::atomic<std::size_t> queued_{0};  // tasks_.size() as last set under the lock
  bool woken_ = false;
  const RunLoop::AnswerWatch* watching_ = nullptr;  // the watch the thread sleeps in, if any
};

const std::shared_ptr<MainQueue>& mainQueueShared() {
  static const auto queue = std::make_shared<MainQueue>();
  return queue;
}

MainQueue& mainQueue() {
  return *mainQueueShared();
}

class SerialQueue final : public DispatchQueue {
 public:
  explicit SerialQueue(std::string label) : DispatchQueue(std::move(label), Kind::Serial) {}

  void async(Task task) override {
    const std::uint64_t session = detail::backgroundWorkQueued();
    bool start = false;
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back({std::move(task), session, nullptr});
      start = takeDrainLocked();
    }
    if (start) postDrain();
  }

  void sync(Task task) override {
    if (runningOn(this)) {
      task();
      return;
    }
    std::unique_lock lock(mutex_);
    // Like the platform, a synchronous task on an idle queue runs on the caller's thread, holding
    // the queue as a drain would; tasks queued meanwhile run after it, in order.
    if (!held_ && tasks_.empty()) {
      held_ = true;
      lock.unlock();
      const Release release(*this);
      QueueScope scope(this);
      task();
      return;
    }
    // A busy queue: the task waits its turn, the tasks ahead of it running on the queue's drain.
    // The pool may have no thread for that drain (none granted by the system while the threads
    // there are wait, perhaps for this very queue): then, whenever nobody holds the queue, the
    // caller takes it and runs the tasks ahead of its own, in order, then its own, and gives the
    // queue back. While a drain has its thread the tasks ahead stay on it: work queued to run off
    // the caller's thread (often the main one) never runs there.
    SyncWait wait;
    tasks_.push_back({std::move(task), detail::backgroundWorkQueued(), &wait});
    if (takeDrainLocked()) {
      lock.unlock();
      postDrain();
      lock.lock();
    }
    changed_.wait(lock, [&] { return wait.done || (!held_ && (!drainPosted_ || drainStarved_)); });
    if (!wait.done) {
      held_ = true;
      while (!wait.done) {
        Queued next = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        if (next.wait == &wait) {
          QueueScope scope(this);
          run(next);
        } else {
          // Another caller's task sees only this queue as its own, as on a drain's thread.
          const OnlyQueueScope scope(this);
          run(next);
        }
        lock.lock();
      }
      lock.unlock();
      release();
    }
    if (wait.failure) std::rethrow_exception(wait.failure);
  }

  bool waitUntil(const std::function<bool()>& done, std::optional<Duration> bound) override {
    const bool bounded = bound.has_value();
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              bounded ? std::max(*bound, Duration::zero()) : Duration::zero());
    // A task of this queue waiting for its own queue's work could only run it out of turn.
    const bool mayRun = !runningOn(this);
    std::unique_lock lock(mutex_);
    const Waiting counted(*this);
    for (;;) {
      if (done()) return true;
      // As in sync: the queue's tasks run on the waiter only while no thread may drain it.
      if (mayRun && !held_ && !tasks_.empty() && (!drainPosted_ || drainStarved_)) {
        held_ = true;
        while (!tasks_.empty() && !done()) {
          Queued next = std::move(tasks_.front());
          tasks_.pop_front();
          lock.unlock();
          {
            const OnlyQueueScope scope(this);
            run(next);
          }
          lock.lock();
        }
        lock.unlock();
        release();
        lock.lock();
        continue;
      }
      if (!bounded) {
        changed_.wait(lock);
      } else if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
        return done();
      }
    }
  }

  void wakeWaiters() override {
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
  }

  bool isCurrent() const override { return runningOn(this); }
  std::size_t pending() const override {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  // A caller of sync waiting for its task: told when it has run, with the exception it threw.
  struct SyncWait {
    bool done = false;  // under the queue's mutex
    std::exception_ptr failure;
  };
  struct Queued {
    Task task;
    std::uint64_t session = 0;
    SyncWait* wait = nullptr;  // the caller of sync waiting for this task, if one is
  };

  // Gives the queue back after a synchronous task ran in place, also when it threw.
  class Release {
   public:
    explicit Release(SerialQueue& queue) : queue_(queue) {}
    ~Release() { queue_.release(); }
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;

   private:
    SerialQueue& queue_;
  };

  // With the mutex held: whether a drain must be posted for the tasks waiting (none holds the
  // queue and none is posted already).
  bool takeDrainLocked() {
    if (held_ || drainPosted_ || tasks_.empty()) return false;
    drainPosted_ = true;
    return true;
  }

  void postDrain() {
    const bool running = detail::postDrainToPool(
        [self = std::static_pointer_cast<SerialQueue>(shared_from_this())] { self->drain(); });
    if (running) return;
    {
      std::lock_guard lock(mutex_);
      drainStarved_ = true;
    }
    changed_.notify_all();
  }

  // Lets the queue go: a caller of sync waiting may take it, and a drain is posted for what waits.
  void release() {
    bool start = false;
    {
      std::lock_guard lock(mutex_);
      held_ = false;
      start = takeDrainLocked();
    }
    changed_.notify_all();
    if (start) postDrain();
  }

  // Runs one task taken off the queue, on the thread that holds it.
  void run(Queued& queued) {
    if (!queued.wait) {
      {
        const detail::WorkSessionScope session(queued.session);
        TaskEscape::run(label(), queued.task);
        queued.task = nullptr;
      }
      detail::backgroundWorkFinished(queued.session);
      taskRan();
      return;
    }
    std::exception_ptr failure;
    {
      const detail::WorkSessionScope session(queued.session);
      try {
        queued.task();
      } catch (...) {
        failure = std::current_exception();
      }
      queued.task = nullptr;
    }
    detail::backgroundWorkFinished(queued.session);
    {
      std::lock_guard lock(mutex_);
      queued.wait->failure = failure;
      queued.wait->done = true;
    }
    changed_.notify_all();
  }

  // Runs a batch of tasks in order, then gives the pool thread back so other queues get a turn.
  // A drain that finds the queue held (a caller of sync took it meanwhile) leaves it to them.
  void drain() {
    {
      std::lock_guard lock(mutex_);
      drainPosted_ = false;
      drainStarved_ = false;
      if (held_ || tasks_.empty()) return;
      held_ = true;
    }
    detail::setThreadName(label());
    {
      QueueScope scope(this);
      for (int batch = 0; batch < 64; ++batch) {
        Queued queued;
        {
          std::lock_guard lock(mutex_);
          if (tasks_.empty()) break;
          queued = std::move(tasks_.front());
          tasks_.pop_front();
        }
        run(queued);
      }
    }
    release();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;  // the queue let go, or a waiting caller's task done
  std::deque<Queued> tasks_;
  bool held_ = false;          // a thread runs the queue's tasks (a drain or a caller of sync)
  bool drainPosted_ = false;   // a drain is waiting in the pool for a thread
  bool drainStarved_ = false;  // the system refused the posted drain a thread
};

class ConcurrentQueue final : public DispatchQueue {
 public:
  explicit ConcurrentQueue(std::string label) : DispatchQueue(std::move(label), Kind::Concurrent) {}

  void async(Task task) override {
    const std::uint64_t session = detail::backgroundWorkQueued();
    ++pending_;
    detail::postToPool([self = shared_from_this(), this, session, task = std::move(task)] {
      --pending_;
      detail::setThreadName(label());
      {
        QueueScope scope(this);
        const detail::WorkSessionScope inSession(session);
        TaskEscape::run(label(), task);
      }
      detail::backgroundWorkFinished(session);
      taskRan();
    });
  }

  // Like the platform, a synchronous task on a concurrent queue runs on the caller's thread.
  void sync(Task task) override {
    QueueScope scope(this);
    task();
  }

  bool isCurrent() const override { return runningOn(this); }
  std::size_t pending() const override { return pending_.load(); }

 private:
  std::atomic<std::size_t> pending_{0};
};

}  // namespace

// ---- TimerHandle ----

struct TimerHandle::State {
  std::mutex mutex;
  bool cancelled = false;
  bool fired = false;  // once-only tasks
  bool repeating = false;
  bool queued = false;  // a repeating timer's tick handed to its queue and not yet begun
  std::weak_ptr<Clock> clock;
  Clock::TimerId timer = 0;
};

void TimerHandle::cancel() {
  if (!state_) return;
  std::shared_ptr<Clock> clock;
  Clock::TimerId id = 0;
  {
    std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    clock = state_->clock.lock();
    id = state_->timer;
  }
  if (clock) clock->cancelTimer(id);
  state_.reset();
}

bool TimerHandle::active() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return !state_->cancelled && !(state_->fired && !state_->repeating);
}

namespace {

// A repeating timer hands its queue one tick at a time, as the platform's timers do: a tick due
// while the last one still waits for its queue is merged into it, and the next is due at the first
// of its times still ahead, so a busy queue never piles ticks up behind it.
void armTimer(const std::shared_ptr<TimerHandle::State>& state, const std::shared_ptr<Clock>& clock,
              Duration due, Duration interval, const DispatchQueuePtr& queue, std::shared_ptr<Task> task) {
  std::weak_ptr<TimerHandle::State> weak = state;
  std::lock_guard lock(state->mutex);
  if (state->cancelled) return;
  state->clock = clock;
  state->timer = clock->addTimer(due, [weak, clock, due, interval, queue, task] {
    const auto s = weak.lock();
    if (!s) return;
    const bool repeating = interval > Duration::zero();
    bool hand = true;
    {
      std::lock_guard lock(s->mutex);
      if (s->cancelled) return;
      s->fired = true;
      if (repeating) {
        hand = !s->queued;  // else merged into the tick still waiting
        s->queued = true;
      }
    }
    if (hand) {
      queue->async([weak, task, repeating] {
        const auto live = weak.lock();
        if (!live) return;
        {
          std::lock_guard lock(live->mutex);
          if (repeating) live->queued = false;
          if (live->cancelled) return;
        }
        (*task)();
      });
    }
    if (!repeating) return;
    Duration next = due + interval;
    if (const Duration now = clock->monotonic(); next <= now)
      next += (now - next) / interval * interval + interval;
    armTimer(s, clock, next, interval, queue, task);
  });
}

}  // namespace

// ---- DispatchQueue ----

std::shared_ptr<DispatchQueue> DispatchQueue::serial(std::string label) {
  return std::make_shared<SerialQueue>(std::move(label));
}

std::shared_ptr<DispatchQueue> DispatchQueue::concurrent(std::string label) {
  return std::make_shared<ConcurrentQueue>(std::move(label));
}

std::shared_ptr<DispatchQueue> DispatchQueue::main() {
  return mainQueueShared();
}

std::shared_ptr<DispatchQueue> DispatchQueue::global(Priority priority) {
  static const std::shared_ptr<DispatchQueue> queues[] = {
      concurrent("com.apple.root.user-interactive-qos"),
      concurrent("com.apple.root.default-qos"),
      concurrent("com.apple.root.utility-qos"),
      concurrent("com.apple.root.background-qos"),
  };
  return queues[static_cast<int>(priority)];
}

bool DispatchQueue::waitUntil(const std::function<bool()>& done, std::optional<Duration> bound) {
  const Waiting counted(*this);
  std::unique_lock lock(waitMutex_);
  if (!bound) {
    waitChanged_.wait(lock, done);
    return true;
  }
  return waitChanged_.wait_for(lock, std::max(*bound, Duration::zero()), done);
}

void DispatchQueue::wakeWaiters() {
  { const std::lock_guard lock(waitMutex_); }
  waitChanged_.notify_all();
}

void DispatchQueue::after(Duration delay, Task task) {
  auto clock = Clock::currentShared();
  auto queue = shared_from_this();
  clock->addTimer(clock->monotonic() + std::max(delay, Duration::zero()),
                  [queue, task = std::move(task)]() mutable { queue->async(std::move(task)); });
}

TimerHandle DispatchQueue::schedule(Duration delay, Task task) {
  auto state = std::make_shared<TimerHandle::State>();
  auto clock = Clock::currentShared();
  armTimer(state, clock, clock->monotonic() + std::max(delay, Duration::zero()), Duration::zero(),
           shared_from_this(), std::make_shared<Task>(std::move(task)));
  return TimerHandle(state);
}

TimerHandle DispatchQueue::scheduleRepeating(Duration delay, Duration interval, Task task) {
  auto state = std::make_shared<TimerHandle::State>();
  state->repeating = true;
  auto clock = Clock::currentShared();
  armTimer(state, clock, clock->monotonic() + std::max(delay, Duration::zero()),
           std::max(interval, Duration(std::chrono::milliseconds(1))), shared_from_this(),
           std::make_shared<Task>(std::move(task)));
  return TimerHandle(state);
}

std::string DispatchQueue::currentLabel() {
  if (!runningQueues.empty()) return runningQueues.back()->label();
  return isMainThread() ? kMainLabel : "";
}

std::shared_ptr<DispatchQueue> DispatchQueue::current() {
  if (!runningQueues.empty()) {
    return std::const_pointer_cast<DispatchQueue>(runningQueues.back()->shared_from_this());
  }
  return isMainThread() ? main() : nullptr;
}

bool isMainThread() {
  return std::this_thread::get_id() == kMainThread;
}

std::optional<std::chrono::steady_clock::time_point> RunLoop::taskRunningSince() {
  const auto began = mainTaskBegan.load(std::memory_order_acquire);
  if (began == 0) return std::nullopt;
  return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(began));
}

namespace detail {

std::size_t drainMainQueue() {
  std::size_t ran = 0;
  while (mainQueue().runOne())
    ++ran;
  return ran;
}

bool mainQueueEmpty() {
  return mainQueue().pending() == 0;
}

void waitForMainTask(Duration d) {
  mainQueue().waitFor(d);
}
void wakeMainQueue() {
  mainQueue().wake();
}
void mainAnswerExpected(int change) {
  answersExpected.fetch_add(change, std::memory_order_relaxed);
}
void setAnswerWatch(const RunLoop::AnswerWatch* watch) {
  answerWatch.store(watch, std::memory_order_release);
}

}  // namespace detail

}  // namespace plat
