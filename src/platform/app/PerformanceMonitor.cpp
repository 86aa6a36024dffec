/*
 * Appends each request to one guarded list in call order and answers from that list, so isStarted
 * is true once a start has been recorded and false again after reset.
 */
#include "platform/app/PerformanceMonitor.h"

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {

// Reached through a function so that the list exists before its first use and reset is registered
// whichever method comes first.
Guarded<std::vector<PerformanceMonitor::Call>>& record() {
  static Guarded<std::vector<PerformanceMonitor::Call>> calls;
  ResetRegistry::addOnce<&PerformanceMonitor::reset>();
  return calls;
}

}  // namespace

void PerformanceMonitor::setOption(long option) {
  record().with([&](auto& calls) { calls.push_back({Call::Kind::SetOption, option, {}}); });
}

void PerformanceMonitor::startWithAppKey(const std::string& appKey) {
  record().with([&](auto& calls) { calls.push_back({Call::Kind::Start, 0, appKey}); });
}

bool PerformanceMonitor::isStarted() {
  return record().with([](const auto& calls) {
    for (const auto& call : calls)
      if (call.kind == Call::Kind::Start) return true;
    return false;
  });
}

std::vector<PerformanceMonitor::Call> PerformanceMonitor::calls() {
  return record().get();
}

void PerformanceMonitor::reset() {
  record().with([](auto& calls) { calls.clear(); });
}

}  // namespace plat
