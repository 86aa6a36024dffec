#pragma once
// One record of the incremental group sync: the group (or entity) it carries, what to do with it
// (1 or 2 store, 3 delete) and the revision it brings.
//
//   auto records = IMSEntityGroupSync<IMSGroup>::syncModelsFromItems(answer["items"]);
//
// Model is a model with `static std::optional<Model> fromJSON(const plat::Value&)`, or
// plat::Value for the record's "info" as it came.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "platform/base/Value.h"

template <class Model>
struct IMSEntityGroupSync {
  static constexpr std::int64_t kActionDelete = 3;

  std::optional<Model> group;  // nothing when "info" does not map
  std::int64_t action = 0;
  std::uint64_t revision = 0;

  IMSEntityGroupSync() = default;
  explicit IMSEntityGroupSync(const plat::Value& record)
      : group(modelFromDictionary(record["info"])),
        action(record["action"].integerValue()),
        revision(record["rev"].unsignedLongLongValue()) {}

  // One record per element, in order.
  static std::vector<IMSEntityGroupSync> syncModelsFromItems(const plat::Value& items) {
    std::vector<IMSEntityGroupSync> records;
    for (const auto& item : items.arrayItems())
      records.emplace_back(item);
    return records;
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
