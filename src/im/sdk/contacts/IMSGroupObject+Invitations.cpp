// Invitations, join requests and single-member look-ups of a group object.

#include <exception>
#include <typeinfo>

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// The invitation's answer: the people who are in the group at once.
const ims_answer::Declaration& invitationAnswer() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. The language makes this first initialisation thread-safe.
  static const auto declared = ims_answer::object("invitation", {{"accepted", ims_answer::Kind::List}});
  return declared;
}

void fail(const IMSGroupObject::Failure& failure, const plat::Error& error) {
  if (failure) failure(error);
}

// Wraps the caller's failure for a request: the error goes through HTTPOperationHelper::errorWith
// first, and fail() still tolerates an empty callback.
IMSGroupObject::Failure passOn(IMSGroupObject::Failure failure) {
  return [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); };
}

// The uid texts, or nothing when an element is no number.
std::optional<std::vector<std::string>> urisOf(const plat::Value& uids) {
  std::vector<std::string> uris;
  for (const auto& uid : uids.arrayItems()) {
    // One element that is no integer voids the whole list: [101, "x"] yields nothing, not just
    // 101.
    if (!uid.isInteger()) return std::nullopt;
    uris.push_back(std::to_string(uid.unsignedLongLongValue()));
  }
  return uris;
}

}  // namespace

void IMSGroupObject::inviteMembers(const plat::Value& uids, ValueSuccess success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  // Tested before the array check, which would otherwise refuse a dictionary with
  // kMemberInviteNull instead of the invalid-argument code.
  if (uids.isDictionary())
    return fail(failure, HTTPOperationHelper::errorWithCode(HTTPOperationHelper::kInvalidArgument));
  if (!uids.isArray() || uids.empty())
    return fail(failure, HTTPOperationHelper::errorWithCode(kMemberInviteNull));
  if (!uids[0].isInteger()) return fail(failure, HTTPOperationHelper::errorWithCode(kMemberTypeInvalid));
  const auto uris = urisOf(uids);
  // The first element was checked above, so only a later one leads here: [101, "x"] ends in this
  // branch, while ["x", 101] has already failed with kMemberTypeInvalid.
  if (!uris) {
    ZXU_LOG_ERROR("an invited uid is no number");
    return fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
  const std::uint64_t gid = groupId();
  if (groupMemberDB_) {
    for (const auto& uri : *uris) {
      // One known member refuses the whole invitation: with 102 already in the table, inviting 101
      // and 102 sends nothing. Without a table the check is skipped and the server decides.
      if (groupMemberDB_->getGroupMemberByGroupId(gid, uri)) {
        return fail(failure, HTTPOperationHelper::errorWithCode(kMemberDuplicate));
      }
    }
  }
  try {
    plat::Value list;
    list.mutableArray();
    for (const auto& uri : *uris)
      list.push_back(uri);
    auto dao = std::make_shared<IMSGroupsInviteesDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->postAsynchronous(
        plat::Value::dictionary({{"uris", list}}),
        plat::Value::dictionary({{"objectUri", std::to_string(gid)}}), invitationAnswer(),
        [weak, success](const plat::Value& answer) {
          // The local update runs on the low-priority queue, and success is posted to the main
          // queue from there, so it comes after the update.
          plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weak, success, answer] {
            std::vector<std::string> accepted;
            for (const auto& uri : answer["accepted"].arrayItems())
              accepted.push_back(uri.stringValue());
            // Only the accepted people are in the group already; the others change nothing
            // locally. If the group object is gone, the update is skipped but success still gets
            // the answer.
            if (const auto self = weak.lock(); self && !accepted.empty()) self->addGroupMember(accepted);
            plat::DispatchQueue::main()->async([success, answer] {
              if (success) success(answer);
            });
          });
        },
        passOn(failure));
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("exception name={}", typeid(exception).name());
    ZXU_LOG_ERROR("exception reason={}", exception.what());
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

// Answers from the member table when it can, otherwise asks the server for this one member. Either
// way groupId is set here, so the caller gets a member bound to this group.
void IMSGroupObject::getGroupMember(const std::string& uri,
                                    std::function<void(const IMSGroupMember&)> success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  const std::uint64_t gid = groupId();
  const auto facade = myGroups_.lock();
  // A row is trusted only while the group's members are marked as synced; addGroupMember drops
  // that mark, and look-ups then go to the server until a sync sets it again.
  if (facade && facade->getSyncMemberValue(gid) && groupMemberDB_) {
    if (auto row = groupMemberDB_->getGroupMemberByGroupId(gid, uri)) {
      row->groupId = gid;
      // Called directly on the calling thread, before this method returns.
      if (success) success(*row);
      return;
    }
  }
  try {
    auto dao = std::make_shared<IMSGroupsMembersDao>();
    dao->getAsynchronous(
        plat::Value::dictionary({{"objectUri", std::to_string(gid)}, {"memberUri", uri}}),
        ims_answer::record<IMSGroupMember>("IMSGroupMember"),
        [gid, success](const plat::Value& answer) {
          IMSGroupMember member = IMSGroupMember::fromJSON(answer).value_or(IMSGroupMember{});
          member.groupId = gid;
          if (success) success(member);
        },
        passOn(failure));
  } catch (const std::exception& exception) {
    // Report it: a caller waiting for one of the callbacks must not wait for ever.
    ZXU_LOG_ERROR("{}", exception.what());
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

void IMSGroupObject::getGroupJoinRequestListByPage(
    std::uint32_t offset, std::uint32_t size,
    std::function<void(const std::vector<IMSGroupJoinRequest>&, bool more)> success, Failure failure) {
  if (!isMyGroup()) {
    return fail(failure, plat::Error::withDescription(kJoinRequestErrorDomain, 400, kJoinRequestDenied));
  }
  try {
    auto dao = std::make_shared<IMSGroupsRequestsDao>();
    dao->getAsynchronous(
        plat::Value::dictionary(
            {{"objectUri", std::to_string(groupId())}, {"offset", offset}, {"limit", size}}),
        ims_answer::page<IMSGroupJoinRequest>("IMSGroupJoinRequest page"),
        [offset, size, success](const plat::Value& answer) {
          std::vector<IMSGroupJoinRequest> requests;
          for (const auto& item : answer["items"].arrayItems()) {
            // An item that cannot be read is left out, so a page may hold fewer requests than the
            // server sent.
            if (auto request = IMSGroupJoinRequest::fromJSON(item)) requests.push_back(std::move(*request));
          }
          // Computed from the requested range, not from the requests read, so left-out items do
          // not end the paging early. With a total of 45 and a size of 20, offset 20 gives 40 < 45
          // and more is true; offset 40 gives 60 and it is false. The 64-bit sum cannot wrap.
          const bool more = std::uint64_t{offset} + size < answer["total"].unsignedLongLongValue();
          if (success) success(requests, more);
        },
        passOn(failure));
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("{}", exception.what());
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}
