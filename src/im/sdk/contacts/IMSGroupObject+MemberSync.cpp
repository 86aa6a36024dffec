// Keeping a group's member rows current: full loads, incremental changes and pages from the rows.

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <utility>

#include "foundation/ZXUBackoff.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/contacts/IMSMyGroups.h"
#include "im/sdk/contacts/IMSPageLoop.h"
#include "im/sdk/db/addressbook/IMGroupMemberDao.h"
#include "net/ModelJSONAdapter.h"
#include "platform/base/ExactNumber.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// Brings a group's member rows in line with the server and serves pages from them. A page request
// takes one of three ways: rows marked as synced are served directly, other rows are first updated
// with the changes since their revision, and an empty table leads to a load of the whole list. The
// incremental way depends on its order: getSyncGroupsMembers stores the revision it reached, and
// updateGroupMemberDB then stamps the saved rows with it. Page requests and full loads do their
// work on the low-priority queue and deliver results on the main one.
std::shared_ptr<plat::DispatchQueue> background() {
  return plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low);
}

// The task runs after this returns, so it must own what it uses: callers capture by value.
template <class Task>
void onMain(Task task) {
  plat::DispatchQueue::main()->async(std::move(task));
}

}  // namespace

// The revision reached by the last getSyncGroupsMembers that ran to its end; a failed one leaves
// it unchanged.
std::uint64_t IMSGroupObject::revision() const {
  return state_.get(&State::revision);
}

std::uint64_t IMSGroupObject::getSyncGroupsReversion(plat::Error* error) {
  try {
    IMSSyncGroupsDao dao;
    plat::Error failure;
    static const auto declared =
        ims_answer::object("IMSSyncGroups revision", {{"member_rev", ims_answer::Kind::Count}});
    const plat::Value answer =
        dao.get(plat::Value::dictionary({{"objectUri", std::to_string(groupId())}}), declared, &failure);
    // Zero is also a possible revision, so the error is handed out to tell a failed request from
    // it.
    if (failure) {
      if (error) *error = failure;
      return 0;
    }
    // Kept in the member rows' 32 bits: a revision outside them is no revision.
    const auto revision = plat::exactly<std::uint32_t>(answer["member_rev"]);
    // 4294967295 is the highest revision accepted; 4294967296 no longer fits and is reported as an
    // error.
    if (!revision) {
      if (error) *error = HTTPOperationHelper::errorAddressBookException();
      return 0;
    }
    return *revision;
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("{}", exception.what());
    return 0;
  }
}

// Collects the changes since the revision the table has reached, page by page, and blocks while
// doing so. It writes no rows: the caller passes the result to updateGroupMemberDB together with
// revision(). No value means failure, while an empty list means that there was nothing to change.
std::optional<std::vector<IMSGroupObject::MemberChange>> IMSGroupObject::getSyncGroupsMembers(
    plat::Error* error) {
  try {
    const std::uint64_t gid = groupId();
    // Without a table the changes are asked for from revision 0.
    std::uint64_t rev = groupMemberDB_ ? groupMemberDB_->getGroupMemberMaxUpdateTime(gid) : 0;
    std::vector<MemberChange> changes;
    IMSSyncGroupsMembersDao dao;
    // kMaxChangePages bounds the loop, so a server that keeps announcing more pages cannot hold
    // the thread for ever.
    auto loop = IMSPageLoop::byRevision(rev, kMaxChangePages);
    while (loop.more()) {
      plat::Error failure;
      const plat::Value answer =
          dao.get(plat::Value::dictionary({{"objectUri", std::to_string(gid)},
                                           {"rev", static_cast<unsigned long long>(loop.revision())},
                                           {"limit", kChangesPageSize}}),
                  ims_answer::changes(), &failure);
      if (failure) {
        if (error) *error = failure;
        return std::nullopt;
      }
      // An answer that is no page of records (an empty body, null, another root, a revision
      // outside the 32 bits the member rows keep it in) is a failure, never "no changes".
      auto records = MemberChange::syncModelsFromItems(answer["items"]);
      const bool revisionsFit = records && std::ranges::all_of(*records, [](const MemberChange& record) {
                                  return std::in_range<std::uint32_t>(record.revision);
                                });
      if (!revisionsFit) {
        ZXU_LOG_ERROR("member changes of group {} unreadable", gid);
        if (error) *error = HTTPOperationHelper::errorAddressBookException();
        return std::nullopt;
      }
      // The last record's revision tells the loop how far this page reached; an empty page has
      // none to offer.
      const auto last = records->empty() ? std::nullopt : std::optional(records->back().revision);
      // The loop judges the page before its records are kept: when it answers false, the records
      // of that page are not added.
      if (!loop.takeChangePage(last, answer["e"].integerValue() != 0)) break;
      for (auto& record : *records)
        changes.push_back(std::move(record));
    }
    // Stopping early is logged but is no failure: the changes gathered so far are returned with
    // the revision the loop reached.
    if (loop.unfinished()) ZXU_LOG_ERROR("member changes of group {} did not end", gid);
    rev = loop.revision();
    // Stored only here, after all pages were read, so an error halfway cannot move the revision
    // past changes that were never returned.
    state_.set(&State::revision, rev);
    return changes;
  } catch (const std::exception& exception) {
    ZXU_LOG_ERROR("{}", exception.what());
    return std::nullopt;
  }
}

void IMSGroupObject::updateGroupMemberDB(const std::vector<MemberChange>& changes, std::uint64_t revision) {
  const std::uint64_t gid = groupId();
  std::vector<IMSGroupMember> saved;
  std::vector<std::string> removed;
  // Reduced to one change per uri first: saves and removals are written as two batches, which
  // loses the order between an addition and a later removal of the same person.
  for (const auto& change :
       MemberChange::latestOfEach(changes, [](const IMSGroupMember& member) { return member.uri; })) {
    if (!change.group) continue;
    if (change.action == MemberChange::kActionDelete) {
      removed.push_back(change.group->uri);
    } else if (change.action == 1 || change.action == 2) {
      IMSGroupMember member = *change.group;
      // Each saved row gets the revision of the whole set, not that of its own change. For changes
      // 41 and 42 both rows are stamped 42, if that is the revision passed in.
      member.updateTime = static_cast<std::uint32_t>(revision);
      member.groupId = gid;
      saved.push_back(std::move(member));
    } else {
      ZXU_LOG_ERROR("members sync update error,action not exit {}", change.action);
    }
  }
  if (groupMemberDB_) {
    // The revision is stamped only after every change was written.
    bool written = saved.empty() || groupMemberDB_->saveGroupMembers(saved, gid);
    // The call stands before "&& written" so that the removals are tried even when the save has
    // failed.
    written = (removed.empty() || groupMemberDB_->removeGroupMembers(removed, gid)) && written;
    // With removals only, no saved row carries the new revision. If one deletion moves the group
    // from 41 to 42, the table would still show 41 and the same deletion would be fetched again,
    // so the revision is recorded separately.
    if (written && saved.empty() && !removed.empty())
      written = groupMemberDB_->saveGroupMember(gid, revision);
    if (!written)
      ZXU_LOG_ERROR(
          "member changes of group {} not all written; the table may miss some until its list is "
          "loaded again",
          gid);
  }
  // From here on getMembersByPage and getGroupMember answer from the table, until addGroupMember
  // drops the mark.
  if (const auto facade = myGroups_.lock()) facade->setSyncMemberValue(gid);
}

void IMSGroupObject::getMembersAll(std::function<void(const std::vector<IMSGroupMember>&)> success,
                                   Failure failure) {
  // Held weakly, so a waiting load does not keep the group alive. Once the group is gone the load
  // ends without calling either callback.
  std::weak_ptr<IMSGroupObject> weak = weak_from_this();
  background()->async([weak, success, failure] {
    std::vector<IMSGroupMember> members;
    std::string list;
    if (const auto self = weak.lock()) {
      // A group's members are one list whoever asks for them.
      list = "group " + std::to_string(self->groupId()) + " members";
    } else {
      return;
    }
    // The list's name is the key of the reload, so a second load of the same group can be refused,
    // whichever object asks for it.
    auto started = IMSPageLoop::reload(list, kFullLoadPageSize);
    if (!started) {
      ZXU_LOG_INFO("{} not reloaded: a reload runs or the last did not end lately", list);
      onMain([failure] {
        if (failure) failure(HTTPOperationHelper::errorAddressBookException());
      });
      return;
    }
    auto loop = std::move(*started);
    IMSGroupsMembersDao dao;
    while (loop.more()) {
      // Locked anew for each page, so a group released in the meantime stops the load before the
      // next request.
      const auto self = weak.lock();
      if (!self) return;
      const std::uint64_t gid = self->groupId();
      plat::Error error;
      const plat::Value answer =
          dao.get(plat::Value::dictionary({{"objectUri", std::to_string(gid)},
                                           {"offset", static_cast<unsigned long long>(loop.offset())},
                                           {"limit", kFullLoadPageSize}}),
                  ims_answer::page<IMSGroupMember>("IMSGroupMember page"), &error);
      if (error) {
        // The rows stay as they were: a failed load must not leave the group without members.
        onMain([failure, error] {
          if (failure) failure(HTTPOperationHelper::errorWith(error));
        });
        return;
      }
      // The page's shape was checked before this: every item reads as a member, the total is a
      // whole number within 64 bits (absent: the list's length is unknown).
      const std::optional<std::uint64_t> total =
          answer.contains("total") ? plat::exactly<std::uint64_t>(answer["total"]) : std::nullopt;
      // Counts only new, readable members, whereas the loop is also told the raw size of the page.
      // A page of 50 items with 2 repeated uris passes 50 and 48.
      std::size_t added = 0;
      for (const auto& item : answer["items"].arrayItems()) {
        auto member = IMSGroupMember::fromJSON(item);
        // Every item passes the loop, an unreadable one keyless: it tells where the page starts.
        if (!loop.isNew(member ? member->uri : std::string()) || !member) continue;
        member->groupId = gid;
        members.push_back(std::move(*member));
        ++added;
      }
      // On a true answer the members gathered so far are dropped, and the following pages fill the
      // list from empty.
      if (loop.takeOffsetPage(answer["items"].arrayItems().size(), added, members.size(), total))
        members.clear();
      if (loop.more()) {
        if (const auto wait = loop.waitBeforeNext(); wait > plat::Duration::zero())
          zxu_waitOnPlatformClock(wait);
        continue;
      }
      // A list that stopped short must not replace the rows, because members missing from it would
      // vanish from the table.
      if (!loop.finished()) {
        ZXU_LOG_ERROR("members of group {} did not reach their total after {} pages; rows kept", gid,
                      loop.pages());
        onMain([failure] {
          if (failure) failure(HTTPOperationHelper::errorAddressBookException());
        });
        return;
      }
      // The members shown are the ones fetched; the table takes them whole or keeps its rows, and
      // a member list not written is fetched again the next time it is asked.
      const bool written = !self->groupMemberDB_ || self->groupMemberDB_->replaceGroupMembers(members, gid);
      if (!written) ZXU_LOG_ERROR("members of group {} not written; stored rows kept", gid);
      loop.stored(written);
      onMain([success, members] {
        if (success) success(members);
      });
      return;
    }
  });
}

void IMSGroupObject::getMembersByPage(
    std::uint32_t start, std::uint32_t size,
    std::function<void(const std::vector<IMSGroupMember>&, bool more)> success, Failure failure) {
  if (deniedAsNonMember(failure)) return;
  auto self = shared_from_this();
  const auto deliver = [start, size, success](const std::vector<IMSGroupMember>& all) {
    auto page = getSubMembersFromAllMembers(all, start, size);
    // A full page counts as a sign of more. With 40 members and a size of 20, start 20 still
    // reports more, and the next request at 40 gets an empty page and false.
    const bool more = size != kWholeList && page.size() >= size;
    onMain([success, page = std::move(page), more] {
      if (success) success(page, more);
    });
  };
  background()->async([self, deliver, failure] {
    const std::uint64_t gid = self->groupId();
    const auto rows =
        self->groupMemberDB_ ? self->groupMemberDB_->getGroupMembers(gid) : std::vector<IMSGroupMember>{};
    const auto facade = self->myGroups_.lock();
    // Without the facade the mark cannot be read, so stored rows take the incremental way below.
    if (!rows.empty() && facade && facade->getSyncMemberValue(gid)) return deliver(rows);
    if (!rows.empty()) {
      plat::Error error;
      const auto changes = self->getSyncGroupsMembers(&error);
      if (!changes) {
        // An exception inside getSyncGroupsMembers gives no changes and leaves the error empty, so
        // failure is given a general one.
        if (!error) error = HTTPOperationHelper::errorAddressBookException();
        return onMain([failure, error] {
          if (failure) failure(error);
        });
      }
      // revision() is read after the fetch, which has just stored the value that belongs to these
      // changes.
      self->updateGroupMemberDB(*changes, self->revision());
      // Read again, because the rows fetched above predate the update. The table exists here,
      // since rows is empty without one.
      return deliver(self->groupMemberDB_->getGroupMembers(gid));
    }
    // The callback holds self strongly, which keeps the group alive while getMembersAll holds it
    // only weakly.
    self->getMembersAll(
        [self, deliver](const std::vector<IMSGroupMember>& all) {
          if (const auto facade = self->myGroups_.lock()) facade->setSyncMemberValue(self->groupId());
          std::weak_ptr<IMSGroupObject> weak = self;
          // This callback runs on the main queue, and the revision request blocks, so it is moved
          // off. The page is delivered without waiting for it.
          background()->async([weak] {
            const auto group = weak.lock();
            if (!group) return;
            plat::Error error;
            const std::uint64_t rev = group->getSyncGroupsReversion(&error);
            // One try here: a later page request asks for the changes again anyway.
            if (!error && group->groupMemberDB_)
              ZXU_LOG_IF_NOT_WRITTEN(group->groupMemberDB_->saveGroupMember(group->groupId(), rev),
                                     "the changes are asked again");
          });
          deliver(all);
        },
        failure);
  });
}
