#pragma once
// The container's start-up stopwatch calls, on the shared ZXUPerformanceLogManager (a tag starts
// once per process; stop and record need a started tag).

#include <string>
#include <vector>

namespace kqpperf {

// Each answers the time it set in milliseconds, or 0 when refused.
double start(const std::string& tag);
double stop(const std::string& tag);
// Writes the tag's record (nothing for a tag never started).
void record(const std::string& tag);
inline void stopAndRecord(const std::string& tag) {
  stop(tag);
  record(tag);
}

// The tags recorded so far, in order (tests).
std::vector<std::string> recordedTags();
// Forgets every tag and record: a fresh shared manager (tests).
void reset();

}  // namespace kqpperf
