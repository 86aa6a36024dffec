#pragma once
// The timing log of the forum client and the forum screens: an operation begins its label when
// it sends and ends it when the answer or the error is in; an end that took at least its
// threshold writes one info line with the component version, the label, the address and the
// milliseconds. Labels are "论坛SDK-..." in the client and "论坛UI-..." in the screens.
// Begin and end may come from any thread; overlapping calls of one label share it (the later
// begin replaces the start, the first end logs and removes it, a second end finds nothing).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/dispatch/Clock.h"

class ForumTimeCostRecord : public plat::Object {
 public:
  // The forum's lines carry the interaction client's wording; log readers rely on it.
  static constexpr const char* kLineWithURL = "@性能日志：互动SDK版本：V{}, {}: url = {}, 耗时: {}ms";
  static constexpr const char* kLine = "@性能日志：互动SDK版本：V{}, {}: 耗时: {}ms";
  static constexpr const char* kComponentVersion = "0.3.2";

  static std::shared_ptr<ForumTimeCostRecord> shareInstance();
  static void resetShared();

  std::string className() const override { return "ForumTimeCostRecord"; }

  // Nothing for a blank label (empty, or only white space and line ends).
  void beginRecordTimeKey(const std::string& key);
  // Logs when the time since the label's begin is at least `writeCondition` milliseconds (an
  // empty url leaves "url =" out of the line), then forgets the label. Nothing for a blank
  // label or one that is not running.
  void endRecordTimeKey(const std::string& key, const std::string& url, std::uint64_t writeCondition);

  std::string componentVersion() const { return fields_.get(&Fields::componentVersion); }
  void setComponentVersion(std::string version) {
    fields_.set(&Fields::componentVersion, std::move(version));
  }
  // The labels now being timed.
  std::size_t runningKeys() const;

 private:
  struct Fields {
    std::string componentVersion = kComponentVersion;
    std::map<std::string, plat::Duration> recordDictionary;
  };
  plat::Guarded<Fields> fields_;
};
