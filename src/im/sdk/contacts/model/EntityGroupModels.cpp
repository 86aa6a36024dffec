#include "im/sdk/contacts/model/EntityGroupModels.h"

#include <exception>
#include <string>

#include "im/sdk/contacts/model/JSONFields.h"
#include "platform/base/Value.h"

using contactsjson::allRead;
using contactsjson::read;
using contactsjson::readNumberText;

bool IMSEntityGroup::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSEntityGroup next = *this;
  if (!allRead({read(json, "convid", next.conversationId), readNumberText(json, "gid", next.groupId),
                read(json, "grouptype", next.entityGroupType)}))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSEntityGroup> IMSEntityGroup::fromJSON(const plat::Value& json) {
  IMSEntityGroup group;
  if (!group.readJSON(json)) return std::nullopt;
  return group;
}

plat::Value IMSEntityGroup::toJSON() const {
  plat::Value gid = groupId;
  try {
    if (!groupId.empty()) gid = static_cast<unsigned long long>(std::stoull(groupId));
  } catch (const std::exception&) {
  }
  return plat::Value::dictionary({{"convid", conversationId}, {"gid", gid}, {"grouptype", entityGroupType}});
}

bool IMSP2PDetail::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSP2PDetail next = *this;
  if (!allRead({read(json, "gid", next.gid), readNumberText(json, "convid", next.convId),
                readNumberText(json, "member1", next.member1), readNumberText(json, "member2", next.member2),
                readNumberText(json, "ctime", next.createTime)}))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSP2PDetail> IMSP2PDetail::fromJSON(const plat::Value& json) {
  IMSP2PDetail detail;
  if (!detail.readJSON(json)) return std::nullopt;
  return detail;
}

plat::Value IMSP2PDetail::toJSON() const {
  return plat::Value::dictionary(
      {{"gid", gid}, {"convid", convId}, {"member1", member1}, {"member2", member2}, {"ctime", createTime}});
}
