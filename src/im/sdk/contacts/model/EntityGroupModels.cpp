/*
 * Maps the two conversation-owner records to and from JSON through one field table per type.
 * Reading, creating and writing all go through that table, so a key or a conversion changed there
 * changes every direction at once. Each table is a function-local static, built on the first call
 * and shared afterwards.
 */
#include "im/sdk/contacts/model/EntityGroupModels.h"

#include <exception>
#include <string>

#include "platform/base/Value.h"

namespace {

// The group id, read as text or a number and written back as a number when it is one.
struct GroupIdText : zxu_field::IntegerText {
  // Starts from the text and replaces it with a number if it parses: "123" is written as 123,
  // while "abc" makes stoull throw and stays text. An empty id skips the parse and is written as
  // it is.
  plat::Value write(const std::string& groupId) const {
    plat::Value gid = groupId;
    try {
      if (!groupId.empty()) gid = static_cast<unsigned long long>(std::stoull(groupId));
    } catch (const std::exception&) {
    }
    return gid;
  }
};

}  // namespace

// The conversation id is the required member here; a record may come without a group id or type.
const ZXUFieldTable<IMSEntityGroup>& IMSEntityGroup::fields() {
  static const auto table = ZXUFieldTable<IMSEntityGroup>("IMSEntityGroup")
                                .field("convid", &IMSEntityGroup::conversationId)
                                .required()
                                .field("gid", &IMSEntityGroup::groupId, GroupIdText{})
                                .field("grouptype", &IMSEntityGroup::entityGroupType);
  return table;
}

bool IMSEntityGroup::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSEntityGroup> IMSEntityGroup::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSEntityGroup::toJSON() const {
  return fields().write(*this);
}

// Here gid is a real 64-bit number, unlike the text group id of IMSEntityGroup. The ids and the
// time beside it are kept as text through IntegerText.
const ZXUFieldTable<IMSP2PDetail>& IMSP2PDetail::fields() {
  using zxu_field::IntegerText;
  static const auto table = ZXUFieldTable<IMSP2PDetail>("IMSP2PDetail")
                                .field("gid", &IMSP2PDetail::gid)
                                .required()
                                .field("convid", &IMSP2PDetail::convId, IntegerText{})
                                .required()
                                .field("member1", &IMSP2PDetail::member1, IntegerText{})
                                .field("member2", &IMSP2PDetail::member2, IntegerText{})
                                .field("ctime", &IMSP2PDetail::createTime, IntegerText{});
  return table;
}

bool IMSP2PDetail::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSP2PDetail> IMSP2PDetail::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSP2PDetail::toJSON() const {
  return fields().write(*this);
}
