#include "im/sdk/contacts/model/FriendModels.h"

#include "im/sdk/contacts/model/JSONFields.h"
#include "platform/base/Value.h"

using contactsjson::Read;
using contactsjson::read;

namespace {

template <class... Reads>
bool all(Reads... results) {
  return ((results != Read::Failed) && ...);
}

// fromJSON for every model here: a fresh model read from the JSON, or nothing.
template <class Model>
std::optional<Model> fresh(const plat::Value& json) {
  Model model;
  if (!model.readJSON(json)) return std::nullopt;
  return model;
}

}  // namespace

bool IMSFriend::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSFriend next = *this;
  if (!all(read(json, "uri", next.uri), read(json, "tag_id", next.friendGroupId),
           read(json, "description", next.remarkName),
           read(json, "full_sequencer", next.remarkNameFullSequencer),
           read(json, "simple_sequencer", next.remarkNameSimpleSequencer),
           read(json, "conv_id", next.convId)))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSFriend> IMSFriend::fromJSON(const plat::Value& json) {
  return fresh<IMSFriend>(json);
}

plat::Value IMSFriend::toJSON() const {
  return plat::Value::dictionary({{"uri", uri},
                                  {"tag_id", friendGroupId},
                                  {"description", remarkName},
                                  {"full_sequencer", remarkNameFullSequencer},
                                  {"simple_sequencer", remarkNameSimpleSequencer},
                                  {"conv_id", convId}});
}

bool IMSFriendGroup::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSFriendGroup next = *this;
  if (!all(read(json, "tag_id", next.friendGroupId), read(json, "title", next.name),
           read(json, "friend_sum", next.friendAmount), read(json, "full_sequencer", next.nameFullSequence),
           read(json, "simple_sequencer", next.nameSimpleSequence)))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSFriendGroup> IMSFriendGroup::fromJSON(const plat::Value& json) {
  return fresh<IMSFriendGroup>(json);
}

plat::Value IMSFriendGroup::toJSON() const {
  return plat::Value::dictionary({{"tag_id", friendGroupId},
                                  {"title", name},
                                  {"friend_sum", friendAmount},
                                  {"full_sequencer", nameFullSequence},
                                  {"simple_sequencer", nameSimpleSequence}});
}

bool IMSFriendRequest::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSFriendRequest next = *this;
  if (!all(read(json, "tag_id", next.friendGroupId), read(json, "uri", next.requestUri),
           read(json, "message", next.note)))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSFriendRequest> IMSFriendRequest::fromJSON(const plat::Value& json) {
  return fresh<IMSFriendRequest>(json);
}

plat::Value IMSFriendRequest::toJSON() const {
  return plat::Value::dictionary({{"tag_id", friendGroupId}, {"uri", requestUri}, {"message", note}});
}

bool IMSOrgPolicy::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSOrgPolicy next = *this;
  if (!all(read(json, "policy", next.policyName), read(json, "policy_value", next.policyValue))) return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSOrgPolicy> IMSOrgPolicy::fromJSON(const plat::Value& json) {
  return fresh<IMSOrgPolicy>(json);
}

plat::Value IMSOrgPolicy::toJSON() const {
  return plat::Value::dictionary({{"policy", policyName}, {"policy_value", policyValue}});
}
