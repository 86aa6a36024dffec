#pragma once
// The last studied course of a study target, remembered per account on this device (object
// store, class "LastStudyCourse", key: digest of the class name, "lastLoginAccount" and the
// target id). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "appframework/ActiveObject.h"

class LastStudyCourse : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& targetId() const { return value("targetId"); }
  const plat::Value& courseId() const { return value("courseId"); }

  static std::string cacheKey(std::int64_t targetId);

  void saveLastStudyCourse(std::int64_t targetId, std::int64_t courseId);
  // Takes the target id, then the stored course id into the receiver and answers it; nothing
  // when the target has no record.
  std::optional<std::int64_t> getLastStudyCourse(std::int64_t targetId);
};
