#pragma once
// Runs request operations with at most a given number loading at once; the others wait in the
// order they were added. While URL protocols are registered operations start on worker threads
// (a protocol may block); without any they start on the thread that makes room for them. A
// waiting operation that is cancelled starts at once (it ends straight away with the
// cancellation error). Destroying the queue cancels its operations.

#include <memory>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/net/HTTPRequestOperation.h"

namespace plat {

class HTTPOperationQueue {
 public:
  // -1: no limit.
  explicit HTTPOperationQueue(int maxConcurrentOperationCount = -1);
  ~HTTPOperationQueue();
  HTTPOperationQueue(const HTTPOperationQueue&) = delete;
  HTTPOperationQueue& operator=(const HTTPOperationQueue&) = delete;

  int maxConcurrentOperationCount() const;
  void setMaxConcurrentOperationCount(int count);

  // Adds an operation that is neither queued here nor started.
  void addOperation(const std::shared_ptr<HTTPRequestOperation>& operation);
  bool containsOperation(const std::shared_ptr<HTTPRequestOperation>& operation) const;
  // Waiting and loading operations.
  std::vector<std::shared_ptr<HTTPRequestOperation>> operations() const;
  std::size_t operationCount() const;
  void cancelAllOperations();
  // Real time, bounded: whether every operation ended in time.
  bool waitUntilAllOperationsAreFinished(Duration timeout = std::chrono::seconds(30)) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace plat
