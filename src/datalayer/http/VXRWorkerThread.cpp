/*
 * Runs named background workers, each a thread that sleeps until it is signalled, then feeds
 * queued jobs to its action one at a time. One extra object of the same class serves as the
 * registry: it maps names to workers and wakes them all when the network returns. A worker is
 * obtained by name, given its action and settings, and started with exec. Jobs go through
 * waitingJob_ to pendingJob_, and every wake-up passes through the global queue to signal. The
 * loop ends on cancel, or after a successful pass if the worker is set to quit.
 */
#include "datalayer/http/VXRWorkerThread.h"

#include <pthread.h>

#include <random>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringEncrypt.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TaskEscape.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"

namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<VXRWorkerThread>& registrySlot() {
  static std::shared_ptr<VXRWorkerThread> registry;
  return registry;
}

std::string anonymousName() {
  const plat::DateFormatter formatter("YYYY-MM-dd hh:mm:ss");
  static std::mutex randomMutex;
  static std::mt19937 random{std::random_device{}()};
  int n = 0;
  {
    const std::lock_guard lock(randomMutex);
    n = std::uniform_int_distribution<int>(0, 999)(random);
  }
  return zxu_md5String16(formatter.stringFromDate(plat::Date::now()) + "-" + std::to_string(n));
}

}  // namespace

std::shared_ptr<VXRWorkerThread> VXRWorkerThread::sharedInstance() {
  const std::lock_guard lock(registryMutex());
  auto& slot = registrySlot();
  if (!slot) {
    slot = std::shared_ptr<VXRWorkerThread>(new VXRWorkerThread(FactoryTag{}));
    // The observer holds the registry weakly, so the notification centre does not keep it alive.
    std::weak_ptr<VXRWorkerThread> weak = slot;
    plat::NotificationCenter::defaultCenter()->addObserver(slot, plat::Reachability::kChangedNotification,
                                                           [weak](const plat::Notification&) {
                                                             if (auto registry = weak.lock())
                                                               registry->networkConnectionChange();
                                                           });
  }
  plat::ResetRegistry::addOnce<&VXRWorkerThread::resetSharedInstance>();
  return slot;
}

void VXRWorkerThread::resetSharedInstance() {
  std::shared_ptr<VXRWorkerThread> old;
  {
    const std::lock_guard lock(registryMutex());
    old = std::move(registrySlot());
  }
  // From here registryMutex must be free: cancel goes through delWorkerWithName to sharedInstance,
  // which locks it again.
  if (!old) return;
  std::map<std::string, std::shared_ptr<VXRWorkerThread>> workers;
  {
    const std::lock_guard lock(old->makerLock_);
    workers.swap(old->workers_);
  }
  plat::NotificationCenter::defaultCenter()->removeObserver(old);
  // All workers are cancelled before the first wait, so they wind down side by side. Each wait is
  // bounded to five seconds, because a job already running is not interrupted.
  for (auto& [name, worker] : workers)
    worker->cancel();
  for (auto& [name, worker] : workers)
    worker->waitUntilFinished(std::chrono::seconds(5));
}

std::shared_ptr<VXRWorkerThread> VXRWorkerThread::workerWithName(const std::optional<std::string>& name) {
  return sharedInstance()->makeWorker(name);
}

void VXRWorkerThread::delWorkerWithName(const std::string& name) {
  sharedInstance()->delWorker(name);
}

void VXRWorkerThread::notifyAllThread() {
  sharedInstance()->notifyAll();
}

// A missing or empty name yields a worker under a generated name, while a known name returns the
// existing worker. The worker is not started here; that takes exec.
std::shared_ptr<VXRWorkerThread> VXRWorkerThread::makeWorker(const std::optional<std::string>& name) {
  const bool made = !name || name->empty();
  const std::string key = made ? anonymousName() : *name;
  const std::lock_guard lock(makerLock_);
  auto& worker = workers_[key];
  if (!worker) {
    worker = std::make_shared<VXRWorkerThread>();
    worker->name_ = key;
    worker->anonymous_ = made;
  }
  return worker;
}

void VXRWorkerThread::delWorker(const std::string& name) {
  std::shared_ptr<VXRWorkerThread> removed;  // released outside the lock
  const std::lock_guard lock(makerLock_);
  if (auto it = workers_.find(name); it != workers_.end()) {
    removed = std::move(it->second);
    workers_.erase(it);
  }
}

void VXRWorkerThread::notifyAll() {
  // The workers are copied out so that makerLock_ is not held while they are notified.
  std::vector<std::shared_ptr<VXRWorkerThread>> workers;
  {
    const std::lock_guard lock(makerLock_);
    for (auto& [name, worker] : workers_)
      workers.push_back(worker);
  }
  for (auto& worker : workers)
    worker->notifyNewJob();
}

void VXRWorkerThread::networkConnectionChange() {
  if (networkReachable()) notifyAll();
}

bool VXRWorkerThread::networkReachable() {
  const auto status = plat::Reachability::shared()->status();
  return status == plat::Reachability::Status::ReachableViaWiFi ||
         status == plat::Reachability::Status::ReachableViaWWAN;
}

// The default job starts as a null value, which is not the same as having none: a fresh worker
// calls its action on every wake-up even when nothing is queued.
VXRWorkerThread::VXRWorkerThread() : defaultJob_(plat::Value()) {}

VXRWorkerThread::VXRWorkerThread(FactoryTag) : factory_(true) {}

VXRWorkerThread::~VXRWorkerThread() {
  // The running thread holds the worker, so a started worker is only destroyed once its thread
  // has let go of it.
  if (thread_.joinable()) thread_.detach();
}

// Starts the thread at most once; a finished worker cannot be started again. The thread's own
// reference keeps the worker alive until main returns, and since the thread is detached, its end
// is observed through finished_ and not by joining.
void VXRWorkerThread::exec() {
  if (factory_) return;
  const std::lock_guard lock(threadLocker_);
  if (started_) return;
  started_ = true;
  auto self = shared_from_this();
  thread_ = std::thread([self] { self->main(); });
  thread_.detach();
}

bool VXRWorkerThread::isExecuting() const {
  return started_ && !finished_;
}

bool VXRWorkerThread::isFinished() const {
  return finished_;
}

bool VXRWorkerThread::waitUntilFinished(std::chrono::milliseconds bound) {
  if (!started_) return true;
  std::unique_lock lock(finishMutex_);
  return finishCondition_.wait_for(lock, bound, [this] { return finished_.load(); });
}

// Idle means parked with no wake-up outstanding. sleeping_ alone would not do, as it stays true
// between a signal and the moment the worker resumes.
bool VXRWorkerThread::waitUntilIdle(std::chrono::milliseconds bound) {
  if (!started_) return true;
  std::unique_lock lock(mutexCondition_);
  return idleCondition_.wait_for(lock, bound, [this] { return (sleeping_ && !woken_) || finished_; });
}

void VXRWorkerThread::notifyNewJobWithParam(const plat::Value& job) {
  // The job is queued before the wake-up is sent, so the pass that follows finds it. A null job is
  // not queued and only wakes the worker.
  if (!job.isNull()) waitingJob_.with([&](auto& waiting) { waiting.push_back(job); });
  notifyNewJob();
}

void VXRWorkerThread::notifyNewJob() {
  std::weak_ptr<VXRWorkerThread> weak = weak_from_this();
  plat::DispatchQueue::global()->async([weak] {
    if (auto self = weak.lock()) self->signal();
  });
}

// Blocks while a pass is running, since main holds mutexCondition_ throughout it. Callers
// therefore come through the global queue and do not wait themselves.
void VXRWorkerThread::signal() {
  {
    const std::lock_guard lock(mutexCondition_);
    woken_ = true;
  }
  condition_.notify_all();
}

std::optional<plat::Value> VXRWorkerThread::getPendingJob() {
  // The whole waiting queue is swapped in only once the current batch is used up, so jobs keep
  // their order and producers are held up just for the swap.
  if (pendingJob_.empty()) waitingJob_.with([this](auto& waiting) { pendingJob_.swap(waiting); });
  if (pendingJob_.empty()) return std::nullopt;
  auto job = std::move(pendingJob_.front());
  pendingJob_.pop_front();
  return job;
}

void VXRWorkerThread::cancel() {
  cancelled_ = true;
  // Woken through the queue like every other wake-up: a job may cancel its own worker, and the
  // worker holds its condition's lock for the whole job run.
  notifyNewJobWithParam(plat::Value());
  // Frees the name at once, so a later workerWithName call creates a new worker even if this one
  // is still finishing its job.
  if (!name_.empty()) delWorkerWithName(name_);
}

void VXRWorkerThread::setDefaultJob(const std::optional<plat::Value>& job) {
  const std::lock_guard lock(fieldsMutex_);
  // Passing no job stores a null job, which still runs; only clearDefaultJob leaves the worker
  // without one.
  defaultJob_ = job.value_or(plat::Value());
}

void VXRWorkerThread::clearDefaultJob() {
  const std::lock_guard lock(fieldsMutex_);
  defaultJob_.reset();
}

std::optional<plat::Value> VXRWorkerThread::defaultJob() const {
  const std::lock_guard lock(fieldsMutex_);
  return defaultJob_;
}

void VXRWorkerThread::setTimeInterval(std::int32_t seconds) {
  const std::lock_guard lock(fieldsMutex_);
  timeInterval_ = seconds;
  // A timer tick queues nothing, so without a default job it would wake the worker to do nothing.
  if (!defaultJob_) defaultJob_ = plat::Value();
}

std::int32_t VXRWorkerThread::timeInterval() const {
  const std::lock_guard lock(fieldsMutex_);
  return timeInterval_;
}

std::shared_ptr<VXRIActionInterface> VXRWorkerThread::jobEntryAction() const {
  const std::lock_guard lock(fieldsMutex_);
  return jobEntryAction_;
}

void VXRWorkerThread::setJobEntryAction(std::shared_ptr<VXRIActionInterface> action) {
  const std::lock_guard lock(fieldsMutex_);
  jobEntryAction_ = std::move(action);
}

std::shared_ptr<VXRIActionInterface> VXRWorkerThread::completionAction() const {
  const std::lock_guard lock(fieldsMutex_);
  return completionAction_;
}

void VXRWorkerThread::setCompletionAction(std::shared_ptr<VXRIActionInterface> action) {
  const std::lock_guard lock(fieldsMutex_);
  completionAction_ = std::move(action);
}

void VXRWorkerThread::main() {
  // Linux limits thread names to 15 characters plus the terminator and rejects longer ones, so
  // "PendingRequestWorker" shows as "PendingRequestW".
  pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
  ZXU_LOG_VERBOSE("workerThread named {} start .", name_);
  if (anonymous_ && !quitOnFinished_) ZXU_LOG_VERBOSE("WARNING : anonymous workerThread will never quit!");

  while (!cancelled_) {
    std::unique_lock lock(mutexCondition_);
    if (cancelled_) break;
    // Cleared before the queue is read: a signal arriving during the pass waits for the lock and
    // sets it again, so the wait below returns at once and the new job is not missed.
    woken_ = false;
    // Offline, a worker that needs the network leaves its jobs queued and goes to sleep; the
    // registry's network notification wakes it to try again.
    if (!needNetWork_ || networkReachable()) {
      std::optional<plat::Value> job = getPendingJob();
      // The default job stands in only when the pass starts with an empty queue. Three queued jobs
      // mean three calls without it; none queued means one call with it.
      if (!job) job = defaultJob();
      std::optional<plat::Value> result;
      while (job) {
        const auto action = jobEntryAction();
        // A job that throws (a lookup without its definition) is reported under the worker's
        // name and the worker goes on: the exception never ends the process.
        plat::Value answer;
        if (action) plat::TaskEscape::run(name_, [&] { answer = action->doAction(*job); });
        result = std::move(answer);
        if (cancelled_) break;
        job = getPendingJob();
      }
      // Only the last job's answer counts, and it must be a true number. A job that threw leaves
      // an empty answer, so the worker stays for another attempt.
      if (result && result->isNumber() && result->boolValue() && quitOnFinished_) {
        delWorkerWithName(name_);
        ZXU_LOG_VERBOSE("workerThread named {} quit on finish.", name_);
        cancelled_ = true;
      }
    }
    if (cancelled_) break;
    // The interval runs on the platform clock, so a test's manual clock moves it.
    std::optional<plat::Clock::TimerId> timer;
    std::shared_ptr<plat::Clock> clock;
    // The timer is set anew after each pass, so the interval counts from the end of the work: with
    // 3600 seconds and a pass of 20, ticks come about 3620 seconds apart. Zero or less means no
    // timer.
    if (const auto interval = timeInterval(); interval > 0) {
      clock = plat::Clock::currentShared();
      std::weak_ptr<VXRWorkerThread> weak = weak_from_this();
      timer = clock->addTimer(clock->monotonic() + std::chrono::seconds(interval), [weak] {
        if (auto self = weak.lock()) {
          plat::DispatchQueue::global()->async([weak] {
            if (auto worker = weak.lock()) worker->signal();
          });
        }
      });
    }
    sleeping_ = true;
    idleCondition_.notify_all();
    // Waiting releases mutexCondition_, which lets signal and waitUntilIdle in. The condition also
    // covers spurious wake-ups.
    condition_.wait(lock, [this] { return woken_ || cancelled_; });
    sleeping_ = false;
    // After an early wake-up the old timer is still pending and would add a tick to the one set by
    // the next pass.
    if (timer) clock->cancelTimer(*timer);
  }

  if (auto completion = completionAction()) {
    ZXU_LOG_VERBOSE("workerThread named {} call completion action.", name_);
    std::weak_ptr<VXRWorkerThread> weak = weak_from_this();
    // The completion is only queued here, so waitUntilFinished may return before it has run.
    plat::DispatchQueue::main()->async([weak, completion] {
      if (weak.lock()) completion->doAction();
    });
  }
  {
    const std::lock_guard lock(finishMutex_);
    finished_ = true;
  }
  finishCondition_.notify_all();
  { const std::lock_guard lock(mutexCondition_); }
  // finished_ was set under finishMutex_, but waitUntilIdle checks it under mutexCondition_.
  // Passing through that lock first ensures a waiter has either seen the flag or is already
  // waiting for this notification.
  idleCondition_.notify_all();
}
