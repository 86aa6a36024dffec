#pragma once
// The framework's network queue: runs its requests in the order they were added, at most
// maxConcurrentOperationCount at once, on the main thread's terms (requests start and end there).
// A suspended queue starts nothing until go(). A failing request does not cancel the others.

#include <memory>
#include <vector>

#include "appframework/HttpRequest.h"

namespace appfw {

class NetworkQueue {
 public:
  explicit NetworkQueue(int maxConcurrentOperationCount = 1);
  ~NetworkQueue();
  NetworkQueue(const NetworkQueue&) = delete;
  NetworkQueue& operator=(const NetworkQueue&) = delete;

  void addOperation(const std::shared_ptr<HttpRequest>& request);
  // Waiting and running requests, in order.
  std::vector<std::shared_ptr<HttpRequest>> operations() const;
  std::size_t requestsCount() const;
  // Cancels every request silently.
  void cancelAllOperations();
  bool isSuspended() const;
  void setSuspended(bool suspended);
  void go() { setSuspended(false); }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace appfw
