#pragma once
// What a group member and a group notice do on the group service: a member reads and changes its
// extended information, a notice changes its content. Answers arrive on the main queue. The
// member table the member writes to is handed in by its owner (the IM service's member store).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class IMGroupMemberDao;

class IMSGroupMemberOperations {
 public:
  using Success = std::function<void(const plat::Value& answer)>;
  using Failure = std::function<void(const plat::Error& error)>;

  // GET the member; the answer is mapped to a GroupMemberDetail of the member's group and stored,
  // and `success` gets the answer as it came. `groupId` and `uri` must be set.
  static void getMemberExtInfo(const IMSGroupMember& member,
                               const std::shared_ptr<IMGroupMemberDao>& memberDB, Success success,
                               Failure failure);
  // Validates the changes (any of "note", "phone", "email"), then PATCHes them. On success a
  // "note" becomes the member's nickname, the member is stored for its group, and `success` gets
  // parseGroupMember of it. An invalid change fails at once and nothing is sent.
  static void modifyGroupMember(const std::shared_ptr<IMSGroupMember>& member,
                                const std::shared_ptr<IMGroupMemberDao>& memberDB, const plat::Value& changes,
                                Success success, Failure failure);
  // {"uri", "nick", "grade"} of the member; unknown texts are "".
  static plat::Value parseGroupMember(const IMSGroupMember& member);
  // The error code of the first invalid change, in key order; nothing when all are valid.
  static std::optional<std::string> invalidChange(const plat::Value& changes);
  // How many phone numbers the text holds: runs of digits, blanks, "+", "-", "(" and ")" with 7 to
  // 15 digits.
  static int phoneNumberCount(const std::string& text);
};

class IMSGroupNoticeOperations {
 public:
  // PATCHes {"content": content}; on success the notice takes the content and `success` runs.
  static void modifyGroupNotice(const std::shared_ptr<IMSGroupNotice>& notice, const std::string& content,
                                std::function<void()> success, IMSGroupMemberOperations::Failure failure);
};
