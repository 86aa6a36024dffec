#pragma once
// Shared tools for running work elsewhere: a background operation queue, numbered serial queues
// named "zxuFoundation.thread.background_serial_queue.<n>", and one-line forms for the main queue
// and the default global queue. Delays are milliseconds on the current clock. A serial-queue
// number the object does not have is refused: nothing is queued, the answer is false and an
// error is logged.
//
// The dispatch forms are static; called through an instance they act the same (the older
// instance forms of callers keep working).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/OperationQueue.h"

class ZXUOperationQueues {
 public:
  static constexpr const char* kSerialQueuePrefix = "zxuFoundation.thread.background_serial_queue.";

  plat::OperationQueue& backgroundQueque() { return backgroundQueque_; }
  const std::vector<plat::DispatchQueuePtr>& queue_serial() const { return queue_serial_; }

  void addOperation(const std::shared_ptr<plat::Operation>& operation);
  // Adds them all without waiting for them.
  void addOperations(const std::vector<std::shared_ptr<plat::Operation>>& operations);

  bool dispatchAsyncBackgroudQueue(int index, plat::Task task);
  bool dispatchBackGroudQueueAfterDelay(int index, std::uint64_t milliseconds, plat::Task task);

  // Runs the task now on the main thread, else on the main queue and waits for it.
  static void dispatchSyncMainQueue(plat::Task task);
  static void dispatchAsyncMainQueue(plat::Task task);
  static void dispatchAsyncGlobalQueue(plat::Task task);
  // Returns once the task has run.
  static void dispatchSyncGlobalQueue(plat::Task task);
  static void dispatchMainQueueAfterDelay(std::uint64_t milliseconds, plat::Task task);
  static void dispatchGlobalQueueAfterDelay(std::uint64_t milliseconds, plat::Task task);

  // A delay in milliseconds as a duration (clamped to what the clock can hold).
  static plat::Duration delay(std::uint64_t milliseconds);

 protected:
  explicit ZXUOperationQueues(int serialQueues);
  ~ZXUOperationQueues() = default;

 private:
  const plat::DispatchQueuePtr* serialQueue(int index) const;

  plat::OperationQueue backgroundQueque_;
  std::vector<plat::DispatchQueuePtr> queue_serial_;
};

class ZXUOperationManager : public ZXUOperationQueues {
 public:
  static std::shared_ptr<ZXUOperationManager> sharedInstance();
  // Cancels what the shared manager still has queued and drops it.
  static void resetSharedInstance();

  ZXUOperationManager() : ZXUOperationQueues(1) {}

  // Cancels every operation of the background queue that has not started.
  void cancelAllOperation() { backgroundQueque().cancelAllOperations(); }
};

// The older, unshared form with three serial queues (0, 1 and 2).
class ZXUOperation : public ZXUOperationQueues {
 public:
  ZXUOperation() : ZXUOperationQueues(3) {}
};
