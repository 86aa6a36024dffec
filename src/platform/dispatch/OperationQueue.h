#pragma once
// Operation queues with a maximum number of operations running at once, as the platform's.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dispatch/Clock.h"

namespace plat {

class Operation : public std::enable_shared_from_this<Operation> {
 public:
  explicit Operation(std::function<void()> block) : block_(std::move(block)) {}
  // A cancelled operation that has not started never runs its block.
  void cancel() { cancelled_ = true; }
  bool isCancelled() const { return cancelled_; }
  bool isFinished() const { return finished_; }
  bool isExecuting() const { return executing_; }
  // Runs after every dependency has finished.
  void addDependency(const std::shared_ptr<Operation>& other);
  void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }

 private:
  friend class OperationQueue;
  bool ready() const;
  std::function<void()> block_;
  std::function<void()> completion_;
  std::uint64_t workSession_ = 0;  // the background-work session it counts in, once queued
  std::vector<std::weak_ptr<Operation>> dependencies_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
  std::atomic<bool> executing_{false};
};

class OperationQueue {
 public:
  explicit OperationQueue(std::string name = "", int maxConcurrent = -1);
  ~OperationQueue();
  OperationQueue(const OperationQueue&) = delete;
  OperationQueue& operator=(const OperationQueue&) = delete;

  const std::string& name() const;
  // -1 means as many as the machine likes.
  void setMaxConcurrentOperationCount(int count);
  int maxConcurrentOperationCount() const;

  std::shared_ptr<Operation> addOperation(std::function<void()> block);
  void addOperation(const std::shared_ptr<Operation>& op);
  void cancelAllOperations();
  // Waits (real time, bounded) until no operation is queued or running; answers whether it got
  // there.
  bool waitUntilAllOperationsAreFinished(Duration timeout = std::chrono::seconds(30));
  std::size_t operationCount() const;
  // The most operations that ran at once so far.
  int peakConcurrency() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace plat
