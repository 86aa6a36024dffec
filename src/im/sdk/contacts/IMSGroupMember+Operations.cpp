/*
 * Reads and changes group members and changes group notices over REST, bringing the local objects
 * and the member table in line once the server has answered. A member change is validated first,
 * then sent, and only its success callback touches the member and the table. The callbacks share
 * ownership of the objects they update, so these outlive the request. Errors of the request are
 * translated by HTTPOperationHelper before they reach the caller.
 */
#include "im/sdk/contacts/IMSGroupMember+Operations.h"

#include <cctype>
#include <exception>
#include <regex>
#include <typeinfo>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"

namespace {

bool isPhoneCharacter(char c) {
  // The cast is needed because isdigit is undefined for negative values, which bytes of UTF-8 text
  // can be where char is signed.
  return std::isdigit(static_cast<unsigned char>(c)) || c == ' ' || c == '+' || c == '-' || c == '(' ||
         c == ')';
}

bool isValidEmail(const std::string& text) {
  static const std::regex pattern("^[a-zA-Z0-9_-]+@[a-zA-Z0-9_-]+(\\.[a-zA-Z0-9_-]+)+$");
  return std::regex_match(text, pattern);
}

plat::Value memberParams(const IMSGroupMember& member) {
  return plat::Value::dictionary({{"objectUri", std::to_string(member.groupId)}, {"memberUri", member.uri}});
}

void logException(const std::exception& exception) {
  // On a reference to a polymorphic type typeid names the class actually thrown, not
  // std::exception.
  ZXU_LOG_ERROR("exception name={}", typeid(exception).name());
  ZXU_LOG_ERROR("exception reason={}", exception.what());
}

}  // namespace

// Blanks and signs join digits into one run, other characters end it. "010-1234 5678" is one run
// of 11 digits and counts 1; "12345678/87654321" counts 2; "12345678 87654321" is a single run of
// 16 digits and counts 0.
int IMSGroupMemberOperations::phoneNumberCount(const std::string& text) {
  int count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isPhoneCharacter(text[i])) {
      ++i;
      continue;
    }
    int digits = 0;
    // Goes on from the outer index, so each character is scanned once; the run has at least one
    // character, so the outer loop moves forward.
    for (; i < text.size() && isPhoneCharacter(text[i]); ++i) {
      if (std::isdigit(static_cast<unsigned char>(text[i]))) ++digits;
    }
    if (digits >= 7 && digits <= 15) ++count;
  }
  return count;
}

std::optional<std::string> IMSGroupMemberOperations::invalidChange(const plat::Value& changes) {
  for (const auto& [key, value] : changes.dictionaryItems()) {
    // A value that is not text is checked as "", which fails each of the three rules: {"note": 5}
    // is refused like an empty name. Other keys are not checked, and an empty dictionary is valid.
    const std::string text = value.isString() ? *value.asString() : std::string();
    if (key == "note" && text.empty()) return HTTPOperationHelper::kGroupMemberNameNull;
    // Exactly one number is wanted, so an empty phone (count 0) and two numbers in one text (count
    // 2) are both refused.
    if (key == "phone" && phoneNumberCount(text) != 1) return HTTPOperationHelper::kInvalidArgument;
    if (key == "email" && !isValidEmail(text)) return HTTPOperationHelper::kInvalidArgument;
  }
  return std::nullopt;
}

plat::Value IMSGroupMemberOperations::parseGroupMember(const IMSGroupMember& member) {
  return plat::Value::dictionary({{"uri", member.uri}, {"nick", member.nickName}, {"grade", member.role}});
}

void IMSGroupMemberOperations::getMemberExtInfo(const IMSGroupMember& member,
                                                const std::shared_ptr<IMGroupMemberDao>& memberDB,
                                                Success success, Failure failure) {
  try {
    // Copied out because the member is only a reference, which may be gone when the answer
    // arrives.
    const std::uint64_t gid = member.groupId;
    auto dao = std::make_shared<IMSGroupsMembersDao>();
    dao->getAsynchronous(
        memberParams(member), ims_answer::record<GroupMemberDetail>("GroupMemberDetail"),
        [gid, memberDB, success](const plat::Value& answer) {
          if (auto detail = GroupMemberDetail::fromJSON(answer)) {
            // The group comes from the request, whatever the answer says, so the row is stored
            // under the group that was asked about.
            detail->gid = gid;
            if (memberDB)
              ZXU_LOG_IF_NOT_WRITTEN(memberDB->saveGroupMemberDetail(*detail),
                                     "the detail is fetched again the next time it is asked");
          }
          // Runs with or without a member table, and gets the raw answer, not the parsed detail.
          if (success) success(answer);
        },
        [failure](const plat::Error& error) {
          if (failure) failure(HTTPOperationHelper::errorWith(error));
        });
  } catch (const std::exception& exception) {
    logException(exception);
    if (failure) failure(HTTPOperationHelper::errorAddressBookException());
  }
}

void IMSGroupMemberOperations::modifyGroupMember(const std::shared_ptr<IMSGroupMember>& member,
                                                 const std::shared_ptr<IMGroupMemberDao>& memberDB,
                                                 const plat::Value& changes, Success success,
                                                 Failure failure) {
  if (!member) return;
  // This failure is called before the method returns, unlike a request's failure, which comes
  // later.
  if (const auto code = invalidChange(changes)) {
    if (failure) failure(HTTPOperationHelper::errorWithCode(*code));
    return;
  }
  try {
    auto dao = std::make_shared<IMSGroupsMembersDao>();
    dao->patchAsynchronous(
        changes, memberParams(*member), ims_answer::done(),
        [member, memberDB, changes, success](const plat::Value&) {
          // Changes the caller's own object, and only after the server has accepted. Of the
          // changes only "note" is mirrored here; asString gives null when it is absent, which
          // leaves the nickname alone.
          if (const std::string* note = changes["note"].asString()) member->nickName = *note;
          if (memberDB)
            ZXU_LOG_IF_NOT_WRITTEN(memberDB->saveGroupMembers({*member}, member->groupId),
                                   "the table catches up when the group's members are loaded again");
          if (success) success(parseGroupMember(*member));
        },
        [failure](const plat::Error& error) {
          if (failure) failure(HTTPOperationHelper::errorWith(error));
        });
  } catch (const std::exception& exception) {
    logException(exception);
    if (failure) failure(HTTPOperationHelper::errorAddressBookException());
  }
}

void IMSGroupNoticeOperations::modifyGroupNotice(const std::shared_ptr<IMSGroupNotice>& notice,
                                                 const std::string& content, std::function<void()> success,
                                                 IMSGroupMemberOperations::Failure failure) {
  if (!notice) return;
  try {
    auto dao = std::make_shared<IMSGroupsNoticesDao>();
    dao->patchAsynchronous(
        plat::Value::dictionary({{"content", content}}),
        plat::Value::dictionary(
            {{"objectUri", std::to_string(notice->groupId)}, {"noticeId", std::to_string(notice->noticeId)}}),
        ims_answer::done(),
        [notice, content, success](const plat::Value&) {
          // The shared notice keeps its old content until the server has taken the new one, so a
          // failed request leaves it as it was.
          notice->content = content;
          if (success) success();
        },
        [failure](const plat::Error& error) {
          if (failure) failure(HTTPOperationHelper::errorWith(error));
        });
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("{}", exception.what());
  }
}
