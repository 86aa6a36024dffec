#include "social/forum/sdk/ForumTimeCostRecord.h"

#include "foundation/ZXULog.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/Text.h"

std::shared_ptr<ForumTimeCostRecord> ForumTimeCostRecord::shareInstance() {
  return plat::SharedInstance<ForumTimeCostRecord>::get();
}

void ForumTimeCostRecord::resetShared() {
  plat::SharedInstance<ForumTimeCostRecord>::reset();
}

void ForumTimeCostRecord::beginRecordTimeKey(const std::string& key) {
  if (plat::text::isBlank(key)) return;
  const plat::Duration now = plat::Clock::current().monotonic();
  fields_.with([&](Fields& f) { f.recordDictionary.insert_or_assign(key, now); });
}

void ForumTimeCostRecord::endRecordTimeKey(const std::string& key, const std::string& url,
                                           std::uint64_t writeCondition) {
  if (plat::text::isBlank(key)) return;
  const plat::Duration now = plat::Clock::current().monotonic();
  struct Ended {
    bool found = false;
    plat::Duration start{};
    std::string version;
  };
  const Ended ended = fields_.with([&](Fields& f) {
    Ended e;
    const auto it = f.recordDictionary.find(key);
    if (it == f.recordDictionary.end()) return e;
    e = {true, it->second, f.componentVersion};
    f.recordDictionary.erase(it);
    return e;
  });
  if (!ended.found) return;
  const auto counted = std::chrono::duration_cast<std::chrono::milliseconds>(now - ended.start).count();
  const std::uint64_t elapsed = counted < 0 ? 0 : static_cast<std::uint64_t>(counted);
  if (elapsed < writeCondition) return;
  if (url.empty())
    ZXU_LOG_INFO(kLine, ended.version, key, elapsed);
  else
    ZXU_LOG_INFO(kLineWithURL, ended.version, key, url, elapsed);
}

std::size_t ForumTimeCostRecord::runningKeys() const {
  return fields_.with([](const Fields& f) { return f.recordDictionary.size(); });
}
