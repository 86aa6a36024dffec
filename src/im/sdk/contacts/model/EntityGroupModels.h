#pragma once
// Who stands behind a conversation: the entity group that gives it a group id and the entity
// group type of its message table, and the two-person group that the server keeps for a
// person-to-person conversation.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"

struct IMSEntityGroup {
  std::string conversationId;
  std::string groupId;  // decimal text; the server sends a number
  std::int64_t entityGroupType = 0;

  // A member of the wrong type fails the record.
  static const ZXUFieldTable<IMSEntityGroup>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSEntityGroup> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSEntityGroup&, const IMSEntityGroup&) = default;
};

struct IMSP2PDetail {
  std::uint64_t gid = 0;
  std::string convId;
  std::string member1;
  std::string member2;
  std::string createTime;  // decimal text; the server sends a number

  // Member URIs may come as numbers.
  static const ZXUFieldTable<IMSP2PDetail>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSP2PDetail> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSP2PDetail&, const IMSP2PDetail&) = default;
};
