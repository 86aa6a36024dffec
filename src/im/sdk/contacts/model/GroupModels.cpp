#include "im/sdk/contacts/model/GroupModels.h"

#include <exception>
#include <string>
#include <tuple>

#include "foundation/categories/ZXUDateCreated.h"
#include "im/sdk/contacts/model/JSONFields.h"
#include "platform/base/Value.h"

using contactsjson::Read;
using contactsjson::read;

namespace {

// Runs every reader in order; false at the first member of the wrong type.
template <class... Reads>
bool all(Reads... results) {
  return ((results != Read::Failed) && ...);
}

}  // namespace

std::int64_t IMSGroup::messageConfigFrom(const plat::Value& cfgMobile) {
  if (cfgMobile.isString()) {
    try {
      return std::stoll(*cfgMobile.asString());
    } catch (const std::exception&) {
      return 0;  // text that is no number
    }
  }
  return cfgMobile.integerValue();
}

bool IMSGroup::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSGroup next = *this;
  std::int64_t role = 0;
  const Read roleRead = json["grade"].isInteger() ? read(json, "grade", role) : Read::Nothing;
  const Read nameRead = read(json, "gname", next.name);
  const Read convRead = read(json, "convid", next.convId);
  const Read fullRead = read(json, "full_sequencer", next.nameFullSequencer);
  const Read simpleRead = read(json, "simple_sequencer", next.nameSimpleSequencer);
  const Read tagRead = read(json, "tag", next.tag);
  const plat::Value& cfg = json["cfg_mobile"];
  if (!cfg.isNull() && !cfg.isString() && !cfg.isInteger()) return false;
  if (!all(nameRead, convRead, fullRead, simpleRead, tagRead, read(json, "gid", next.groupId))) return false;
  // Grades outside the three known roles (and anything that is not a number) make a member.
  if (json.contains("grade")) next.role = (roleRead == Read::Assigned && role >= 1 && role <= 3) ? role : 1;
  if (json.contains("tag") && tagRead == Read::Nothing) next.tag = 0;
  for (const auto& [key, result, field] :
       {std::tuple{"gname", nameRead, &next.name}, std::tuple{"convid", convRead, &next.convId},
        std::tuple{"full_sequencer", fullRead, &next.nameFullSequencer},
        std::tuple{"simple_sequencer", simpleRead, &next.nameSimpleSequencer}}) {
    if (json.contains(key) && result == Read::Nothing) field->clear();
  }
  if (cfg.isString() || cfg.isInteger()) next.messageConfig = messageConfigFrom(cfg);
  *this = std::move(next);
  return true;
}

std::optional<IMSGroup> IMSGroup::fromJSON(const plat::Value& json) {
  IMSGroup group;
  if (!group.readJSON(json)) return std::nullopt;
  return group;
}

plat::Value IMSGroup::toJSON() const {
  return plat::Value::dictionary({{"gid", groupId},
                                  {"gname", name},
                                  {"convid", convId},
                                  {"grade", role},
                                  {"cfg_mobile", std::to_string(messageConfig)},
                                  {"full_sequencer", nameFullSequencer},
                                  {"simple_sequencer", nameSimpleSequencer},
                                  {"tag", tag}});
}

void GroupDetail::setCreateTime(std::uint32_t seconds) {
  createTime_ = seconds;
  if (!strTime_ && seconds != 0)
    strTime_ = zxu_ISO8601DateFormatter().stringFromDate(plat::Date{static_cast<double>(seconds)});
}

void GroupDetail::setStrTime(std::optional<std::string> text) {
  strTime_ = std::move(text);
  if (createTime_ != 0 || !strTime_) return;
  if (const auto date = zxu_ISO8601DateFormatter().dateFromString(*strTime_);
      date && date->secondsSince1970 > 0)
    createTime_ = static_cast<std::uint32_t>(date->secondsSince1970);
}

bool GroupDetail::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  GroupDetail next = *this;
  std::string createTimeText;
  const Read cfgRead = read(json, "cfg", next.cfg);
  const Read noticeRead = read(json, "notice", next.notice);
  const Read timeRead = read(json, "create_time", createTimeText);
  if (!all(cfgRead, noticeRead, timeRead, read(json, "gid", next.gid), read(json, "gno", next.gNo),
           read(json, "gname", next.name), read(json, "tag", next.categoryId),
           read(json, "convid", next.conversationId), read(json, "owner_uri", next.createUri),
           read(json, "introduction", next.introduction), read(json, "invite_policy", next.invitePolicy),
           read(json, "member_num", next.memberNumber), read(json, "full_sequencer", next.nameFullSequencer),
           read(json, "simple_sequencer", next.nameSimpleSequencer),
           read(json, "member_limit", next.memberMaxNumber), read(json, "role", next.grade),
           read(json, "membertime", next.memberUpdateTime), read(json, "uptime", next.detailUpdateTime),
           read(json, "level", next.level)))
    return false;
  // The policy passes a value mapping that knows only 1, 2 and 3: anything else, text and null
  // included, maps to nothing.
  if (json.contains("request_policy")) {
    const plat::Value& policy = json["request_policy"];
    const bool known =
        policy.type() == plat::Value::Type::Int && policy.integerValue() >= 1 && policy.integerValue() <= 3;
    next.joinPerm = known ? static_cast<std::int32_t>(policy.integerValue()) : kDefaultJoinPerm;
  }
  if (json.contains("cfg") && cfgRead == Read::Nothing) next.cfg = kDefaultCfg;
  if (json.contains("notice") && noticeRead == Read::Nothing) next.notice.clear();
  if (timeRead == Read::Assigned) next.setStrTime(createTimeText);
  *this = std::move(next);
  return true;
}

std::optional<GroupDetail> GroupDetail::fromJSON(const plat::Value& json) {
  GroupDetail detail;
  if (!detail.readJSON(json)) return std::nullopt;
  return detail;
}

plat::Value GroupDetail::toJSON() const {
  plat::Value json = plat::Value::dictionary({
      {"gid", gid},
      {"gno", gNo},
      {"gname", name},
      {"tag", categoryId},
      {"convid", conversationId},
      {"owner_uri", createUri},
      {"introduction", introduction},
      {"notice", notice},
      {"request_policy", joinPerm},
      {"invite_policy", invitePolicy},
      {"member_num", memberNumber},
      {"full_sequencer", nameFullSequencer},
      {"simple_sequencer", nameSimpleSequencer},
      {"member_limit", memberMaxNumber},
      {"role", grade},
      {"cfg", cfg},
      {"membertime", memberUpdateTime},
      {"uptime", detailUpdateTime},
      {"level", level},
  });
  if (strTime_) json.set("create_time", *strTime_);
  return json;
}

bool IMSGroupMember::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSGroupMember next = *this;
  const Read uriRead = read(json, "uri", next.uri);
  const Read roleRead = read(json, "grade", next.role);
  const Read nickRead = read(json, "note", next.nickName);
  const Read addRead = read(json, "add_type", next.addType);
  if (!all(uriRead, roleRead, nickRead, addRead, read(json, "sex", next.gender),
           read(json, "updatetime", next.updateTime)))
    return false;
  if (json.contains("grade") && roleRead == Read::Nothing) next.role = 1;
  if (json.contains("note") && nickRead == Read::Nothing) next.nickName.clear();
  if (json.contains("uri") && uriRead == Read::Nothing) next.uri.clear();
  if (json.contains("add_type") && addRead == Read::Nothing) next.addType = 0;
  *this = std::move(next);
  return true;
}

std::optional<IMSGroupMember> IMSGroupMember::fromJSON(const plat::Value& json) {
  IMSGroupMember member;
  if (!member.readJSON(json)) return std::nullopt;
  return member;
}

plat::Value IMSGroupMember::toJSON() const {
  return plat::Value::dictionary({{"uri", uri},
                                  {"grade", role},
                                  {"note", nickName},
                                  {"add_type", addType},
                                  {"sex", gender},
                                  {"updatetime", updateTime}});
}

bool GroupMemberDetail::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  GroupMemberDetail next = *this;
  if (!all(read(json, "uid", next.uri), read(json, "grade", next.grade), read(json, "nick", next.nick),
           read(json, "sex", next.gender), read(json, "updatetime", next.updateTime),
           read(json, "phone", next.phone), read(json, "email", next.email), read(json, "notes", next.notes),
           read(json, "allowadmin", next.allowAdmin)))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<GroupMemberDetail> GroupMemberDetail::fromJSON(const plat::Value& json) {
  GroupMemberDetail detail;
  if (!detail.readJSON(json)) return std::nullopt;
  return detail;
}

plat::Value GroupMemberDetail::toJSON() const {
  return plat::Value::dictionary({{"uid", uri},
                                  {"grade", grade},
                                  {"nick", nick},
                                  {"sex", gender},
                                  {"updatetime", updateTime},
                                  {"phone", phone},
                                  {"email", email},
                                  {"notes", notes},
                                  {"allowadmin", allowAdmin}});
}

bool IMSGroupNotice::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSGroupNotice next = *this;
  if (!all(read(json, "id", next.noticeId), read(json, "content", next.content),
           read(json, "poster_uri", next.posterUri), read(json, "add_time", next.noticeTime)))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSGroupNotice> IMSGroupNotice::fromJSON(const plat::Value& json) {
  IMSGroupNotice notice;
  if (!notice.readJSON(json)) return std::nullopt;
  return notice;
}

plat::Value IMSGroupNotice::toJSON() const {
  return plat::Value::dictionary(
      {{"id", noticeId}, {"content", content}, {"poster_uri", posterUri}, {"add_time", noticeTime}});
}

bool IMSGroupJoinRequest::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSGroupJoinRequest next = *this;
  if (!all(read(json, "uri", next.uri), read(json, "status", next.status), read(json, "note", next.note)))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSGroupJoinRequest> IMSGroupJoinRequest::fromJSON(const plat::Value& json) {
  IMSGroupJoinRequest request;
  if (!request.readJSON(json)) return std::nullopt;
  return request;
}

bool IMSGroupInvitation::readJSON(const plat::Value& json) {
  if (!json.isDictionary()) return false;
  IMSGroupInvitation next = *this;
  if (!all(read(json, "gid", next.groupId), read(json, "status", next.status),
           read(json, "inviter", next.inviterUri), read(json, "note", next.note)))
    return false;
  *this = std::move(next);
  return true;
}

std::optional<IMSGroupInvitation> IMSGroupInvitation::fromJSON(const plat::Value& json) {
  IMSGroupInvitation invitation;
  if (!invitation.readJSON(json)) return std::nullopt;
  return invitation;
}
