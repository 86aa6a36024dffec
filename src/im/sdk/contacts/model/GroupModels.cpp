/*
 * Converts groups, members, notices, join requests and invitations between JSON, database columns
 * and plain structs. Each type has one static field table that its read, create and write methods
 * share, so the rules for keys, nulls and defaults live in the tables and in the small converters
 * above them. A converter's read returns nullptr when it accepts a value and a text naming the
 * expected form when it refuses it. GroupDetail is the exception to plain fields: its creation
 * time passes through setters that keep seconds and text together.
 */
#include "im/sdk/contacts/model/GroupModels.h"

#include <exception>
#include <string>

#include "foundation/categories/ZXUDateCreated.h"
#include "platform/base/Value.h"

using zxu_field::Integer;
using zxu_field::nullGives;
using zxu_field::Text;

namespace {

// The user's role in a group: 1, 2 or 3; anything else, null and text included, makes a member.
struct GroupRole {
  // Never refuses a value, so an odd role cannot fail the whole group record: 3 stays 3, while 7
  // and the text "2" both become 1.
  const char* read(const plat::Value& member, std::int64_t& out) const {
    const bool known =
        member.type() == plat::Value::Type::Int && member.integerValue() >= 1 && member.integerValue() <= 3;
    out = known ? member.integerValue() : 1;
    return nullptr;
  }
  // Null has its own entry point, which has to give the same default as the fallback in read.
  void readNull(std::int64_t& out) const { out = 1; }
  plat::Value write(std::int64_t value) const { return plat::Value(static_cast<long long>(value)); }
};

// The message configuration, sent as text (or a number) and written as text.
struct MessageConfig {
  const char* read(const plat::Value& member, std::int64_t& out) const {
    // Unlike the role, a wrong type is refused here, and the returned text says what was expected.
    // Text that is no number still passes, because messageConfigFrom turns it into 0.
    if (!member.isString() && !member.isInteger()) return "text or a whole number";
    out = IMSGroup::messageConfigFrom(member);
    return nullptr;
  }
  // Written as text even if it came as a number: 3 goes out as "3", which read accepts again.
  plat::Value write(std::int64_t value) const { return std::to_string(value); }
};

// The join policy passes a value mapping that knows only 1, 2 and 3: anything else, text and
// null included, maps to the default.
struct JoinPolicy {
  // The type is tested before the number is taken, so the text "2" gives the default and not 2. As
  // with the role, no value fails the record.
  const char* read(const plat::Value& member, std::int32_t& out) const {
    const bool known =
        member.type() == plat::Value::Type::Int && member.integerValue() >= 1 && member.integerValue() <= 3;
    out = known ? static_cast<std::int32_t>(member.integerValue()) : GroupDetail::kDefaultJoinPerm;
    return nullptr;
  }
  void readNull(std::int32_t& out) const { out = GroupDetail::kDefaultJoinPerm; }
  // Writes the field unchanged, including the 0 of a detail whose policy was never read; read
  // would turn that 0 into the default.
  plat::Value write(std::int32_t value) const { return value; }
};

// Shared by the text fields below that may arrive as null: a null gives empty text, while other
// values follow the usual text rule.
const auto kTextOrEmpty = nullGives(Text{}, std::string());

}  // namespace

// Public and static so that the conversion can be used without a whole group record. It does not
// check the type itself: whatever is not text goes straight to integerValue, and MessageConfig
// filters other types out first.
std::int64_t IMSGroup::messageConfigFrom(const plat::Value& cfgMobile) {
  if (cfgMobile.isString()) {
    try {
      // stoll throws both for text without a number and for one too large for 64 bits, so "abc",
      // empty text and a 30-digit number all end in the handler, while "12" gives 12.
      return std::stoll(*cfgMobile.asString());
    } catch (const std::exception&) {
      return 0;  // text that is no number
    }
  }
  return cfgMobile.integerValue();
}

// Only the group id is required. The grouplist columns role, cfg and categoryid are also named by
// the GroupDetail table, under other JSON keys: the role is "grade" here and "role" there, the
// configuration "cfg_mobile" here and "cfg" there. A column renamed in one table must be renamed
// in the other.
const ZXUFieldTable<IMSGroup>& IMSGroup::fields() {
  static const auto table = ZXUFieldTable<IMSGroup>("IMSGroup")
                                .field("gid", &IMSGroup::groupId)
                                .required()
                                .column("gid")
                                .field("gname", &IMSGroup::name, kTextOrEmpty)
                                .column("gname")
                                .field("convid", &IMSGroup::convId, kTextOrEmpty)
                                .column("convid")
                                .field("grade", &IMSGroup::role, GroupRole{})
                                .column("role")
                                .field("cfg_mobile", &IMSGroup::messageConfig, MessageConfig{})
                                .column("cfg")
                                .field("full_sequencer", &IMSGroup::nameFullSequencer, kTextOrEmpty)
                                .column("fullsequencer")
                                .field("simple_sequencer", &IMSGroup::nameSimpleSequencer, kTextOrEmpty)
                                .column("simplesequencer")
                                .field("tag", &IMSGroup::tag, nullGives(Integer{}, std::int64_t{0}))
                                .column("categoryid");
  return table;
}

bool IMSGroup::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSGroup> IMSGroup::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSGroup::toJSON() const {
  return fields().write(*this);
}

void GroupDetail::setCreateTime(std::uint32_t seconds) {
  createTime_ = seconds;
  // Text that is already set wins, so the server's own wording is kept. Zero means no known time
  // and must not be turned into a 1970 date.
  if (!strTime_ && seconds != 0)
    strTime_ = zxu_ISO8601DateFormatter().stringFromDate(plat::Date{static_cast<double>(seconds)});
}

void GroupDetail::setStrTime(std::optional<std::string> text) {
  strTime_ = std::move(text);
  // Seconds that are already set are kept, even when the new text names another instant. The test
  // for missing text also guards the dereference below; passing no text just clears the old one.
  if (createTime_ != 0 || !strTime_) return;
  // Text that does not parse, or that names 1970 or earlier, leaves createTime at 0, so the detail
  // still counts as missing. The cast drops fractions: 86400.7 seconds become 86400.
  if (const auto date = zxu_ISO8601DateFormatter().dateFromString(*strTime_);
      date && date->secondsSince1970 > 0)
    createTime_ = static_cast<std::uint32_t>(date->secondsSince1970);
}

// No member is required, so a partial answer can update an existing detail. Missing and null
// differ: without "cfg" a fresh detail keeps 0, but a null one gives 11; without "request_policy"
// joinPerm stays 0, but null, 7 or the text "2" give 1. The creation time is bound through
// properties, not fields, so that reading either form runs its setter and fills the other if that
// is still unset. Binding the members directly would leave one of the two empty.
const ZXUFieldTable<GroupDetail>& GroupDetail::fields() {
  static const auto table =
      ZXUFieldTable<GroupDetail>("GroupDetail")
          .field("gid", &GroupDetail::gid)
          .column("gid")
          .field("gno", &GroupDetail::gNo)
          .column("gno")
          .field("gname", &GroupDetail::name)
          .column("gname")
          .field("tag", &GroupDetail::categoryId)
          .column("categoryid")
          .field("convid", &GroupDetail::conversationId)
          .column("convid")
          .field("owner_uri", &GroupDetail::createUri)
          .column("createuri")
          .field("introduction", &GroupDetail::introduction)
          .column("introduction")
          .field("notice", &GroupDetail::notice, kTextOrEmpty)
          .column("notice")
          .field("request_policy", &GroupDetail::joinPerm, JoinPolicy{})
          .column("joinperm")
          // The table keeps the invite policy in its "level" column; the level itself is not stored.
          .field("invite_policy", &GroupDetail::invitePolicy)
          .column("level")
          .field("member_num", &GroupDetail::memberNumber)
          .column("membernum")
          .field("full_sequencer", &GroupDetail::nameFullSequencer)
          .column("fullsequencer")
          .field("simple_sequencer", &GroupDetail::nameSimpleSequencer)
          .column("simplesequencer")
          .field("member_limit", &GroupDetail::memberMaxNumber)
          .column("membermaxnumber")
          .field("role", &GroupDetail::grade)
          .column("role")
          .field("cfg", &GroupDetail::cfg, nullGives(Integer{}, kDefaultCfg))
          .column("cfg")
          .field("membertime", &GroupDetail::memberUpdateTime)
          .column("memberupdatetime")
          .field("uptime", &GroupDetail::detailUpdateTime)
          .column("detailupdatetime")
          .field("level", &GroupDetail::level)
          .property<std::optional<std::string>>("create_time", &GroupDetail::strTime,
                                                &GroupDetail::setStrTime, Text{})
          .property<std::uint32_t>("", &GroupDetail::createTime, &GroupDetail::setCreateTime)
          .column("createtime");
  return table;
}

// Reads over the present values, so reading an answer into a detail already loaded keeps what the
// answer does not mention. fromJSON has no such earlier values to fall back on.
bool GroupDetail::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<GroupDetail> GroupDetail::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value GroupDetail::toJSON() const {
  return fields().write(*this);
}

// groupId is not in the table, so neither reading nor writing touches it and the caller has to
// fill it in. The update time goes to listupdatetime, while GroupMemberDetail stores its own under
// detailupdatetime, so refreshing the list does not make the extended information look fresh.
const ZXUFieldTable<IMSGroupMember>& IMSGroupMember::fields() {
  static const auto table =
      ZXUFieldTable<IMSGroupMember>("IMSGroupMember")
          .field("uri", &IMSGroupMember::uri, kTextOrEmpty)
          .required()
          .column("uri")
          .field("grade", &IMSGroupMember::role, nullGives(Integer{}, std::int32_t{1}))
          .column("role")
          .field("note", &IMSGroupMember::nickName, kTextOrEmpty)
          .column("nickname")
          // The member table keeps the add type in its "allowadmin" column.
          .field("add_type", &IMSGroupMember::addType, nullGives(Integer{}, std::int32_t{0}))
          .column("allowadmin")
          .field("sex", &IMSGroupMember::gender)
          .column("gender")
          .field("updatetime", &IMSGroupMember::updateTime)
          .column("listupdatetime");
  return table;
}

bool IMSGroupMember::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSGroupMember> IMSGroupMember::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSGroupMember::toJSON() const {
  return fields().write(*this);
}

// The keys differ from those of IMSGroupMember although the columns are shared: the uri comes as
// "uid" and not "uri", the nickname as "nick" and not "note". An answer meant for one type
// therefore cannot be read as the other.
const ZXUFieldTable<GroupMemberDetail>& GroupMemberDetail::fields() {
  using D = GroupMemberDetail;
  static const auto table = ZXUFieldTable<D>("GroupMemberDetail")
                                .field("", &D::gid)
                                .column("gid")
                                .field("uid", &D::uri)
                                .column("uri")
                                .field("grade", &D::grade)
                                .column("role")
                                .field("nick", &D::nick)
                                .column("nickname")
                                .field("sex", &D::gender)
                                .column("gender")
                                .field("updatetime", &D::updateTime)
                                .column("detailupdatetime")
                                .field("phone", &D::phone)
                                .column("phone")
                                .field("email", &D::email)
                                .column("email")
                                .field("notes", &D::notes)
                                .column("notes")
                                .field("allowadmin", &D::allowAdmin)
                                .column("allowadmin");
  return table;
}

bool GroupMemberDetail::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<GroupMemberDetail> GroupMemberDetail::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value GroupMemberDetail::toJSON() const {
  return fields().write(*this);
}

// The notice id is required. groupId is left out of the table, so it must be set after reading and
// does not appear in the JSON written.
const ZXUFieldTable<IMSGroupNotice>& IMSGroupNotice::fields() {
  static const auto table = ZXUFieldTable<IMSGroupNotice>("IMSGroupNotice")
                                .field("id", &IMSGroupNotice::noticeId)
                                .required()
                                .field("content", &IMSGroupNotice::content)
                                .field("poster_uri", &IMSGroupNotice::posterUri)
                                .field("add_time", &IMSGroupNotice::noticeTime);
  return table;
}

bool IMSGroupNotice::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSGroupNotice> IMSGroupNotice::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

plat::Value IMSGroupNotice::toJSON() const {
  return fields().write(*this);
}

// The uri of the applicant is required; a request without a status keeps the default 0. This type
// is only read from JSON, with no method to write it back.
const ZXUFieldTable<IMSGroupJoinRequest>& IMSGroupJoinRequest::fields() {
  static const auto table = ZXUFieldTable<IMSGroupJoinRequest>("IMSGroupJoinRequest")
                                .field("uri", &IMSGroupJoinRequest::uri)
                                .required()
                                .field("status", &IMSGroupJoinRequest::status)
                                .field("note", &IMSGroupJoinRequest::note);
  return table;
}

bool IMSGroupJoinRequest::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSGroupJoinRequest> IMSGroupJoinRequest::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

// Required because the struct starts at 0: without that, an answer lacking the setting would look
// like a real value of 0. Callers get no value instead and must handle that case.
const ZXUFieldTable<IMSInvitePrivacy>& IMSInvitePrivacy::fields() {
  static const auto table = ZXUFieldTable<IMSInvitePrivacy>("IMSInvitePrivacy")
                                .field("invite_cfg", &IMSInvitePrivacy::inviteCfg)
                                .required();
  return table;
}

std::optional<IMSInvitePrivacy> IMSInvitePrivacy::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}

// The group is required, since an invitation cannot be matched to anything without it; the inviter
// and the note may be missing.
const ZXUFieldTable<IMSGroupInvitation>& IMSGroupInvitation::fields() {
  static const auto table = ZXUFieldTable<IMSGroupInvitation>("IMSGroupInvitation")
                                .field("gid", &IMSGroupInvitation::groupId)
                                .required()
                                .field("status", &IMSGroupInvitation::status)
                                .field("inviter", &IMSGroupInvitation::inviterUri)
                                .field("note", &IMSGroupInvitation::note);
  return table;
}

bool IMSGroupInvitation::readJSON(const plat::Value& json) {
  return fields().readWhole(json, *this);
}

std::optional<IMSGroupInvitation> IMSGroupInvitation::fromJSON(const plat::Value& json) {
  return fields().fromJSON(json);
}
