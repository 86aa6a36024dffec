/*
 * Sends work to a background operation queue, to numbered serial queues owned by the object, or to
 * the process-wide main and global queues. The numbered forms go through serialQueue(), which
 * checks the number before anything is queued, and the delayed forms pass their milliseconds
 * through delay(). The shared manager lives in a slot guarded by its own mutex and is created on
 * first request.
 */
#include "foundation/ZXUOperationManager.h"

#include <chrono>
#include <limits>
#include <mutex>
#include <string>

#include "foundation/ZXULog.h"

namespace {

std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<ZXUOperationManager>& sharedSlot() {
  static std::shared_ptr<ZXUOperationManager> manager;
  return manager;
}

}  // namespace

ZXUOperationQueues::ZXUOperationQueues(int serialQueues) {
  for (int i = 0; i < serialQueues; ++i) {
    queue_serial_.push_back(plat::DispatchQueue::serial(kSerialQueuePrefix + std::to_string(i)));
  }
}

// Null means the number was refused, and callers must test for it before use. With one queue, 0 is
// accepted while 1 and -1 are refused.
const plat::DispatchQueuePtr* ZXUOperationQueues::serialQueue(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= queue_serial_.size()) {
    ZXU_LOG_ERROR("no background serial queue {} (valid: 0 to {})", index, queue_serial_.size() - 1);
    return nullptr;
  }
  return &queue_serial_[static_cast<std::size_t>(index)];
}

void ZXUOperationQueues::addOperation(const std::shared_ptr<plat::Operation>& operation) {
  // Null operations are skipped, so addOperations() tolerates gaps in its list.
  if (operation) backgroundQueque_.addOperation(operation);
}

void ZXUOperationQueues::addOperations(const std::vector<std::shared_ptr<plat::Operation>>& operations) {
  for (const auto& operation : operations)
    addOperation(operation);
}

bool ZXUOperationQueues::dispatchAsyncBackgroudQueue(int index, plat::Task task) {
  const auto* queue = serialQueue(index);
  if (!queue) return false;
  (*queue)->async(std::move(task));
  return true;
}

bool ZXUOperationQueues::dispatchBackGroudQueueAfterDelay(int index, std::uint64_t milliseconds,
                                                          plat::Task task) {
  const auto* queue = serialQueue(index);
  if (!queue) return false;
  (*queue)->after(delay(milliseconds), std::move(task));
  return true;
}

void ZXUOperationQueues::dispatchSyncMainQueue(plat::Task task) {
  plat::DispatchQueue::main()->sync(std::move(task));
}

void ZXUOperationQueues::dispatchAsyncMainQueue(plat::Task task) {
  plat::DispatchQueue::main()->async(std::move(task));
}

void ZXUOperationQueues::dispatchAsyncGlobalQueue(plat::Task task) {
  plat::DispatchQueue::global()->async(std::move(task));
}

void ZXUOperationQueues::dispatchSyncGlobalQueue(plat::Task task) {
  plat::DispatchQueue::global()->sync(std::move(task));
}

void ZXUOperationQueues::dispatchMainQueueAfterDelay(std::uint64_t milliseconds, plat::Task task) {
  plat::DispatchQueue::main()->after(delay(milliseconds), std::move(task));
}

void ZXUOperationQueues::dispatchGlobalQueueAfterDelay(std::uint64_t milliseconds, plat::Task task) {
  plat::DispatchQueue::global()->after(delay(milliseconds), std::move(task));
}

plat::Duration ZXUOperationQueues::delay(std::uint64_t milliseconds) {
  // About a century is as good as never, and keeps the sum with the clock's time in range.
  constexpr std::uint64_t kLongest = 400ULL * 24 * 3600 * 1000 * 100;
  // The limit is 3,456,000,000,000 ms, which even in nanoseconds (about 3.5e18) fits a signed
  // 64-bit count. Clamping has to come before the cast: the largest unsigned value would otherwise
  // turn into -1. A delay of 5000 passes unchanged.
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(milliseconds, kLongest)));
}

std::shared_ptr<ZXUOperationManager> ZXUOperationManager::sharedInstance() {
  std::lock_guard lock(sharedMutex());
  if (!sharedSlot()) sharedSlot() = std::make_shared<ZXUOperationManager>();
  return sharedSlot();
}

// The slot is emptied under the lock, but cancelling happens after it is released, so
// sharedInstance() is not held up and can already create a new manager. Callers still holding the
// old one keep it alive.
void ZXUOperationManager::resetSharedInstance() {
  std::shared_ptr<ZXUOperationManager> old;
  {
    std::lock_guard lock(sharedMutex());
    old.swap(sharedSlot());
  }
  if (old) old->cancelAllOperation();
}
