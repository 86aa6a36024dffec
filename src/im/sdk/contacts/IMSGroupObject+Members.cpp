// The member and administrator operations of a group object.

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/db/addressbook/IMGroupInfoDao.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// Changes a group's members, administrators and owner on the server and then mirrors the accepted
// change locally. A write operation passes the membership check, sends its request inside
// guarded() and touches rows or group state only in the answer callback, so a refused request
// leaves local data as it was. The callbacks hold the group weakly and carry the gid by value. The
// helpers at the end either edit the rows or drop the synced mark so that a later sync updates
// them. In the rows, role 1 is an ordinary member, 2 an administrator and 3 the owner.
void logException(const std::exception& exception) {
  ZXU_LOG_ERROR("exception name={}", typeid(exception).name());
  ZXU_LOG_ERROR("exception reason={}", exception.what());
}

void fail(const IMSGroupObject::Failure& failure, const plat::Error& error) {
  if (failure) failure(error);
}

plat::Value memberParams(std::uint64_t gid, const std::string& uri) {
  return plat::Value::dictionary({{"objectUri", std::to_string(gid)}, {"memberUri", uri}});
}

plat::Value urisBody(const std::vector<std::string>& uris) {
  plat::Value list;
  list.mutableArray();
  for (const auto& uri : uris)
    list.push_back(uri);
  return plat::Value::dictionary({{"uris", list}});
}

std::shared_ptr<plat::DispatchQueue> background() {
  return plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low);
}

// Runs the REST call in the exception guard that reports "IMSDK/ADDRESSBOOK_EXCEPTION".
template <class Send>
void guarded(const IMSGroupObject::Failure& failure, Send send) {
  try {
    // Runs before guarded() returns, which is why the callers' lambdas may capture by reference.
    // The callbacks inside them outlive this call and must capture by value.
    send();
  } catch (const std::exception& exception) {
    // Only exceptions thrown while the request is built and sent arrive here; one thrown by a
    // callback after send() has returned does not.
    logException(exception);
    fail(failure, HTTPOperationHelper::errorAddressBookException());
  }
}

IMSGroupObject::Failure passOn(IMSGroupObject::Failure failure) {
  return [failure](const plat::Error& error) { fail(failure, HTTPOperationHelper::errorWith(error)); };
}

}  // namespace

// Cuts one page out of the full list and copies it. A start at or past the end gives an empty
// page, and the last page may be short: 25 members with start 20 and size 10 give 5.
std::vector<IMSGroupMember> IMSGroupObject::getSubMembersFromAllMembers(
    const std::vector<IMSGroupMember>& members, std::uint32_t start, std::uint32_t size) {
  const std::uint64_t count = members.size();
  if (count == 0 || start >= count) return {};
  std::uint64_t end = count;
  // Summed in 64 bits: in 32 bits, start 10 with size 4294967290 would wrap to 4, and the end
  // would lie before the start.
  if (size != kWholeList) end = std::min<std::uint64_t>(count, std::uint64_t{start} + size);
  return {members.begin() + static_cast<std::ptrdiff_t>(start),
          members.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::vector<std::string> IMSGroupObject::getUrisFromUids(const std::vector<std::uint64_t>& uids) {
  std::vector<std::string> uris;
  uris.reserve(uids.size());
  for (const auto uid : uids)
    uris.push_back(std::to_string(uid));
  return uris;
}

// Asks the server and blocks until it has answered, without looking at the member table. A request
// error, an unreadable answer and an exception all give no value.
std::optional<IMSGroupMember> IMSGroupObject::syncGetGroupMemberByUid(std::uint64_t uid) {
  try {
    IMSGroupsMembersDao dao;
    plat::Error error;
    const plat::Value answer = dao.get(memberParams(groupId(), std::to_string(uid)),
                                       ims_answer::record<IMSGroupMember>("IMSGroupMember"), &error);
    if (error) return std::nullopt;
    return IMSGroupMember::fromJSON(answer);
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("{}", exception.what());
    return std::nullopt;
  }
}

// Makes the given people administrators with one request. The request is sent only if none of them
// is known to hold the role already.
void IMSGroupObject::addAdmins(const std::vector<std::string>& uris, GroupIdSuccess success,
                               Failure failure) {
  if (deniedAsNonMember(failure)) return;
  const std::uint64_t gid = groupId();
  if (groupMemberDB_) {
    for (const auto& uri : uris) {
      const auto row = groupMemberDB_->getGroupMemberByGroupId(gid, uri);
      // One administrator or owner among the uris refuses the whole call, so nobody is promoted.
      // Someone without a row passes, and the server decides.
      if (row && (row->role == 2 || row->role == 3)) {
        return fail(failure, HTTPOperationHelper::errorWithCode(kAdminDuplicate));
      }
    }
  }
  guarded(failure, [&] {
    auto dao = std::make_shared<IMSGroupsAdminsDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->postAsynchronous(
        urisBody(uris), plat::Value::dictionary({{"objectUri", std::to_string(gid)}}), ims_answer::done(),
        [weak, uris, gid, success](const plat::Value&) {
          // The rows follow only after the server agreed. If the group object is gone they are
          // left alone, and success is still called.
          if (const auto self = weak.lock()) self->updateGroupMembersRole(uris, 2);
          if (success) success(gid);
        },
        passOn(failure));
  });
}

// The counterpart of addAdmins, for one person: after the server's answer the row goes back to
// role 1. The table is not asked first whether the person is an administrator.
void IMSGroupObject::removeAdmin(const std::string& uri, GroupIdSuccess success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  const std::uint64_t gid = groupId();
  guarded(failure, [&] {
    auto dao = std::make_shared<IMSGroupsAdminsDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->deleteAsynchronous(
        memberParams(gid, uri), ims_answer::done(),
        [weak, uri, gid, success](const plat::Value&) {
          if (const auto self = weak.lock()) self->updateGroupMembersRole({uri}, 1);
          if (success) success(gid);
        },
        passOn(failure));
  });
}

void IMSGroupObject::removeMember(const std::string& uri, GroupIdSuccess success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  const std::uint64_t gid = groupId();
  guarded(failure, [&] {
    auto dao = std::make_shared<IMSGroupsMembersDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->deleteAsynchronous(
        memberParams(gid, uri), ims_answer::done(),
        [weak, uri, gid, success](const plat::Value&) {
          // The row is removed on the low-priority queue and success is posted from there, so a
          // caller reading the table in success does so after the removal was tried.
          background()->async([weak, uri, gid, success] {
            if (const auto self = weak.lock()) self->removeGroupMember(uri);
            plat::DispatchQueue::main()->async([gid, success] {
              if (success) success(gid);
            });
          });
        },
        passOn(failure));
  });
}

// Sends the decision on a join request, with agree as the number 1 or 0.
void IMSGroupObject::approveMember(const std::string& uri, bool accept, GroupIdSuccess success,
                                   Failure failure) {
  if (deniedAsNonMember(failure)) return;
  const std::uint64_t gid = groupId();
  guarded(failure, [&] {
    auto dao = std::make_shared<IMSGroupsRequestsDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->patchAsynchronous(
        plat::Value::dictionary({{"agree", accept ? 1 : 0}}), memberParams(gid, uri), ims_answer::done(),
        [weak, uri, gid, success](const plat::Value&) {
          background()->async([weak, uri, gid, success] {
            // No row is written here, since the answer is not read for member data; addGroupMember
            // leaves the rows to the next sync.
            if (const auto self = weak.lock()) self->addGroupMember({uri});
            plat::DispatchQueue::main()->async([gid, success] {
              if (success) success(gid);
            });
          });
        },
        passOn(failure));
  });
}

// Hands the group to another member. Once the server has agreed, several local places follow: the
// user's own role, the share session, the stored creator and both people's rows.
void IMSGroupObject::transferGroupOwner(const std::string& uri, GroupIdSuccess success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  const std::uint64_t gid = groupId();
  guarded(failure, [&] {
    auto dao = std::make_shared<IMSGroupOwnerDao>();
    std::weak_ptr<IMSGroupObject> weak = weak_from_this();
    dao->putAsynchronous(
        plat::Value::dictionary({{"uri", uri}}),
        plat::Value::dictionary({{"objectUri", std::to_string(gid)}}), ims_answer::done(),
        [weak, uri, gid, success](const plat::Value&) {
          const auto self = weak.lock();
          if (!self) return;
          // A living facade takes the new role itself; the group table is written directly only
          // when the facade is gone.
          if (const auto facade = self->myGroups_.lock()) {
            facade->setGroupRole(gid, 1);
          } else if (self->groupDB_) {
            ZXU_LOG_IF_NOT_WRITTEN(self->groupDB_->updateGroupRoleLevel(gid, 1),
                                   "the next group sync writes it again");
          }
          self->removeGroupShareSession();
          self->setRole(1);
          if (self->groupDB_) {
            // Only a stored detail is changed; none is created for a group that has no detail yet.
            if (auto detail = self->groupDB_->getGroupDetailByGroupId(gid)) {
              detail->createUri = uri;
              ZXU_LOG_IF_NOT_WRITTEN(self->groupDB_->saveGroupDetail(*detail),
                                     "the next group sync writes it again");
            }
          }
          // The former owner is an ordinary member now, in the member rows too.
          self->updateGroupMembersRole({self->uri_}, 1);
          // Together with the write above this leaves one owner in the rows: if 101 hands over to
          // 102, row 101 gets role 1 and row 102 gets role 3.
          self->updateGroupMembersRole({uri}, 3);
          if (success) success(gid);
        },
        passOn(failure));
  });
}

// Adds no rows. The uris only tell whether anyone joined; dropping the synced mark makes the next
// getMembersByPage fetch the changes, which bring the new members' full records.
void IMSGroupObject::addGroupMember(const std::vector<std::string>& uris) {
  if (uris.empty()) return;
  if (const auto facade = myGroups_.lock()) facade->removeSyncMemberValue(groupId());
  saveGroupToDBAfterQuery();
}

// An empty uri is stopped here, because as an element of the list it would pass the empty check in
// removeGroupMembers.
void IMSGroupObject::removeGroupMember(const std::string& uri) {
  if (uri.empty()) return;
  removeGroupMembers({uri});
}

// Unlike addGroupMember this keeps the synced mark: a removal needs no data from the server, so
// the rows can be edited at once.
void IMSGroupObject::removeGroupMembers(const std::vector<std::string>& uris) {
  if (uris.empty()) return;
  if (groupMemberDB_)
    ZXU_LOG_IF_NOT_WRITTEN(groupMemberDB_->removeGroupMembers(uris, groupId()),
                           "the table catches up when the group's members are loaded again");
  saveGroupToDBAfterQuery();
}

// Writes the role into the member rows only; the user's own role in the group object is set
// separately, as transferGroupOwner does.
void IMSGroupObject::updateGroupMembersRole(const std::vector<std::string>& uris, std::int64_t role) {
  if (uris.empty() || !groupMemberDB_) return;
  ZXU_LOG_IF_NOT_WRITTEN(groupMemberDB_->setGroupMemberGrade(groupId(), uris, role),
                         "the table catches up when the group's members are loaded again");
}

void IMSGroupObject::updateGroupMemberNumber(std::uint32_t count) {
  if (groupDB_)
    ZXU_LOG_IF_NOT_WRITTEN(groupDB_->updateGroupMemberNumber(groupId(), count),
                           "the next group sync writes it again");
}

// More than a question: when the rows are older than the group detail says, they are all deleted.
// With a memberUpdateTime of 120 and rows up to 100 the rows go and the answer is true; with rows
// up to 120 they stay and it is false.
bool IMSGroupObject::isDBGroupMemberOverdue() {
  if (!groupDB_ || !groupMemberDB_) return false;
  const std::uint64_t gid = groupId();
  const auto detail = groupDB_->getGroupDetailByGroupId(gid);
  // Without a stored detail the time is 0, which no row can be older than, so the rows are kept.
  const std::uint32_t serviceTime = detail ? detail->memberUpdateTime : 0;
  if (groupMemberDB_->getGroupMemberMaxUpdateTime(gid) >= serviceTime) return false;
  ZXU_LOG_IF_NOT_WRITTEN(groupMemberDB_->removeGroupMembers(gid),
                         "the stored members are read until the list is loaded again");
  // An emptied table makes the next getMembersByPage load the whole list instead of the changes.
  return true;
}
