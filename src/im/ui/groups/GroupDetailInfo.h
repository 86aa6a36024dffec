#pragma once
// One group's detail as the group pages show it, read from the group detail the IM SDK delivers
// (or a group-information notice's "extraInfo") and written back with the same keys. An absent
// member leaves its field at zero or empty; a null "request_policy" gives 1, a null "cfg" 11 and
// a null "notice" the empty text; a member of the wrong type gives no model at all.
// "create_time" is ISO 8601 text with milliseconds and a zone offset, held as whole UTC seconds
// (0 when it does not match); it is written back in the device's time zone.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

struct GroupDetailInfo {
  static constexpr std::int64_t kNullJoinPerm = 1;
  static constexpr std::int64_t kNullCfg = 11;

  std::uint64_t gid = 0;
  std::string gNo;
  std::string name;
  std::int64_t grade = 0;
  std::int64_t cfg = 0;
  std::string notice;
  std::string introduction;
  std::uint32_t memberNumber = 0;
  std::uint32_t memberMaxNumber = 0;
  std::uint32_t createTime = 0;
  std::string createUri;
  std::uint32_t memberUpdateTime = 0;
  std::uint32_t detailUpdateTime = 0;
  std::uint32_t level = 0;
  std::int64_t joinPerm = 0;
  std::uint32_t categoryId = 0;
  std::int64_t invitePolicy = 0;

  static const ZXUFieldTable<GroupDetailInfo>& fields();
  static std::optional<GroupDetailInfo> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const GroupDetailInfo&, const GroupDetailInfo&) = default;
};
