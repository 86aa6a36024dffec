#pragma once
// A group found on the server (search by keyword or number, recommendations), carried from the
// find pages to the group information page. Numbers must be JSON numbers and texts JSON strings;
// a member of another type gives no model, and a list with one such row gives no list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/ZXUFieldTable.h"
#include "platform/base/Value.h"

struct GroupListItem {
  static constexpr std::int64_t kOrganizationTag = 4;

  std::uint64_t gid = 0;
  std::string gNo;
  std::string name;
  std::int64_t tag = 0;
  std::string convId;
  std::string createUri;
  std::string createTime;
  std::uint32_t memberNum = 0;
  std::int64_t joinPerm = 0;
  std::string introduction;

  static const ZXUFieldTable<GroupListItem>& fields();
  static std::optional<GroupListItem> fromJSON(const plat::Value& json);
  // The items of a search or recommendation answer; an empty list when a row does not read.
  static std::vector<GroupListItem> listFromJSON(const plat::Value& items);
  plat::Value toJSON() const;

  friend bool operator==(const GroupListItem&, const GroupListItem&) = default;
};
