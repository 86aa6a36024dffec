/*
 * Turns each reporting call into an operation name and an array of its arguments, which note()
 * appends to one guarded list. calls() hands out the list by value, so a caller can walk it while
 * further calls are recorded. The list is reached only through record(), which also registers
 * reset().
 */
#include "platform/app/UsageStatistics.h"

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {

Guarded<std::vector<UsageStatistics::Call>>& record() {
  // Built on the first call, so recording works even from another file's static initialiser.
  static Guarded<std::vector<UsageStatistics::Call>> calls;
  ResetRegistry::addOnce<&UsageStatistics::reset>();
  return calls;
}

void note(std::string operation, Value arguments) {
  record().with([&](auto& calls) { calls.push_back({std::move(operation), std::move(arguments)}); });
}

}  // namespace

void UsageStatistics::startWithAppkey(const std::string& appKey, int reportPolicy, const Value& channelId) {
  note("start", Value::array({appKey, reportPolicy, channelId}));
}
void UsageStatistics::setAppVersion(const std::string& version) {
  note("setAppVersion", Value::array({version}));
}
void UsageStatistics::setEncryptEnabled(bool enabled) {
  note("setEncryptEnabled", Value::array({enabled}));
}
void UsageStatistics::setLogEnabled(bool enabled) {
  note("setLogEnabled", Value::array({enabled}));
}
void UsageStatistics::event(const std::string& name, const Value& attributes) {
  note("event", Value::array({name, attributes}));
}
void UsageStatistics::event(const std::string& name, const Value& attributes, long long durations) {
  // Recorded under its own name: a reader that looks only for "event" does not see the timed ones.
  note("eventWithDuration", Value::array({name, attributes, durations}));
}
void UsageStatistics::beginLogPageView(const std::string& pageName) {
  note("beginLogPageView", Value::array({pageName}));
}
void UsageStatistics::endLogPageView(const std::string& pageName) {
  note("endLogPageView", Value::array({pageName}));
}
void UsageStatistics::logPageView(const std::string& pageName, long long seconds) {
  note("logPageView", Value::array({pageName, seconds}));
}

std::vector<UsageStatistics::Call> UsageStatistics::calls() {
  return record().get();
}

// Stays true once a "start" is recorded, until reset() empties the list.
bool UsageStatistics::isStarted() {
  for (const auto& call : calls())
    if (call.operation == "start") return true;
  return false;
}

void UsageStatistics::reset() {
  record().with([](auto& calls) { calls.clear(); });
}

}  // namespace plat
