#pragma once
// The time-cost recorder of the microblog client: a begin stores the time under a key, the end
// of the same key writes one info-level line when the time taken reaches a threshold, and
// forgets the key either way.
//
//   MBTimeCostRecord::shareInstance()->beginRecordTimeKey("微博-获取微博详情接口");
//   ...
//   MBTimeCostRecord::shareInstance()->endRecordTimeKey("微博-获取微博详情接口", urlTemplate, 1000);
//   // "@性能日志：组件版本：V0.4.5, 微博-获取微博详情接口: url = <template>, 耗时: 1000ms"
//
// Services pass the address template (placeholders, never bound values, so no id or session
// reaches the log). Times are wall times of the platform clock. Any thread may call it.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Guarded.h"

class MBTimeCostRecord {
 public:
  static std::shared_ptr<MBTimeCostRecord> shareInstance();
  // Tests start from a fresh recorder.
  static void resetShared();

  // A blank key, or a call while recording is forbidden, does nothing; a second begin of a key
  // replaces its start.
  void beginRecordTimeKey(const std::string& key);
  // Without a start under the key (or blank key, or forbidden) nothing happens. Otherwise the
  // line is written when the whole milliseconds taken are at least `threshold` (compared as
  // unsigned numbers) and info lines are on; the key is removed in every case.
  void endRecordTimeKey(const std::string& key, const std::optional<std::string>& url,
                        std::int64_t threshold);
  // Whether a time is being taken under the key (begun and not yet ended).
  bool isRecordingTimeKey(const std::string& key) const;
  // True switches recording off, false on.
  void isForbiddenSlowLog(bool forbidden);
  bool isForbiddenLog() const;

  // Printed after "V" in every line; none (printed as nothing) until set.
  std::optional<std::string> componentVersion() const;
  void setComponentVersion(std::optional<std::string> version);

 private:
  struct State {
    bool forbidden = false;
    std::optional<std::string> componentVersion;
    std::map<std::string, std::chrono::system_clock::time_point, std::less<>> starts;
  };
  plat::Guarded<State> state_;
};
