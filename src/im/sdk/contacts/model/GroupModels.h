#pragma once
// The group data kept in the address book and carried by the group service's answers. Ids of
// groups are 64-bit throughout: group numbers above 2^32 exist.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/fields/ZXUFieldTable.h"

// The list fields of one group of the user, as the group list and the grouplist table hold them.
struct IMSGroup {
  std::uint64_t groupId = 0;
  std::string name;
  std::string nameFullSequencer;
  std::string nameSimpleSequencer;
  std::int64_t tag = 0;  // the group category; 999 marks a group the user left or dismissed
  std::int64_t role = 0;
  std::int64_t messageConfig = 0;
  std::string convId;

  // The JSON keys and the grouplist columns. A role other than 1, 2 or 3 (or null) gives 1, a null
  // tag 0, null texts ""; "cfg_mobile" is the message configuration as text (or a number), text
  // that is no number giving 0.
  static const ZXUFieldTable<IMSGroup>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSGroup> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;
  static std::int64_t messageConfigFrom(const plat::Value& cfgMobile);

  friend bool operator==(const IMSGroup&, const IMSGroup&) = default;
};

// The full detail of one group.
struct GroupDetail {
  static constexpr std::int32_t kDefaultJoinPerm = 1;
  static constexpr std::int32_t kDefaultCfg = 11;

  std::uint64_t gid = 0;
  std::string gNo;
  std::string name;
  std::uint32_t categoryId = 0;
  std::string conversationId;
  std::string createUri;
  std::string introduction;
  std::string notice;
  std::int32_t joinPerm = 0;  // 1 anyone may join, 2 approval needed, 3 nobody
  std::int32_t invitePolicy = 0;
  std::uint32_t memberNumber = 0;
  std::string nameFullSequencer;
  std::string nameSimpleSequencer;
  std::uint32_t memberMaxNumber = 0;
  std::int32_t grade = 0;  // the user's role: 1 member, 2 administrator, 3 owner
  std::int32_t cfg = 0;
  std::uint32_t memberUpdateTime = 0;
  std::uint32_t detailUpdateTime = 0;
  std::uint32_t level = 0;

  // The creation instant, kept as seconds since 1970 and as ISO 8601 text ("create_time"). A
  // createTime of 0 marks a stored detail as missing.
  std::uint32_t createTime() const { return createTime_; }
  const std::optional<std::string>& strTime() const { return strTime_; }
  // Also sets the text when none is set yet.
  void setCreateTime(std::uint32_t seconds);
  // Also sets createTime from the text when it is still 0.
  void setStrTime(std::optional<std::string> text);

  // The JSON keys and the grouplist columns. A missing key leaves the field as it is; a member of
  // the wrong type fails the record (false, unchanged). A request policy other than 1, 2, 3 or
  // null gives 1, a null cfg 11, a null notice "".
  static const ZXUFieldTable<GroupDetail>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<GroupDetail> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const GroupDetail&, const GroupDetail&) = default;

 private:
  std::uint32_t createTime_ = 0;
  std::optional<std::string> strTime_;
};

// A member of a group as the member table keeps it.
struct IMSGroupMember {
  std::string uri;
  std::int32_t role = 1;  // 1 member, 2 administrator, 3 owner
  std::string nickName;
  std::int32_t addType = 0;
  std::int32_t gender = 0;
  std::uint32_t updateTime = 0;
  std::uint64_t groupId = 0;

  // The JSON keys and the groupmember columns; a null role gives 1, null texts "", a null add
  // type 0.
  static const ZXUFieldTable<IMSGroupMember>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSGroupMember> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSGroupMember&, const IMSGroupMember&) = default;
};

// One member's extended information.
struct GroupMemberDetail {
  std::string uri;
  std::int32_t grade = 0;
  std::string nick;
  std::int32_t gender = 0;
  std::uint32_t updateTime = 0;
  std::uint64_t gid = 0;  // set by the caller
  std::string phone;
  std::string email;
  std::string notes;
  bool allowAdmin = false;

  // The JSON keys and the groupmember columns it stores (the group id only as a column).
  static const ZXUFieldTable<GroupMemberDetail>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<GroupMemberDetail> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const GroupMemberDetail&, const GroupMemberDetail&) = default;
};

// A notice posted in a group.
struct IMSGroupNotice {
  std::uint32_t noticeId = 0;
  std::string content;
  std::string posterUri;
  std::string noticeTime;
  std::uint64_t groupId = 0;  // the group that listed the notice

  static const ZXUFieldTable<IMSGroupNotice>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSGroupNotice> fromJSON(const plat::Value& json);
  plat::Value toJSON() const;

  friend bool operator==(const IMSGroupNotice&, const IMSGroupNotice&) = default;
};

// A request to join a group.
struct IMSGroupJoinRequest {
  std::string uri;
  std::uint32_t status = 0;
  std::string note;

  static const ZXUFieldTable<IMSGroupJoinRequest>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSGroupJoinRequest> fromJSON(const plat::Value& json);

  friend bool operator==(const IMSGroupJoinRequest&, const IMSGroupJoinRequest&) = default;
};

// The user's group-invitation privacy as the entity configuration answers it ("invite_cfg": 1
// accepted at once, 2 approved by the user, 3 refused). An answer without it, or with it as
// anything but a whole number, is no privacy (never 0).
struct IMSInvitePrivacy {
  std::uint64_t inviteCfg = 0;

  static const ZXUFieldTable<IMSInvitePrivacy>& fields();
  static std::optional<IMSInvitePrivacy> fromJSON(const plat::Value& json);
};

// An invitation of the user into a group.
struct IMSGroupInvitation {
  std::uint64_t groupId = 0;
  std::uint32_t status = 0;
  std::string inviterUri;
  std::string note;

  static const ZXUFieldTable<IMSGroupInvitation>& fields();
  bool readJSON(const plat::Value& json);
  static std::optional<IMSGroupInvitation> fromJSON(const plat::Value& json);

  friend bool operator==(const IMSGroupInvitation&, const IMSGroupInvitation&) = default;
};
