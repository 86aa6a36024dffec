#pragma once
// One of the user's groups as the data of a table row in the cell-handler chains.

#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

class IMSGroupData : public plat::Object {
 public:
  explicit IMSGroupData(IMSGroup group) : group(std::move(group)) {}
  std::string className() const override { return "IMSGroup"; }

  static plat::Value value(const IMSGroup& group) {
    return plat::Value(std::make_shared<IMSGroupData>(group));
  }
  // The group a row's data holds; nothing for other data.
  static std::optional<IMSGroup> from(const plat::Value& data) {
    const auto held = data.as<IMSGroupData>();
    if (!held) return std::nullopt;
    return held->group;
  }

  IMSGroup group;
};
