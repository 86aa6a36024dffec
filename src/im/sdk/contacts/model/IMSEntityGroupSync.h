#pragma once
// One record of the incremental group sync: the group (or entity) it carries, what to do with it
// (1 or 2 store, 3 delete) and the revision it brings.
//
//   auto records = IMSEntityGroupSync<IMSGroup>::syncModelsFromItems(answer["items"]);
//   if (!records) return fail();
//
// Model is a model with `static std::optional<Model> fromJSON(const plat::Value&)`, or
// plat::Value for the record's "info" as it came.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "platform/base/ExactNumber.h"
#include "platform/base/Value.h"

template <class Model>
struct IMSEntityGroupSync {
  static constexpr std::int64_t kActionDelete = 3;

  std::optional<Model> group;  // nothing when "info" does not map
  std::int64_t action = 0;
  std::uint64_t revision = 0;

  IMSEntityGroupSync() = default;

  // The record, when it is a dictionary whose "action" and "rev" are whole numbers of their
  // range (a revision of -1 is no revision: taken, it would wrap and stall every later sync).
  static std::optional<IMSEntityGroupSync> fromRecord(const plat::Value& record) {
    if (!record.isDictionary()) return std::nullopt;
    const auto action = plat::exactly<std::int64_t>(record["action"]);
    const auto revision = plat::exactly<std::uint64_t>(record["rev"]);
    if (!action || !revision) return std::nullopt;
    IMSEntityGroupSync sync;
    sync.group = modelFromDictionary(record["info"]);
    sync.action = *action;
    sync.revision = *revision;
    return sync;
  }

  // One record per element, in order; nothing when the items are no array or one of them is no
  // record: a page that cannot be read is no page of changes.
  static std::optional<std::vector<IMSEntityGroupSync>> syncModelsFromItems(const plat::Value& items) {
    if (!items.isArray()) return std::nullopt;
    std::vector<IMSEntityGroupSync> records;
    for (const auto& item : items.arrayItems()) {
      auto record = fromRecord(item);
      if (!record) return std::nullopt;
      records.push_back(std::move(*record));
    }
    return records;
  }

  // The records that stand, in their order: of several store or delete records of one key (a
  // group, a friend, a member) only the last the service sent says what it is now, so a group
  // left and joined again since the last sync is stored, not deleted. `keyOf` gives a record's
  // key; a record of another action, or without a key, stays as it is.
  template <class KeyOf>
  static std::vector<IMSEntityGroupSync> latestOfEach(std::vector<IMSEntityGroupSync> records,
                                                      const KeyOf& keyOf) {
    std::set<std::string> seen;
    std::vector<IMSEntityGroupSync> kept;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      const bool known = it->action == 1 || it->action == 2 || it->action == kActionDelete;
      const std::string key = known && it->group ? std::string(keyOf(*it->group)) : std::string();
      if (key.empty() || seen.insert(key).second) kept.push_back(std::move(*it));
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
  }

  // A group comes as "group_info" with the user's role ("member_grade") and message
  // configuration ("cfg_mobile") beside it; anything else maps as a whole.
  static std::optional<Model> modelFromDictionary(const plat::Value& info) {
    if constexpr (std::is_same_v<Model, plat::Value>) {
      return info;
    } else if constexpr (std::is_same_v<Model, IMSGroup>) {
      auto group = IMSGroup::fromJSON(info["group_info"]);
      if (!group) return std::nullopt;
      if (info["member_grade"].isInteger()) group->role = info["member_grade"].integerValue();
      if (info.contains("cfg_mobile")) group->messageConfig = IMSGroup::messageConfigFrom(info["cfg_mobile"]);
      return group;
    } else {
      return Model::fromJSON(info);
    }
  }
};
