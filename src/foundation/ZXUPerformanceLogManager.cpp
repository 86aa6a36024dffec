/*
 * Keeps two collections under one mutex: the map of tags with their current times, and the list of
 * records already written. Start, restart and stop set times in a tag's record; recording then
 * appends a record to the list and logs its line, whether it came from a tag, from a name with a
 * value, or from the caller. The map and the list share the same record objects, so a later stop
 * of a tag also changes its entry in the list.
 */
#include "foundation/ZXUPerformanceLogManager.h"

#include <chrono>
#include <limits>

#include "foundation/ZXULog.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/Clock.h"

std::shared_ptr<ZXUPerformanceLogManager> ZXUPerformanceLogManager::sharedManager() {
  return plat::SharedInstance<ZXUPerformanceLogManager>::get();
}

void ZXUPerformanceLogManager::resetSharedManager() {
  plat::SharedInstance<ZXUPerformanceLogManager>::reset();
}

double ZXUPerformanceLogManager::currentTimestamp() const {
  // The count is a double, so fractions survive: a reading of 1500 microseconds answers 1.5.
  return std::chrono::duration<double, std::milli>(plat::Clock::current().monotonic()).count();
}

double ZXUPerformanceLogManager::startWithTag(std::string_view tag) {
  if (tag.empty()) {
    ZXU_LOG_DEBUG("tag不能为空");
    return 0;
  }
  std::lock_guard lock(mutex_);
  // The map compares with std::less<>, so the string_view is looked up without building a string.
  if (tags_.count(tag) != 0) {
    ZXU_LOG_DEBUG("tag:{} 已经被记录过", tag);
    return 0;
  }
  auto record = std::make_shared<ZXUPerformanceLogRecord>();
  record->name = std::string(tag);
  record->startTime = currentTimestamp();
  tags_.emplace(record->name, record);
  return record->startTime;
}

double ZXUPerformanceLogManager::restartWithTag(std::string_view tag) {
  if (tag.empty()) {
    ZXU_LOG_DEBUG("tag不能为空");
    return 0;
  }
  std::lock_guard lock(mutex_);
  const auto it = tags_.find(tag);
  if (it == tags_.end()) {
    ZXU_LOG_DEBUG("tag:{} 没有被记录过", tag);
    return 0;
  }
  it->second->startTime = currentTimestamp();
  return it->second->startTime;
}

double ZXUPerformanceLogManager::stopWithTag(std::string_view tag) {
  if (tag.empty()) {
    ZXU_LOG_DEBUG("tag不能为空");
    return 0;
  }
  std::lock_guard lock(mutex_);
  const auto it = tags_.find(tag);
  if (it == tags_.end()) {
    ZXU_LOG_DEBUG("tag:{} 缺少开始记录", tag);
    return 0;
  }
  it->second->stopTime = currentTimestamp();
  return it->second->stopTime;
}

double ZXUPerformanceLogManager::elapsedWithTag(std::string_view tag) const {
  if (tag.empty()) {
    ZXU_LOG_DEBUG("tag不能为空");
    return 0;
  }
  std::lock_guard lock(mutex_);
  const auto it = tags_.find(tag);
  if (it == tags_.end()) {
    ZXU_LOG_DEBUG("tag:{} 性能记录不存在", tag);
    return 0;
  }
  // A tag still running has no elapsed time yet (its stop time would read as 0).
  if (it->second->stopTime == 0) return 0;
  return it->second->elapsed();
}

void ZXUPerformanceLogManager::recordWithTag(std::string_view tag) {
  // The pointer is copied out so that the lock is free again before recordWithRecord takes the
  // same, non-recursive mutex.
  RecordPtr record;
  {
    std::lock_guard lock(mutex_);
    const auto it = tags_.find(tag);
    if (tag.empty() || it == tags_.end()) return;
    record = it->second;
  }
  recordWithRecord(record);
}

void ZXUPerformanceLogManager::recordWithName(std::string name, double elapsed) {
  auto record = std::make_shared<ZXUPerformanceLogRecord>();
  record->name = std::move(name);
  // The explicit value wins over stop minus start, which would be 0 here because both times get
  // the same reading.
  record->setElapsed(elapsed);
  record->startTime = record->stopTime = plat::Clock::current().secondsSince1970();
  recordWithRecord(record);
}

void ZXUPerformanceLogManager::recordWithRecord(const RecordPtr& record) {
  if (!record) return;
  std::string name;
  double elapsed = 0;
  {
    // Name and elapsed time are read under the lock, since another thread may stop the tag
    // meanwhile; the line is then logged from the copies without holding it.
    std::lock_guard lock(mutex_);
    records_.push_back(record);
    name = record->name;
    elapsed = record->elapsed();
  }
  // keepTail locks mutex_ itself, so it must come after the block above has released it.
  keepTail(std::numeric_limits<std::size_t>::max());
  // The error flag carries the line to the performance logger at its level 1. A tag "load" with
  // 12.5 ms gives "load|12.500000".
  ZXULog::log(ZXULogFlagError, ZXULogContextPerformance, __FILE__, __PRETTY_FUNCTION__, __LINE__, "{}|{:.6f}",
              name, elapsed);
}

void ZXUPerformanceLogManager::keepTail(std::size_t count) {
  std::lock_guard lock(mutex_);
  // With five records and a count of 2 the first three go; a count of 0 empties the list. The size
  // check keeps the iterator arithmetic from reaching before begin().
  if (records_.size() > count)
    records_.erase(records_.begin(), records_.end() - static_cast<std::ptrdiff_t>(count));
}

std::vector<ZXUPerformanceLogManager::RecordPtr> ZXUPerformanceLogManager::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

ZXUPerformanceLogManager::RecordPtr ZXUPerformanceLogManager::recordForTag(std::string_view tag) const {
  std::lock_guard lock(mutex_);
  const auto it = tags_.find(tag);
  return it == tags_.end() ? nullptr : it->second;
}
