/*
 * Measures named operations by keeping a start time per key and logging the slow ones when they
 * end. Begin stores the start, end takes it out again and compares the elapsed time with the
 * caller's threshold, and the off switch empties the store. Flag, version and start times share
 * one guard.
 */
#include "social/interaction/CmtIrtTimeCostRecord.h"

#include "foundation/ZXULog.h"
#include "platform/base/SharedInstance.h"

std::shared_ptr<CmtIrtTimeCostRecord> CmtIrtTimeCostRecord::shareInstance() {
  return plat::SharedInstance<CmtIrtTimeCostRecord>::get();
}

void CmtIrtTimeCostRecord::resetShared() {
  plat::SharedInstance<CmtIrtTimeCostRecord>::reset();
}

// Flag and start times change in one guarded step, so no begin can slip a key in between. An
// operation running at the switch-off logs nothing, even if the log is on again when it ends.
void CmtIrtTimeCostRecord::setIsForbiddenLog(bool forbidden) {
  fields_.with([&](Fields& f) {
    f.isForbiddenLog = forbidden;
    if (forbidden) f.recordDictionary.clear();
  });
}

void CmtIrtTimeCostRecord::beginRecordTimeKey(const std::string& key) {
  if (key.empty()) return;
  const plat::Duration now = plat::Clock::current().monotonic();
  fields_.with([&](Fields& f) {
    if (!f.isForbiddenLog) f.recordDictionary.insert_or_assign(key, now);
  });
}

void CmtIrtTimeCostRecord::endRecordTimeKey(const std::string& key, const std::string& url,
                                            std::int64_t writeCondition) {
  if (key.empty()) return;
  // Taken before the guard, so waiting for it does not count as operation time.
  const plat::Duration now = plat::Clock::current().monotonic();
  struct Ended {
    bool found = false;
    plat::Duration start{};
    std::string version;
  };
  const Ended ended = fields_.with([&](Fields& f) {
    Ended e;
    if (f.isForbiddenLog) return e;
    const auto it = f.recordDictionary.find(key);
    if (it == f.recordDictionary.end()) return e;
    e = {true, it->second, f.componentVersion};
    f.recordDictionary.erase(it);
    return e;
  });
  if (!ended.found) return;
  // Fractions are cut off: 299.9 ms counts as 299 and stays below a threshold of 300, while
  // exactly 300 is logged. The key is already gone in either case.
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - ended.start).count();
  if (elapsed < writeCondition) return;
  if (url.empty())
    ZXU_LOG_INFO(kLine, ended.version, key, elapsed);
  else
    ZXU_LOG_INFO(kLineWithURL, ended.version, key, url, elapsed);
}

std::size_t CmtIrtTimeCostRecord::runningKeys() const {
  return fields_.with([](const Fields& f) { return f.recordDictionary.size(); });
}
