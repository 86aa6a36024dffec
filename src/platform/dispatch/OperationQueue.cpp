/*
 * Runs operations on the shared worker pool, no more at once than the queue's width. Adding an
 * operation, changing the width and finishing an operation each call pump, which moves startable
 * operations from the waiting list to the pool; execute runs one there and pumps again, so a freed
 * slot is refilled. Each posted job also holds the shared state, so an operation already running
 * may outlast the queue object.
 */
#include "platform/dispatch/OperationQueue.h"

#include <condition_variable>
#include <deque>

#include "platform/dispatch/TaskEscape.h"
#include "platform/dispatch/WorkerPool.h"

namespace plat {

void Operation::addDependency(const std::shared_ptr<Operation>& other) {
  // An operation that depended on itself could never become ready.
  if (other && other.get() != this) dependencies_.push_back(other);
}

bool Operation::ready() const {
  for (const auto& weak : dependencies_) {
    // Dependencies are held weakly: one whose operation no longer exists counts as met.
    const auto dep = weak.lock();
    if (dep && !dep->isFinished()) return false;
  }
  return true;
}

struct OperationQueue::State : std::enable_shared_from_this<OperationQueue::State> {
  std::mutex mutex;
  std::condition_variable idle;
  std::string name;
  int maxConcurrent = -1;
  int running = 0;
  int peak = 0;
  std::deque<std::shared_ptr<Operation>> waiting;

  // Starts as many ready operations as the width allows. Called with the lock held.
  void pump(std::unique_lock<std::mutex>& lock) {
    (void)lock;
    // A negative width sets no bound. With a width of 2 and 2 running the loop ends; the next
    // finish brings running to 1 and pumps again.
    while (maxConcurrent < 0 || running < maxConcurrent) {
      auto it = waiting.begin();
      // Takes the first operation that can start, which need not be the first queued: if A waits
      // for a dependency and B is ready, B goes ahead. A cancelled one is taken whatever its
      // dependencies, since execute skips its block and just finishes it.
      while (it != waiting.end() && !(*it)->isCancelled() && !(*it)->ready())
        ++it;
      if (it == waiting.end()) return;
      auto op = *it;
      waiting.erase(it);
      // Counted before the job is posted, so the loop's next check sees the slot as taken even if
      // no thread has begun the work.
      ++running;
      peak = std::max(peak, running);
      op->executing_ = true;
      detail::postToPool([self = shared_from_this(), op] { self->execute(op); });
    }
  }

  void execute(const std::shared_ptr<Operation>& op) {
    if (!name.empty()) detail::setThreadName(name);
    const std::string label = name.empty() ? "NSOperationQueue" : name;
    {
      const detail::WorkSessionScope session(op->workSession_);
      if (!op->isCancelled() && op->block_) TaskEscape::run(label, op->block_);
      op->executing_ = false;
      // Set before the pump below, which may then find the operations that depend on this one
      // ready.
      op->finished_ = true;
      if (op->completion_) TaskEscape::run(label, op->completion_);
    }
    {
      std::unique_lock lock(mutex);
      --running;
      pump(lock);
    }
    idle.notify_all();
    detail::backgroundWorkFinished(op->workSession_);
  }
};

OperationQueue::OperationQueue(std::string name, int maxConcurrent) : state_(std::make_shared<State>()) {
  state_->name = std::move(name);
  state_->maxConcurrent = maxConcurrent;
}

OperationQueue::~OperationQueue() {
  cancelAllOperations();
}

const std::string& OperationQueue::name() const {
  return state_->name;
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
  std::unique_lock lock(state_->mutex);
  state_->maxConcurrent = count;
  state_->pump(lock);
}

int OperationQueue::maxConcurrentOperationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->maxConcurrent;
}

std::shared_ptr<Operation> OperationQueue::addOperation(std::function<void()> block) {
  auto op = std::make_shared<Operation>(std::move(block));
  addOperation(op);
  return op;
}

void OperationQueue::addOperation(const std::shared_ptr<Operation>& op) {
  if (!op) return;
  // Done before pump, since a pool thread may run the operation at once and needs its session to
  // finish the count.
  op->workSession_ = detail::backgroundWorkQueued();
  std::unique_lock lock(state_->mutex);
  state_->waiting.push_back(op);
  state_->pump(lock);
}

void OperationQueue::cancelAllOperations() {
  // Waiting operations are taken out under the lock but finished after it is released, so a
  // completion block may call this queue without deadlock. Those already running are not in the
  // list and go on.
  std::vector<std::shared_ptr<Operation>> dropped;
  {
    std::lock_guard lock(state_->mutex);
    dropped.assign(state_->waiting.begin(), state_->waiting.end());
    state_->waiting.clear();
  }
  for (const auto& op : dropped) {
    op->cancel();
    op->finished_ = true;
    if (op->completion_) op->completion_();
    // Balances the count from addOperation, as execute never gets these operations.
    detail::backgroundWorkFinished(op->workSession_);
  }
  state_->idle.notify_all();
}

bool OperationQueue::waitUntilAllOperationsAreFinished(Duration timeout) {
  std::unique_lock lock(state_->mutex);
  return state_->idle.wait_for(lock, timeout,
                               [this] { return state_->running == 0 && state_->waiting.empty(); });
}

std::size_t OperationQueue::operationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->waiting.size() + static_cast<std::size_t>(state_->running);
}

int OperationQueue::peakConcurrency() const {
  std::lock_guard lock(state_->mutex);
  return state_->peak;
}

}  // namespace plat
