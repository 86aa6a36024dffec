/*
 * Describes friends, friend groups, friend requests and organisation policies as field tables, and
 * routes all JSON reading and writing through them. A table is built once, on first use, and each
 * required or column call in its chain belongs to the field named just before it, so those lines
 * must move together. Friends and friend groups also name database columns; requests and policies
 * have JSON keys alone.
 */
#include "im/sdk/contacts/model/FriendModels.h"

#include "platform/base/Value.h"

// Several JSON keys differ from their columns: "tag_id" 5 lands in friendGroupId and is stored
// under friendgroupid, and "description" is the remark name. Renaming a key for the server must
// leave the column name alone, or rows already stored no longer match.
const ZXUFieldTable<IMSFriend>& IMSFriend::fields() {
  static const auto table = ZXUFieldTable<IMSFriend>("IMSFriend")
                                .field("uri", &IMSFriend::uri)
                                .required()
                                .column("uri")
                                .field("conv_id", &IMSFriend::convId)
                                .column("convid")
                                .field("tag_id", &IMSFriend::friendGroupId)
                                .column("friendgroupid")
                                .field("description", &IMSFriend::remarkName)
                                .column("remarkname")
                                .field("full_sequencer", &IMSFriend::remarkNameFullSequencer)
                                .column("fullsequencer")
                                .field("simple_sequencer", &IMSFriend::remarkNameSimpleSequencer)
                                .column("simplesequencer");
  return table;
}

bool IMSFriend::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

// Gives no value when the record cannot be read, for instance without its uri, so callers must
// test the result before using it.
std::optional<IMSFriend> IMSFriend::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSFriend::toJSON() const {
  return fields().write(*this);
}

// "tag_id" is the same id that a friend carries as its friendGroupId, and both tables store it
// under friendgroupid. Keep the two in step, since this is what ties a friend to its group.
const ZXUFieldTable<IMSFriendGroup>& IMSFriendGroup::fields() {
  static const auto table = ZXUFieldTable<IMSFriendGroup>("IMSFriendGroup")
                                .field("tag_id", &IMSFriendGroup::friendGroupId)
                                .required()
                                .column("friendgroupid")
                                .field("title", &IMSFriendGroup::name)
                                .column("name")
                                .field("full_sequencer", &IMSFriendGroup::nameFullSequence)
                                .column("fullsequencer")
                                .field("simple_sequencer", &IMSFriendGroup::nameSimpleSequence)
                                .column("simplesequencer")
                                .field("friend_sum", &IMSFriendGroup::friendAmount)
                                .column("friendamount");
  return table;
}

bool IMSFriendGroup::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSFriendGroup> IMSFriendGroup::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSFriendGroup::toJSON() const {
  return fields().write(*this);
}

// The uri of the other user is the one required member; the group and the note may be absent. No
// member names a column, so this table serves JSON only.
const ZXUFieldTable<IMSFriendRequest>& IMSFriendRequest::fields() {
  static const auto table = ZXUFieldTable<IMSFriendRequest>("IMSFriendRequest")
                                .field("tag_id", &IMSFriendRequest::friendGroupId)
                                .field("uri", &IMSFriendRequest::requestUri)
                                .required()
                                .field("message", &IMSFriendRequest::note);
  return table;
}

bool IMSFriendRequest::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSFriendRequest> IMSFriendRequest::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSFriendRequest::toJSON() const {
  return fields().write(*this);
}

// Neither member is required, so an answer that lacks one of them is still read. The value stays
// text whatever the policy, and its meaning is left to the reader of the policy name.
const ZXUFieldTable<IMSOrgPolicy>& IMSOrgPolicy::fields() {
  static const auto table = ZXUFieldTable<IMSOrgPolicy>("IMSOrgPolicy")
                                .field("policy", &IMSOrgPolicy::policyName)
                                .field("policy_value", &IMSOrgPolicy::policyValue);
  return table;
}

bool IMSOrgPolicy::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSOrgPolicy> IMSOrgPolicy::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSOrgPolicy::toJSON() const {
  return fields().write(*this);
}
