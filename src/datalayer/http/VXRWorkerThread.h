#pragma once
// Long-lived background threads of the data layer, found by name. A worker sleeps until it is
// woken (new jobs, its interval, the network coming back), hands each job to its entry action
// and ends when cancelled or when a job run answers "all done" while it quits on finish.
//
// One shared instance is the registry (never started as a thread); the other instances are the
// workers. Registered workers are held by the registry until their name is removed.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "datalayer/VXRActionCallBack.h"
#include "platform/base/Guarded.h"
#include "platform/base/Value.h"

class VXRWorkerThread : public std::enable_shared_from_this<VXRWorkerThread> {
 public:
  // The registry, made once; it listens for "kNetworkReachabilityChangedNotification".
  static std::shared_ptr<VXRWorkerThread> sharedInstance();
  // Cancels every registered worker, waits (bounded) for their threads and starts a fresh
  // registry. For tests.
  static void resetSharedInstance();

  // The worker registered under the name, made and registered when there is none; not started.
  // No name (or an empty one) makes a new anonymous worker named by 16 hex digits.
  static std::shared_ptr<VXRWorkerThread> workerWithName(const std::optional<std::string>& name);
  // Removes the name from the registry; the worker itself goes on.
  static void delWorkerWithName(const std::string& name);
  // Wakes every registered worker.
  static void notifyAllThread();

  // Registry operations.
  std::shared_ptr<VXRWorkerThread> makeWorker(const std::optional<std::string>& name);
  void delWorker(const std::string& name);
  void notifyAll();
  // Wakes every worker when the network is reachable.
  void networkConnectionChange();

  VXRWorkerThread();  // a worker; use workerWithName
  ~VXRWorkerThread();
  VXRWorkerThread(const VXRWorkerThread&) = delete;
  VXRWorkerThread& operator=(const VXRWorkerThread&) = delete;

  const std::string& name() const { return name_; }

  // Starts the thread unless it was started already; an ended worker does not start again.
  void exec();
  // Queues the job (null: queues nothing) and wakes the worker.
  void notifyNewJobWithParam(const plat::Value& job);
  void notifyNewJob();
  // The next queued job, oldest first; only on the worker's own thread.
  std::optional<plat::Value> getPendingJob();
  // Ends the worker: no further job run; its completion action runs on the main queue.
  void cancel();
  bool isCancelled() const { return cancelled_; }
  bool isExecuting() const;
  bool isFinished() const;
  // Waits at most `bound` for the thread to end; true when it has.
  bool waitUntilFinished(std::chrono::milliseconds bound);
  // Waits at most `bound` until the worker sleeps with no wake-up pending (or has ended); true
  // when it got there. Lets tests look at a worker between cycles without sleeping.
  bool waitUntilIdle(std::chrono::milliseconds bound);

  // Absent installs the null marker, so the entry action runs once per job run.
  void setDefaultJob(const std::optional<plat::Value>& job);
  void clearDefaultJob();
  std::optional<plat::Value> defaultJob() const;
  // Seconds between cycles (0: only when woken); also installs the null marker as default job
  // when there is none.
  void setTimeInterval(std::int32_t seconds);
  std::int32_t timeInterval() const;

  bool needNetWork() const { return needNetWork_; }
  void setNeedNetWork(bool v) { needNetWork_ = v; }
  bool quitOnFinished() const { return quitOnFinished_; }
  void setQuitOnFinished(bool v) { quitOnFinished_ = v; }
  bool anonymous() const { return anonymous_; }
  void setAnonymous(bool v) { anonymous_ = v; }
  std::shared_ptr<VXRIActionInterface> jobEntryAction() const;
  void setJobEntryAction(std::shared_ptr<VXRIActionInterface> action);
  std::shared_ptr<VXRIActionInterface> completionAction() const;
  void setCompletionAction(std::shared_ptr<VXRIActionInterface> action);

 private:
  struct FactoryTag {};
  explicit VXRWorkerThread(FactoryTag);

  void main();
  // Wakes the sleeping thread from a global queue, as callers never run on it.
  void signal();
  static bool networkReachable();

  // Registry.
  bool factory_ = false;
  std::mutex makerLock_;
  std::map<std::string, std::shared_ptr<VXRWorkerThread>> workers_;

  // Worker.
  std::string name_;
  std::mutex mutexCondition_;
  std::condition_variable condition_;
  bool woken_ = false;  // a wake-up that came while no one slept is kept for the next sleep
  bool sleeping_ = false;
  std::condition_variable idleCondition_;
  plat::Guarded<std::deque<plat::Value>> waitingJob_;  // added from any thread
  std::mutex threadLocker_;
  std::deque<plat::Value> pendingJob_;
  std::thread thread_;
  std::atomic<bool> started_{false};
  std::atomic<bool> finished_{false};
  std::mutex finishMutex_;
  std::condition_variable finishCondition_;

  std::atomic<bool> cancelled_{false};
  std::atomic<bool> needNetWork_{false};
  std::atomic<bool> quitOnFinished_{false};
  std::atomic<bool> anonymous_{false};
  mutable std::mutex fieldsMutex_;
  std::int32_t timeInterval_ = 0;
  std::optional<plat::Value> defaultJob_;
  std::shared_ptr<VXRIActionInterface> jobEntryAction_;
  std::shared_ptr<VXRIActionInterface> completionAction_;
};
