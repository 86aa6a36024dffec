#pragma once
// The container's funnel to the start-up stopwatch of named tags. Until the foundation's
// ZXUPerformanceLogManager is available to this module, the funnel keeps the tags itself with the
// same rules (a tag starts once per process; stop and record need a started tag); then it hands
// every call to the shared manager.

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
// Forgets every tag and record (tests).
void reset();

}  // namespace kqpperf
