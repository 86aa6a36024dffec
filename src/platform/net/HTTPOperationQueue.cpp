/*
 * Runs HTTP operations with a bound on how many run at once. An added operation goes straight to
 * the running list when nothing waits and there is room; otherwise it queues in order of arrival.
 * When one ends, finished() frees its place and moves the next ones up. The lists change under the
 * state's mutex, but starts happen after it is released: an operation that ended inside its own
 * start would come back into finished(), which takes the same mutex.
 */
#include "platform/net/HTTPOperationQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <span>

#include "platform/net/URLProtocol.h"

namespace plat {

// Handed to each accepted operation as its hooks, so operations report to this shared state and
// not to the queue object.
struct HTTPOperationQueue::State final : HTTPRequestOperation::QueueHooks,
                                         std::enable_shared_from_this<HTTPOperationQueue::State> {
  // Guards max and both lists; an operation is in at most one of them.
  mutable std::mutex mutex;
  mutable std::condition_variable idle;
  // Negative means no bound; 0 keeps added operations waiting.
  int max = -1;
  std::deque<std::shared_ptr<HTTPRequestOperation>> waiting;
  std::vector<std::shared_ptr<HTTPRequestOperation>> running;

  bool hasRoom() const { return max < 0 || static_cast<int>(running.size()) < max; }

  // Starts waiting operations while there is room; called with the lock held, starts outside it.
  std::vector<std::shared_ptr<HTTPRequestOperation>> takeStartable() {
    std::vector<std::shared_ptr<HTTPRequestOperation>> out;
    // Entering the running list takes the place before the start itself happens. With max 3, two
    // running and four waiting, one moves and three stay.
    while (!waiting.empty() && hasRoom()) {
      out.push_back(waiting.front());
      running.push_back(waiting.front());
      waiting.pop_front();
    }
    return out;
  }

  // An operation's start blocks only in the URL protocols; without any it starts here at once.
  static void start(std::span<const std::shared_ptr<HTTPRequestOperation>> operations) {
    if (operations.empty()) return;
    if (URLProtocol::registeredClasses().empty()) {
      for (const auto& operation : operations)
        operation->start();
      return;
    }
    // One block for each, so a start that blocks does not hold up the caller.
    for (const auto& operation : operations)
      DispatchQueue::global()->async([operation] { operation->start(); });
  }

  void finished(HTTPRequestOperation* operation) override {
    std::vector<std::shared_ptr<HTTPRequestOperation>> startable;
    {
      std::lock_guard lock(mutex);
      std::erase_if(running, [&](const auto& o) { return o.get() == operation; });
      // Refilled before the idle check and under the same lock, so waiters are not woken while a
      // waiting operation is about to move up.
      startable = takeStartable();
      if (running.empty() && waiting.empty()) idle.notify_all();
    }
    start(startable);
  }

  void cancelledWhileWaiting(HTTPRequestOperation* operation) override {
    std::shared_ptr<HTTPRequestOperation> found;
    {
      std::lock_guard lock(mutex);
      const auto it =
          std::find_if(waiting.begin(), waiting.end(), [&](const auto& o) { return o.get() == operation; });
      // It has already moved to running or left the queue; going on would start it a second time.
      if (it == waiting.end()) return;
      found = *it;
      waiting.erase(it);
      // This can exceed max: with max 2 and two running there are now three, and nothing waiting
      // moves up until fewer than two remain.
      running.push_back(found);  // ends at once; does not wait for room
    }
    start(std::span(&found, 1));
  }
};

HTTPOperationQueue::HTTPOperationQueue(int maxConcurrentOperationCount) : state_(std::make_shared<State>()) {
  state_->max = maxConcurrentOperationCount;
}

HTTPOperationQueue::~HTTPOperationQueue() {
  // Asks the operations to stop but does not wait for them to end.
  cancelAllOperations();
}

int HTTPOperationQueue::maxConcurrentOperationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->max;
}

void HTTPOperationQueue::setMaxConcurrentOperationCount(int count) {
  std::vector<std::shared_ptr<HTTPRequestOperation>> startable;
  {
    std::lock_guard lock(state_->mutex);
    // A lower count stops nothing that runs; it only holds back waiting operations until enough
    // have ended.
    state_->max = count;
    startable = state_->takeStartable();
  }
  State::start(startable);
}

void HTTPOperationQueue::addOperation(const std::shared_ptr<HTTPRequestOperation>& operation) {
  if (!operation) return;
  std::vector<std::shared_ptr<HTTPRequestOperation>> startable;
  bool startsAlone = false;
  {
    std::lock_guard lock(state_->mutex);
    if (std::find(state_->waiting.begin(), state_->waiting.end(), operation) != state_->waiting.end() ||
        std::find(state_->running.begin(), state_->running.end(), operation) != state_->running.end()) {
      return;
    }
    // Only an operation that has not started is taken in; the one look at its state also tells it
    // which queue holds it.
    const bool ready = operation->load_.with([&](HTTPRequestOperation::Load& l) {
      if (l.state != HTTPRequestOperation::State::Ready) return false;
      l.queue = state_;
      return true;
    });
    if (!ready) return;
    if (state_->waiting.empty() && state_->hasRoom()) {
      // The usual case, this one alone starts: it does not wait, and no list of them is made.
      state_->running.push_back(operation);
      startsAlone = true;
    } else {
      // Joins at the back before any are taken from the front, so it cannot overtake those already
      // waiting.
      state_->waiting.push_back(operation);
      startable = state_->takeStartable();
    }
  }
  if (startsAlone) {
    // It never waited: a cancel before its start is the start's to see.
    State::start(std::span(&operation, 1));
    return;
  }
  State::start(startable);
  // An operation cancelled before it was added would otherwise sit in the waiting list until there
  // is room. If it has already left that list, the call does nothing.
  if (operation->isCancelled()) state_->cancelledWhileWaiting(operation.get());
}

bool HTTPOperationQueue::containsOperation(const std::shared_ptr<HTTPRequestOperation>& operation) const {
  std::lock_guard lock(state_->mutex);
  return std::find(state_->waiting.begin(), state_->waiting.end(), operation) != state_->waiting.end() ||
         std::find(state_->running.begin(), state_->running.end(), operation) != state_->running.end();
}

std::vector<std::shared_ptr<HTTPRequestOperation>> HTTPOperationQueue::operations() const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::shared_ptr<HTTPRequestOperation>> out(state_->running.begin(), state_->running.end());
  out.insert(out.end(), state_->waiting.begin(), state_->waiting.end());
  return out;
}

std::size_t HTTPOperationQueue::operationCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->running.size() + state_->waiting.size();
}

void HTTPOperationQueue::cancelAllOperations() {
  // Goes through a copy, so the mutex is free if a cancel comes back into the hooks. Operations
  // added after the copy was made are not cancelled.
  for (const auto& operation : operations())
    operation->cancel();
}

bool HTTPOperationQueue::waitUntilAllOperationsAreFinished(Duration timeout) const {
  std::unique_lock lock(state_->mutex);
  // An idle queue answers true at once; false means operations were still left when the timeout
  // ran out.
  return state_->idle.wait_for(lock, timeout,
                               [&] { return state_->running.empty() && state_->waiting.empty(); });
}

}  // namespace plat
