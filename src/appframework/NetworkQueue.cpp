/*
 * Moves requests from a waiting list to a running list as long as the width allows. Adding a
 * request, the end of one and resuming the queue each ask for a pump, which runs later on the main
 * queue and starts what fits. The callbacks hold the shared State weakly, so one that arrives
 * after the queue is gone does nothing.
 */
#include "appframework/NetworkQueue.h"

#include <algorithm>
#include <deque>

#include "platform/dispatch/DispatchQueue.h"

namespace appfw {

struct NetworkQueue::State : std::enable_shared_from_this<NetworkQueue::State> {
  int width = 1;
  bool suspended = false;
  // True from posting a pump until it begins, so several adds or ends in between share one pump.
  bool pumpScheduled = false;
  std::deque<std::shared_ptr<HttpRequest>> waiting;
  std::vector<std::shared_ptr<HttpRequest>> running;

  void remove(HttpRequest& request) {
    const auto same = [&](const std::shared_ptr<HttpRequest>& r) { return r.get() == &request; };
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), same), waiting.end());
    running.erase(std::remove_if(running.begin(), running.end(), same), running.end());
  }
  // Starts waiting requests later on the main thread: a request ends inside its delegate's
  // callbacks, which must not see the next request start under them.
  void schedulePump() {
    if (pumpScheduled) return;
    pumpScheduled = true;
    const std::weak_ptr<State> weak = weak_from_this();
    plat::DispatchQueue::main()->async([weak] {
      if (const auto self = weak.lock()) {
        // Cleared before pumping, so a request that ends during the pump can schedule the next
        // one.
        self->pumpScheduled = false;
        self->pump();
      }
    });
  }
  void pump() {
    // A negative width means no limit, and 0 starts nothing. With width 2, one request running and
    // three waiting, one starts and the loop stops.
    while (!suspended && !waiting.empty() && (width < 0 || static_cast<int>(running.size()) < width)) {
      auto request = waiting.front();
      waiting.pop_front();
      // Listed as running before the start, so an end handler that fires during the start finds
      // the request and removes it.
      running.push_back(request);
      request->startAsynchronous();
    }
  }
};

NetworkQueue::NetworkQueue(int maxConcurrentOperationCount) : state_(std::make_shared<State>()) {
  state_->width = maxConcurrentOperationCount;
}

NetworkQueue::~NetworkQueue() {
  cancelAllOperations();
}

void NetworkQueue::addOperation(const std::shared_ptr<HttpRequest>& request) {
  if (!request) return;
  // With a strong capture, the state and the requests it lists could keep each other alive.
  const std::weak_ptr<State> weak = state_;
  request->setEndHandler([weak](HttpRequest& ended) {
    if (const auto state = weak.lock()) {
      state->remove(ended);
      state->schedulePump();
    }
  });
  state_->waiting.push_back(request);
  state_->schedulePump();
}

std::vector<std::shared_ptr<HttpRequest>> NetworkQueue::operations() const {
  std::vector<std::shared_ptr<HttpRequest>> all(state_->running.begin(), state_->running.end());
  all.insert(all.end(), state_->waiting.begin(), state_->waiting.end());
  return all;
}

std::size_t NetworkQueue::requestsCount() const {
  return state_->running.size() + state_->waiting.size();
}

void NetworkQueue::cancelAllOperations() {
  // operations() answers a copy, so end handlers that fire during the cancelling can change the
  // lists without disturbing this loop.
  for (const auto& request : operations())
    request->clearDelegatesAndCancel();
  state_->waiting.clear();
  state_->running.clear();
}

bool NetworkQueue::isSuspended() const {
  return state_->suspended;
}

void NetworkQueue::setSuspended(bool suspended) {
  // Running requests carry on. A pump already posted reads this flag before each start and so
  // starts nothing.
  state_->suspended = suspended;
  if (!suspended) state_->schedulePump();
}

}  // namespace appfw
