#pragma once
// Queues of work, as the platform's dispatch queues: serial queues run one task at a time in
// order, concurrent queues run many at once, the main queue runs on the main thread when its run
// loop is drained. Queues share one growing pool of worker threads; a worker running a task
// carries the queue's label as its thread name.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/TimerHandle.h"

namespace plat {

using Task = std::function<void()>;

class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
 public:
  enum class Kind { Main, Serial, Concurrent };
  enum class Priority { High, Default, Low, Background };

  static std::shared_ptr<DispatchQueue> serial(std::string label);
  static std::shared_ptr<DispatchQueue> concurrent(std::string label);
  static std::shared_ptr<DispatchQueue> main();
  static std::shared_ptr<DispatchQueue> global(Priority priority = Priority::Default);

  virtual ~DispatchQueue() = default;
  const std::string& label() const { return label_; }
  Kind kind() const { return kind_; }

  // Runs the task later on this queue.
  virtual void async(Task task) = 0;
  // Runs the task on this queue and waits for it. Called from a task of this same serial queue
  // (or from the main thread for the main queue) it runs inline instead of deadlocking. A caller
  // waiting for a serial queue that no thread is draining runs the tasks ahead of its own itself,
  // in order, so it never waits for a pool thread that may never come.
  virtual void sync(Task task) = 0;
  // Waits until `done` holds, for an answer this queue's work gives: a task of this queue makes
  // `done` hold, or whatever makes it hold calls wakeWaiters after. While it waits for a serial
  // queue that no thread is draining (the system refused its drain one), the caller runs the
  // queue's tasks itself, in order, as a caller of sync does, so it never waits for a pool thread
  // that may never come. `done` is read with the queue's own lock held: it only reads state.
  // Answers whether `done` held before `bound` of real time passed (none: waits until it holds).
  virtual bool waitUntil(const std::function<bool()>& done, std::optional<Duration> bound = std::nullopt);
  // Lets the callers of waitUntil look at their condition again.
  virtual void wakeWaiters();
  // Runs the task on this queue once `delay` has passed on the current clock.
  void after(Duration delay, Task task);
  // Like after, but the answer can cancel the task; dropping the handle cancels it too.
  [[nodiscard]] TimerHandle schedule(Duration delay, Task task);
  // Runs the task every `interval`, first after `delay`, until the handle is cancelled or dropped.
  [[nodiscard]] TimerHandle scheduleRepeating(Duration delay, Duration interval, Task task);

  // Whether the calling code runs in a task of this queue (the main queue: on the main thread).
  virtual bool isCurrent() const = 0;
  // Tasks queued and not yet started.
  virtual std::size_t pending() const = 0;

  // The label of the queue whose task is running on this thread ("" outside any queue;
  // "com.apple.main-thread" on the main thread).
  static std::string currentLabel();
  // The queue whose task is running on this thread (the main queue on the main thread outside any
  // other queue); nullptr on a thread of no queue.
  static std::shared_ptr<DispatchQueue> current();

 protected:
  DispatchQueue(std::string label, Kind kind) : label_(std::move(label)), kind_(kind) {}
  // After each task: the task may have given the answer a caller of waitUntil waits for.
  void taskRan() {
    if (waiting_.load(std::memory_order_acquire) > 0) wakeWaiters();
  }
  // Counts a caller of waitUntil for its wait.
  class Waiting {
   public:
    explicit Waiting(DispatchQueue& queue) : queue_(queue) { queue_.waiting_.fetch_add(1); }
    ~Waiting() { queue_.waiting_.fetch_sub(1); }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

   private:
    DispatchQueue& queue_;
  };

 private:
  std::string label_;
  Kind kind_;
  std::mutex waitMutex_;  // the waits of a queue whose tasks no caller may run
  std::condition_variable waitChanged_;
  std::atomic<int> waiting_{0};
};

using DispatchQueuePtr = std::shared_ptr<DispatchQueue>;

// Whether the calling thread is the process's main thread (the thread that runs the main queue).
bool isMainThread();

// Convenience forms of the platform's dispatch calls.
inline void dispatchAsync(const DispatchQueuePtr& q, Task t) {
  q->async(std::move(t));
}
inline void dispatchSync(const DispatchQueuePtr& q, Task t) {
  q->sync(std::move(t));
}
inline void dispatchAfter(Duration delay, const DispatchQueuePtr& q, Task t) {
  q->after(delay, std::move(t));
}
inline void dispatchMainAsync(Task t) {
  DispatchQueue::main()->async(std::move(t));
}

}  // namespace plat
