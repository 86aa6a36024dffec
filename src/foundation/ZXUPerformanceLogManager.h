#pragma once
// A stopwatch of named tags. A tag is started once in the life of the process, may be
// restarted and stopped, and its record written to the performance files any number of times as
// the line "<tag>|<elapsed ms with six decimals>". Times are milliseconds on the monotonic clock,
// so changes of the wall clock do not disturb them. Refused calls answer 0 and, with debug
// logging on, say why.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ZXUPerformanceLogRecord.h"

class ZXUPerformanceLogManager {
 public:
  using RecordPtr = std::shared_ptr<ZXUPerformanceLogRecord>;

  static std::shared_ptr<ZXUPerformanceLogManager> sharedManager();
  // Drops the shared manager with its tags and records; tests start from a fresh one.
  static void resetSharedManager();

  ZXUPerformanceLogManager() = default;
  ZXUPerformanceLogManager(const ZXUPerformanceLogManager&) = delete;
  ZXUPerformanceLogManager& operator=(const ZXUPerformanceLogManager&) = delete;

  // Now on the monotonic clock, in milliseconds.
  double currentTimestamp() const;

  // An empty tag counts as no tag. Each answers the time it set, or 0 when refused.
  double startWithTag(std::string_view tag);    // refused when the tag was ever started
  double restartWithTag(std::string_view tag);  // refused when it never was
  double stopWithTag(std::string_view tag);     // refused when it never was
  // Stop minus start of a stopped tag; 0 for a tag never started or still running.
  double elapsedWithTag(std::string_view tag) const;

  // Writes the tag's record (nothing for a tag never started).
  void recordWithTag(std::string_view tag);
  // Writes a measurement taken elsewhere.
  void recordWithName(std::string name, double elapsed);
  // Keeps the record and writes its line, whatever the level file says.
  void recordWithRecord(const RecordPtr& record);
  // Keeps only the newest `count` records.
  void keepTail(std::size_t count);

  std::vector<RecordPtr> records() const;
  RecordPtr recordForTag(std::string_view tag) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, RecordPtr, std::less<>> tags_;
  std::vector<RecordPtr> records_;
};
