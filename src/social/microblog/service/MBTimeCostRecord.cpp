/*
 * Measures how long a keyed operation takes and logs the slow ones. A begin stores a start time in
 * the guarded state; the matching end takes it out, then computes and logs outside the guard. The
 * forbidden flag and the version live in that same state.
 */
#include "social/microblog/service/MBTimeCostRecord.h"

#include "foundation/ZXULog.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/Text.h"
#include "platform/dispatch/Clock.h"

std::shared_ptr<MBTimeCostRecord> MBTimeCostRecord::shareInstance() {
  return plat::SharedInstance<MBTimeCostRecord>::get();
}

void MBTimeCostRecord::resetShared() {
  plat::SharedInstance<MBTimeCostRecord>::reset();
}

void MBTimeCostRecord::beginRecordTimeKey(const std::string& key) {
  if (plat::text::isBlank(key)) return;
  const auto now = plat::Clock::current().now();
  state_.with([&](State& s) {
    // Overlapping operations share one start per key: begun at 0 ms and again at 300 ms, an end at
    // 1200 ms measures 900 ms, and the second end finds nothing.
    if (!s.forbidden) s.starts[key] = now;
  });
}

void MBTimeCostRecord::endRecordTimeKey(const std::string& key, const std::optional<std::string>& url,
                                        std::int64_t threshold) {
  if (plat::text::isBlank(key)) return;
  const auto now = plat::Clock::current().now();
  struct Ended {
    std::chrono::system_clock::time_point start;
    std::string version;
  };
  const auto ended = state_.with([&](State& s) -> std::optional<Ended> {
    if (s.forbidden) return std::nullopt;
    const auto it = s.starts.find(key);
    if (it == s.starts.end()) return std::nullopt;
    Ended e{it->second, s.componentVersion.value_or("")};
    s.starts.erase(it);
    return e;
  });
  if (!ended) return;
  // Truncates to whole milliseconds: 999.9 ms counts as 999 and stays under a threshold of 1000.
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now - ended->start).count();
  // A clock set back gives 0, not a wrapped number.
  const auto elapsed = milliseconds > 0 ? static_cast<std::uint64_t>(milliseconds) : std::uint64_t{0};
  // A negative threshold turns into a huge number in the cast, so -1 silences the line, while 0
  // lets every measured time through.
  if (elapsed < static_cast<std::uint64_t>(threshold)) return;
  if (url)
    ZXU_LOG_INFO("@性能日志：组件版本：V{}, {}: url = {}, 耗时: {}ms", ended->version, key, *url, elapsed);
  else
    ZXU_LOG_INFO("@性能日志：组件版本：V{}, {}: 耗时: {}ms", ended->version, key, elapsed);
}

bool MBTimeCostRecord::isRecordingTimeKey(const std::string& key) const {
  return state_.with([&](const State& s) { return s.starts.count(key) > 0; });
}

// Keeps the stored starts: a key begun before recording is forbidden can still be ended once it is
// allowed again.
void MBTimeCostRecord::isForbiddenSlowLog(bool forbidden) {
  state_.set(&State::forbidden, forbidden);
}

bool MBTimeCostRecord::isForbiddenLog() const {
  return state_.get(&State::forbidden);
}

std::optional<std::string> MBTimeCostRecord::componentVersion() const {
  return state_.get(&State::componentVersion);
}

void MBTimeCostRecord::setComponentVersion(std::optional<std::string> version) {
  state_.set(&State::componentVersion, std::move(version));
}
