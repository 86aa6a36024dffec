#include "container/seam/KQPPerformance.h"

#include <chrono>
#include <map>
#include <mutex>

#include "container/seam/KQPLog.h"
#include "platform/dispatch/Clock.h"

namespace {

struct Tag {
  double start = 0;
  double stop = 0;
};

std::mutex mutex;
std::map<std::string, Tag> tags;
std::vector<std::string> records;

double nowMs() {
  return std::chrono::duration<double, std::milli>(plat::Clock::current().monotonic()).count();
}

}  // namespace

namespace kqpperf {

double start(const std::string& tag) {
  std::lock_guard lock(mutex);
  if (tag.empty() || tags.count(tag)) {
    kqplog::debug("performance tag [" + tag + "] is empty or already started");
    return 0;
  }
  const double now = nowMs();
  tags[tag].start = now;
  return now;
}

double stop(const std::string& tag) {
  std::lock_guard lock(mutex);
  const auto it = tags.find(tag);
  if (it == tags.end()) {
    kqplog::debug("performance tag [" + tag + "] was never started");
    return 0;
  }
  it->second.stop = nowMs();
  return it->second.stop;
}

void record(const std::string& tag) {
  std::lock_guard lock(mutex);
  if (!tags.count(tag)) return;
  records.push_back(tag);
}

std::vector<std::string> recordedTags() {
  std::lock_guard lock(mutex);
  return records;
}

void reset() {
  std::lock_guard lock(mutex);
  tags.clear();
  records.clear();
}

}  // namespace kqpperf
