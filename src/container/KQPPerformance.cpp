/*
 * Forwards each stopwatch call to the one shared ZXUPerformanceLogManager and keeps no state here,
 * so a tag started in one place can be stopped in another.
 */
#include "container/KQPPerformance.h"

#include "foundation/ZXUPerformanceLogManager.h"

namespace kqpperf {

double start(const std::string& tag) {
  return ZXUPerformanceLogManager::sharedManager()->startWithTag(tag);
}

double stop(const std::string& tag) {
  return ZXUPerformanceLogManager::sharedManager()->stopWithTag(tag);
}

void record(const std::string& tag) {
  ZXUPerformanceLogManager::sharedManager()->recordWithTag(tag);
}

std::vector<std::string> recordedTags() {
  // The names are copied out, so the list outlives a later reset().
  std::vector<std::string> tags;
  for (const auto& record : ZXUPerformanceLogManager::sharedManager()->records())
    tags.push_back(record->name);
  return tags;
}

void reset() {
  ZXUPerformanceLogManager::resetSharedManager();
}

}  // namespace kqpperf
