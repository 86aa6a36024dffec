#pragma once
// The timing log of the interaction client: an operation begins its timing key when it sends
// and ends it when the answer or the error arrives; an end that took at least its threshold
// writes one info line with the component version, the key, the address and the milliseconds.
// Begin and end may come from any thread; overlapping calls of one key share it (the later
// begin replaces the start, the first end logs and removes it, a second end finds nothing).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/dispatch/Clock.h"

class CmtIrtTimeCostRecord : public plat::Object {
 public:
  static constexpr const char* kLineWithURL = "@性能日志：互动SDK版本：V{}, {}: url = {}, 耗时: {}ms";
  static constexpr const char* kLine = "@性能日志：互动SDK版本：V{}, {}: 耗时: {}ms";

  static std::shared_ptr<CmtIrtTimeCostRecord> shareInstance();
  static void resetShared();

  std::string className() const override { return "CmtIrtTimeCostRecord"; }

  // Nothing while the log is switched off or for an empty key.
  void beginRecordTimeKey(const std::string& key);
  // Logs when the time since the key's begin is at least `writeCondition` milliseconds (an
  // empty url leaves the address out of the line), then forgets the key.
  void endRecordTimeKey(const std::string& key, const std::string& url, std::int64_t writeCondition);

  // True switches the log off: no lines, and no start times kept.
  void isForbiddenSlowLog(bool forbidden) { setIsForbiddenLog(forbidden); }
  bool isForbiddenLog() const { return fields_.get(&Fields::isForbiddenLog); }
  void setIsForbiddenLog(bool forbidden);
  std::string componentVersion() const { return fields_.get(&Fields::componentVersion); }
  void setComponentVersion(std::string version) {
    fields_.set(&Fields::componentVersion, std::move(version));
  }
  // The keys now being timed.
  std::size_t runningKeys() const;

 private:
  struct Fields {
    bool isForbiddenLog = false;
    std::string componentVersion;
    std::map<std::string, plat::Duration> recordDictionary;
  };
  plat::Guarded<Fields> fields_;
};
