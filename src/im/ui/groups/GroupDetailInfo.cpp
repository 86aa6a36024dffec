/*
 * Converts group details between JSON and GroupDetailInfo through one static field table, used by
 * both fromJSON and toJSON. Each table entry ties a JSON name to a member and to a kind that
 * reads, writes and, in the kinds defined here, supplies the value for null. Those local kinds
 * cover the members whose null or out-of-range input needs its own fallback. A reader returns
 * nullptr on success, or a short text naming what it expected.
 */
#include "im/ui/groups/GroupDetailInfo.h"

#include <cmath>

#include "foundation/categories/ZXUDateCreated.h"

namespace {

// 1, 2 and 3 as they come; anything else, and null, is "anyone may join".
struct JoinPermKind {
  // A value that is not a number is an error and leaves out untouched, while a number outside the
  // range is accepted and replaced: 2 stays 2, but 7 becomes kNullJoinPerm.
  const char* read(const plat::Value& member, std::int64_t& out) const {
    std::int64_t value = 0;
    if (const char* wrong = zxu_field::Number{}.read(member, value)) return wrong;
    out = (value >= 1 && value <= 3) ? value : GroupDetailInfo::kNullJoinPerm;
    return nullptr;
  }
  void readNull(std::int64_t& out) const { out = GroupDetailInfo::kNullJoinPerm; }
  plat::Value write(std::int64_t value) const { return plat::Value(static_cast<long long>(value)); }
};

// Reads like a plain number; it exists so that null becomes kNullCfg.
struct CfgKind {
  const char* read(const plat::Value& member, std::int64_t& out) const {
    return zxu_field::Number{}.read(member, out);
  }
  void readNull(std::int64_t& out) const { out = GroupDetailInfo::kNullCfg; }
  plat::Value write(std::int64_t value) const { return plat::Value(static_cast<long long>(value)); }
};

// Null empties the notice, so a text held before does not survive.
struct NoticeKind {
  const char* read(const plat::Value& member, std::string& out) const {
    return zxu_field::Text{}.read(member, out);
  }
  void readNull(std::string& out) const { out.clear(); }
  plat::Value write(const std::string& value) const { return value; }
};

// ISO 8601 text with milliseconds and an offset; text that does not match gives 0.
struct CreateTimeKind {
  const char* read(const plat::Value& member, std::uint32_t& out) const {
    if (!member.isString()) return "a text";
    const auto date = zxu_ISO8601DateFormatter().dateFromString(member.stringValue());
    // The range test has to precede the cast, because converting a double that does not fit
    // std::uint32_t is undefined behaviour. Unlike a value of the wrong type, an unusable text is
    // not reported as an error.
    if (!date || date->secondsSince1970 < 0 || date->secondsSince1970 > 4294967295.0) {
      out = 0;
      return nullptr;
    }
    // Fractions of a second are dropped, so 10.9 is stored as 10 and written back with zero
    // milliseconds.
    out = static_cast<std::uint32_t>(std::floor(date->secondsSince1970));
    return nullptr;
  }
  void readNull(std::uint32_t& out) const { out = 0; }
  // A stored 0 is written as the date text for the start of 1970, not as null.
  plat::Value write(std::uint32_t value) const {
    return zxu_ISO8601DateFormatter().stringFromDate(plat::Date{static_cast<double>(value)});
  }
};

}  // namespace

// The JSON names are the wire format and often differ from the members, such as "role" for grade
// and "tag" for categoryId. Changing a name here affects reading and writing together.
const ZXUFieldTable<GroupDetailInfo>& GroupDetailInfo::fields() {
  using zxu_field::Number;
  using zxu_field::Text;
  // Built on the first call and shared afterwards. required() follows the gid entry and applies to
  // that one alone.
  static const auto table = ZXUFieldTable<GroupDetailInfo>("GroupDetailInfo")
                                .field("gid", &GroupDetailInfo::gid, Number{})
                                .required()
                                .field("gno", &GroupDetailInfo::gNo, Text{})
                                .field("gname", &GroupDetailInfo::name, Text{})
                                .field("role", &GroupDetailInfo::grade, Number{})
                                .field("cfg", &GroupDetailInfo::cfg, CfgKind{})
                                .field("notice", &GroupDetailInfo::notice, NoticeKind{})
                                .field("introduction", &GroupDetailInfo::introduction, Text{})
                                .field("member_num", &GroupDetailInfo::memberNumber, Number{})
                                .field("member_limit", &GroupDetailInfo::memberMaxNumber, Number{})
                                .field("create_time", &GroupDetailInfo::createTime, CreateTimeKind{})
                                .field("owner_uri", &GroupDetailInfo::createUri, Text{})
                                .field("membertime", &GroupDetailInfo::memberUpdateTime, Number{})
                                .field("uptime", &GroupDetailInfo::detailUpdateTime, Number{})
                                .field("level", &GroupDetailInfo::level, Number{})
                                .field("request_policy", &GroupDetailInfo::joinPerm, JoinPermKind{})
                                .field("tag", &GroupDetailInfo::categoryId, Number{})
                                .field("invite_policy", &GroupDetailInfo::invitePolicy, Number{});
  return table;
}

// The result can be empty, so callers have to test it before use.
std::optional<GroupDetailInfo> GroupDetailInfo::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value GroupDetailInfo::toJSON() const {
  return fields().write(*this);
}
