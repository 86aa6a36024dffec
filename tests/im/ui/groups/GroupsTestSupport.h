/*
 * Replaces the shared loaders, group facade and screen slots with in-memory fakes for the length
 * of one test. A test scripts the facade's fields and drives the page; the facade writes the
 * request to `calls`, and most server answers run later on the main queue, where they change the
 * stored groups, members or notices before calling back. The page therefore sees nothing of such
 * an answer until that queue has run. The closures installed during set-up point into the fixture,
 * so tear-down has to remove them before the fixture goes away.
 */
#pragma once
// The group pieces' tests: the IM component's test world (texts that show their keys, the skin,
// the signed-in user 1001, a manual clock, a visible window driven by `ui`, the scripted IM SDK
// double `sdk`), the recording group facade `groupsSdk` whose observers are told on the main
// queue, name and avatar loads the test answers (`loads`), and fresh screen slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/groups/GroupsSDK.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

// Name and avatar loads that wait until the test answers them: a name load shows its
// placeholder "…" until answer(uid, name); a cancelled load is dropped.
class FakeUserLoads {
 public:
  // The label is held weakly, so a waiting load does not keep a discarded cell's label alive;
  // `answer` skips labels that are gone.
  struct Pending {
    std::weak_ptr<plat::Label> label;
    std::uint64_t uid = 0;
  };
  // The closures capture `this` and sit in a shared object, so this instance must live until
  // GroupUserLoaders::reset() is called, which GroupsTest::TearDown does.
  void install() {
    auto& loaders = GroupUserLoaders::shared();
    loaders.setTextWithUid = [this](const std::shared_ptr<plat::Label>& label, std::uint64_t uid) {
      label->setText("…");
      // A second load for the same label is appended and does not replace the first. Unless the
      // first is cancelled, answering either uid writes to the label, which exposes a reused cell
      // that forgot to cancel.
      pending.push_back({label, uid});
      journal.push_back("name " + std::to_string(uid));
    };
    loaders.cancelCurrentTextLoad = [this](const plat::Label& label) {
      // Labels are matched by address. An expired entry locks to null and so never matches; it
      // simply stays in the list.
      std::erase_if(pending, [&](const Pending& p) { return p.label.lock().get() == &label; });
    };
    loaders.setImageWithUid = [this](const std::shared_ptr<CircleAvatarView>& view, std::uint64_t uid) {
      // Nothing is set on the view itself, so a test checks the load through `avatarLoading` or
      // the journal. A cancel removes the entry here but leaves the journal line.
      avatars.push_back({view, uid});
      journal.push_back("avatar " + std::to_string(uid));
    };
    loaders.cancelCurrentUidImageLoad = [this](CircleAvatarView& view) {
      std::erase_if(avatars, [&](const auto& a) { return a.first.lock().get() == &view; });
    };
    // Group avatars are answered at once through the accessibility label, so "group 2" on the view
    // means that group 2 was requested last.
    loaders.setGrpAvatarWithGid = [this](const std::shared_ptr<CircleAvatarView>& view, std::uint64_t gid) {
      view->setAccessibilityLabel("group " + std::to_string(gid));
      journal.push_back("group avatar " + std::to_string(gid));
    };
  }
  // Every waiting load of the uid gets its name (late answers included).
  void answer(std::uint64_t uid, const std::string& name) {
    // Answered entries stay in `pending`, so a second answer for the same uid writes to the same
    // labels again; only a cancel removes them.
    for (const auto& p : pending)
      if (const auto label = p.label.lock(); label && p.uid == uid) label->setText(name);
  }
  // The uid each avatar view is still loading, last load first.
  std::optional<std::uint64_t> avatarLoading(const CircleAvatarView& view) const {
    // The search runs backwards because loads are appended: a view asked for 5 and then 8 reports
    // 8. The result is empty once its loads are cancelled or if it never had one.
    for (auto it = avatars.rbegin(); it != avatars.rend(); ++it)
      if (it->first.lock().get() == &view) return it->second;
    return std::nullopt;
  }

  std::vector<Pending> pending;
  std::vector<std::pair<std::weak_ptr<CircleAvatarView>, std::uint64_t>> avatars;
  std::vector<std::string> journal;
};

// The group facade in memory, as the IM SDK answers: local reads at once, server calls on the
// main queue with the scripted answers, and observers (held weakly) told on the main queue.
// Every call on the main thread is recorded; the two reads that pages make from background
// queues (the group list and the conversations) are counted instead.
class RecordingGroupsSDK : public GroupsSDK {
 public:
  void getGroupList(std::function<void(const std::vector<IMSGroup>&)> success, Failure failure) override {
    // Answers before returning, on the caller's thread. A set `listError` wins over the stored
    // groups, and the read is counted in both cases.
    ++listReads;
    if (listError) {
      if (failure) failure(*listError);
      return;
    }
    if (success) success(groups);
  }
  std::vector<std::shared_ptr<IMSConversation>> getAllConversations() override {
    ++conversationReads;
    // The list is copied while the lock is held, so the caller can walk its copy while a test
    // replaces the original. The conversations themselves are shared, not copied.
    std::lock_guard lock(conversationsMutex);
    return conversations;
  }
  void setConversations(std::vector<std::shared_ptr<IMSConversation>> list) {
    std::lock_guard lock(conversationsMutex);
    conversations = std::move(list);
  }
  // The invitation policy: `privacy` on the server; a set answers `privacyAnswer` when given.
  void getMyGroupsPrivacy(std::function<void(std::uint64_t)> success, Failure failure) override {
    calls.push_back("privacy");
    // The error is copied when the call is made, while `privacy` is read when the answer runs, so
    // an earlier queued change is already visible.
    later(failure, privacyError, [this, success] {
      if (success) success(privacy);
    });
  }
  void setMyGroupsPrivacy(std::uint64_t value, std::function<void(std::uint64_t)> success,
                          Failure failure) override {
    calls.push_back("setPrivacy " + std::to_string(value));
    // The stored value changes only when the answer succeeds, and before the callback. With value
    // 0 and `privacyAnswer` 2, `privacy` becomes 0 but the caller is told 2.
    later(failure, privacyError, [this, value, success] {
      privacy = value;
      if (success) success(privacyAnswer.value_or(value));
    });
  }
  void getGroup(std::uint64_t gid, std::function<void(const IMSGroup&)> success, Failure failure) override {
    calls.push_back("group " + std::to_string(gid));
    // Both outcomes are delivered before the call returns, so a caller must be ready for its
    // callback to run inside its own call.
    for (const auto& g : groups)
      if (g.groupId == gid) {
        if (success) success(g);
        return;
      }
    if (failure) failure(HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NOT_FOUND"));
  }
  void searchGroup(const std::string& text, int condition, std::uint32_t start, std::uint32_t size,
                   PageSuccess success, Failure failure) override {
    calls.push_back("search " + std::to_string(condition) + " " + text + " " + std::to_string(start) + "+" +
                    std::to_string(size));
    // An unknown condition fails at once and not through the main queue. The call is already in
    // `calls` by then, so refused searches are visible too.
    if (condition != kSearchByNumber && condition != kSearchByKeyword) {
      if (failure) failure(HTTPOperationHelper::errorWithCode("IMG/INVALID_ARGUMENT"));
      return;
    }
    answerPage(start, size, std::move(success), std::move(failure));
  }
  void getRecommendGroups(std::uint32_t start, std::uint32_t size, PageSuccess success,
                          Failure failure) override {
    calls.push_back("recommend " + std::to_string(start) + "+" + std::to_string(size));
    answerPage(start, size, std::move(success), std::move(failure));
  }
  void joinGroup(std::uint64_t gid, const std::string& message, std::function<void(std::uint64_t)> success,
                 Failure failure) override {
    calls.push_back("join " + std::to_string(gid) + " " + message);
    // The refusals are tested in order and the first one wins, so an overlong message to a group
    // already joined reports the length. 255 UTF-16 units pass and 256 do not; a character outside
    // the basic plane counts as two. The id 9999999999 passes and 10000000000 is refused.
    const char* refusal = nullptr;
    if (plat::text::utf16Length(message) >= 256)
      refusal = "IMSDK/JOIN_GROUP_LENGTH_LIMIT";
    else if (std::any_of(groups.begin(), groups.end(), [&](const IMSGroup& g) { return g.groupId == gid; }))
      refusal = "IMSDK/GROUP_EXIST";
    else if (gid >= 10000000000ULL)
      refusal = "IMSDK/GROUP_NUMBER_LIMIT";
    if (refusal) {
      if (failure) failure(HTTPOperationHelper::errorWithCode(refusal));
      return;
    }
    // `joinResult` and `serverError` are copied at the time of the call, so changing them
    // afterwards does not alter an answer that is queued or held.
    auto answer = [this, gid, success, failure, result = joinResult, error = serverError] {
      if (error) {
        if (failure) failure(*error);
        return;
      }
      // Only result 1 adds the group; other results still go to `success` but leave the list
      // alone. Once it is added, another join of the same id is refused with GROUP_EXIST.
      if (result == 1) {
        IMSGroup joined;
        joined.groupId = gid;
        joined.convId = "g" + std::to_string(gid);
        groups.push_back(joined);
      }
      if (success) success(result);
    };
    // While `hold` is set the answer waits in `held`.
    if (hold) {
      held.push_back(std::move(answer));
      return;
    }
    plat::DispatchQueue::main()->async(std::move(answer));
  }
  // Duplicates are not filtered: an observer added twice is told twice.
  void addObserver(const std::shared_ptr<IMSObserver>& observer) override { observers.push_back(observer); }
  // The creation as sent: "create <name>|<introduction>|<request policy>|<invite policy>|<members>";
  // the new group (id `createdGid`, the user its owner) joins the user's groups.
  void createGroup(const std::string& name, const std::string& introduction, std::int64_t groupPrivacy,
                   std::int64_t invitePolicy, const std::vector<std::string>& memberUids,
                   std::function<void(const IMSGroup&)> success, Failure failure) override {
    // Members are joined with commas: 1002 and 1003 are written as "[1002,1003]", and no members
    // as "[]".
    std::string list;
    for (const auto& uid : memberUids)
      list += (list.empty() ? "" : ",") + uid;
    calls.push_back("create " + name + "|" + introduction + "|" + std::to_string(groupPrivacy) + "|" +
                    std::to_string(invitePolicy) + "|[" + list + "]");
    // The group appears only when the answer succeeds. `createdGid` is read at that moment and
    // never advanced, so a test that creates two groups has to change it in between, or both get
    // the same id.
    later(failure, createError, [this, name, success] {
      IMSGroup created;
      created.groupId = createdGid;
      created.name = name;
      created.role = 3;
      created.convId = "g" + std::to_string(createdGid);
      groups.push_back(created);
      if (success) success(created);
    });
  }

  // One group: its detail (`details`, the answer as sent) and members (`members`), on the main
  // queue; the operations change the members and roles as the SDK does after the server agreed.
  void getGroupExtInfo(const IMSGroup& group, std::function<void(const plat::Value&)> success,
                       Failure failure) override {
    calls.push_back("detail " + std::to_string(group.groupId));
    // The id is copied because `group` is a reference that may be gone when the answer runs; the
    // other operations on a group do the same.
    later(failure, detailError, [this, gid = group.groupId, success] {
      // count() keeps the lookup from inserting an entry. A group without a scripted detail
      // answers an empty dictionary, from which GroupDetailInfo::fromJSON makes no model, so tests
      // that need one must script at least the "gid".
      if (success) success(details.count(gid) ? details[gid] : plat::Value::dictionary());
    });
  }
  void getGroupMember(const IMSGroup& group, const std::string& uri,
                      std::function<void(const IMSGroupMember&)> success, Failure failure) override {
    calls.push_back("member " + std::to_string(group.groupId) + " " + uri);
    // The member is looked up when the answer runs, so a removal or role change queued earlier is
    // already reflected.
    later(failure, memberError, [this, gid = group.groupId, uri, success, failure] {
      if (const auto* member = find(gid, uri)) {
        if (success) success(*member);
      } else if (failure) {
        failure(HTTPOperationHelper::errorWithCode("IMG/MEMBER_NOT_FOUND"));
      }
    });
  }
  void getMembersByPage(const IMSGroup& group, std::uint32_t start, std::uint32_t size,
                        MembersSuccess success, Failure failure) override {
    calls.push_back("members " + std::to_string(group.groupId) + " " + std::to_string(start) + "+" +
                    std::to_string(size));
    // A full page is reported as having more, even when it ends the list. With 40 members and a
    // size of 20, starts 0 and 20 both say more, and start 40 gives an empty page that says no.
    // kAllMembers returns the rest from `start` and never says more.
    later(failure, membersError, [this, gid = group.groupId, start, size, success] {
      const auto& all = members[gid];
      std::vector<IMSGroupMember> page;
      for (std::size_t i = start; i < all.size() && (size == kAllMembers || page.size() < size); ++i)
        page.push_back(all[i]);
      if (success) success(page, size != kAllMembers && page.size() >= size);
    });
  }
  void removeMember(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                    Failure failure) override {
    calls.push_back("remove " + std::to_string(group.groupId) + " " + uri);
    later(failure, operationError, [this, gid = group.groupId, uri, success] {
      // Removing someone who is not a member erases nothing and still succeeds.
      std::erase_if(members[gid], [&](const IMSGroupMember& m) { return m.uri == uri; });
      if (success) success(gid);
    });
  }
  void addAdmins(const IMSGroup& group, const std::vector<std::string>& uris, GroupIdSuccess success,
                 Failure failure) override {
    calls.push_back("addAdmins " + std::to_string(group.groupId) + " " + (uris.empty() ? "" : uris[0]));
    // One admin or owner among the uris refuses the whole request, at once and before any role
    // changes. Uris that match no member pass this check and are skipped when the roles are set.
    for (const auto& uri : uris)
      if (const auto* member = find(group.groupId, uri); member && member->role >= 2) {
        if (failure) failure(HTTPOperationHelper::errorWithCode("IMG/ADMIN_DUPLICATE"));
        return;
      }
    later(failure, operationError, [this, gid = group.groupId, uris, success] {
      for (const auto& uri : uris)
        if (auto* member = find(gid, uri)) member->role = 2;
      if (success) success(gid);
    });
  }
  void removeAdmin(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                   Failure failure) override {
    calls.push_back("removeAdmin " + std::to_string(group.groupId) + " " + uri);
    later(failure, operationError, [this, gid = group.groupId, uri, success] {
      if (auto* member = find(gid, uri)) member->role = 1;
      if (success) success(gid);
    });
  }
  void transferGroupOwner(const IMSGroup& group, const std::string& uri, GroupIdSuccess success,
                          Failure failure) override {
    calls.push_back("transfer " + std::to_string(group.groupId) + " " + uri);
    later(failure, operationError, [this, gid = group.groupId, uri, success] {
      // The stored group's role is the signed-in user's own, so it drops to that of a plain member
      // along with the previous owner's entry below.
      for (auto& g : groups)
        if (g.groupId == gid) g.role = 1;
      // The old owner must be demoted before the new one is promoted; the other way round this
      // loop would also reset the new owner to 1.
      for (auto& m : members[gid])
        if (m.role == 3) m.role = 1;
      if (auto* member = find(gid, uri)) member->role = 3;
      if (success) success(answeredGid.value_or(gid));
    });
  }

  void modifyGroupDetail(const IMSGroup& group, const plat::Value& changes,
                         std::function<void(const plat::Value&)> success, Failure failure) override {
    calls.push_back("modify " + std::to_string(group.groupId) + " " + changes.toJSON());
    later(failure, operationError, [this, gid = group.groupId, changes, success] {
      // Merges the changes into the stored detail: keys that were sent overwrite, the others stay.
      // The caller receives the merged detail, not just its changes.
      plat::Value detail = details[gid];
      for (const auto& [key, value] : changes.dictionaryItems())
        detail.set(key, value);
      details[gid] = detail;
      if (success) success(detail);
    });
  }
  void postNotice(const IMSGroup& group, const std::string& content,
                  std::function<void(const IMSGroupNotice&)> success, Failure failure) override {
    calls.push_back("notice " + std::to_string(group.groupId) + " " + content);
    later(failure, operationError, [this, gid = group.groupId, content, success] {
      // Ids are handed out when answers run, from 9000 upwards. The notice goes to the front, so
      // the newest one opens the first page.
      IMSGroupNotice notice;
      notice.noticeId = nextNoticeId++;
      notice.groupId = gid;
      notice.content = content;
      notices[gid].insert(notices[gid].begin(), notice);
      if (success) success(notice);
    });
  }
  // The group's notices (`notices`), as the server pages them.
  void getNoticeByPage(const IMSGroup& group, std::uint32_t offset, std::uint32_t size,
                       std::function<void(const std::vector<IMSGroupNotice>&, bool more)> success,
                       Failure failure) override {
    calls.push_back("notices " + std::to_string(group.groupId) + " " + std::to_string(offset) + "+" +
                    std::to_string(size));
    // Here the end is known exactly, unlike in getMembersByPage: with 40 notices and a size of 20,
    // offset 20 already says there is no more. The sum is made in 64 bits so that it cannot wrap.
    later(failure, noticeError, [this, gid = group.groupId, offset, size, success] {
      const auto& all = notices[gid];
      std::vector<IMSGroupNotice> page;
      for (std::size_t i = offset; i < all.size() && page.size() < size; ++i)
        page.push_back(all[i]);
      if (success) success(page, static_cast<std::uint64_t>(offset) + size < all.size());
    });
  }
  void deleteGroupNotice(const IMSGroup& group, std::uint32_t noticeId, std::function<void()> success,
                         Failure failure) override {
    calls.push_back("deleteNotice " + std::to_string(group.groupId) + " " + std::to_string(noticeId));
    later(failure, operationError, [this, gid = group.groupId, noticeId, success] {
      std::erase_if(notices[gid], [&](const IMSGroupNotice& n) { return n.noticeId == noticeId; });
      if (success) success();
    });
  }
  void modifyGroupNotice(const IMSGroupNotice& notice, const std::string& content,
                         std::function<void(const IMSGroupNotice&)> success, Failure failure) override {
    calls.push_back("modifyNotice " + std::to_string(notice.noticeId) + " " + content);
    // The notice is captured by value, and the answer is built from that copy, so the caller gets
    // the new content even if no stored notice has this id.
    later(failure, operationError, [this, notice, content, success] {
      for (auto& n : notices[notice.groupId])
        if (n.noticeId == notice.noticeId) n.content = content;
      IMSGroupNotice changed = notice;
      changed.content = content;
      if (success) success(changed);
    });
  }
  void inviteMembers(const IMSGroup& group, const std::vector<std::uint64_t>& uids,
                     std::function<void(const plat::Value&)> success, Failure failure) override {
    std::string list;
    for (const auto uid : uids)
      list += (list.empty() ? "" : ",") + std::to_string(uid);
    calls.push_back("invite " + std::to_string(group.groupId) + " " + list);
    // The stored members do not change; a test that expects the invited users in the list has to
    // add them itself.
    later(failure, operationError, [success] {
      if (success) success(plat::Value::dictionary());
    });
  }
  void quitGroup(std::uint64_t gid, GroupIdSuccess success, Failure failure) override {
    calls.push_back("quit " + std::to_string(gid));
    // Only answers: the group stays in `groups` until the test removes it. dismissGroup works the
    // same way.
    later(failure, operationError, [gid, success] {
      if (success) success(gid);
    });
  }
  void setGroupAvatar(const IMSGroup& group, const plat::Image& image,
                      std::function<void(const plat::Image&)> success, Failure failure) override {
    calls.push_back("avatar " + std::to_string(group.groupId));
    // The image is kept when the call is made, so it is there to check even if the answer fails.
    avatars.push_back(image);
    later(failure, operationError, [image, success] {
      if (success) success(image);
    });
  }
  std::string groupAvatarUrl(const IMSGroup& group) override {
    return "http://127.0.0.1:9/groups/" + std::to_string(group.groupId) + "/avatar";
  }
  std::vector<plat::Image> avatars;
  void dismissGroup(std::uint64_t gid, GroupIdSuccess success, Failure failure) override {
    calls.push_back("dismiss " + std::to_string(gid));
    later(failure, operationError, [gid, success] {
      if (success) success(gid);
    });
  }

  // Null when the uri is unknown; an unknown group gets an empty list through operator[]. The
  // pointer goes into that group's vector, so it must not be kept across a change to the list.
  IMSGroupMember* find(std::uint64_t gid, const std::string& uri) {
    for (auto& m : members[gid])
      if (m.uri == uri) return &m;
    return nullptr;
  }
  // The roles in use here are 1 for a plain member, 2 as set by addAdmins and 3 for the owner, as
  // moved by transferGroupOwner.
  static IMSGroupMember member(std::uint64_t uid, std::int32_t role = 1, std::int32_t addType = 0) {
    IMSGroupMember m;
    m.uri = std::to_string(uid);
    m.role = role;
    m.addType = addType;
    return m;
  }

  // Tells every live observer, on the main queue.
  void notify(std::function<void(IMSObserver&)> call) {
    // The list is walked when the block runs, so an observer added after this call but before then
    // is told as well. Locking keeps the observer alive during its call.
    plat::DispatchQueue::main()->async([this, call = std::move(call)] {
      for (const auto& weak : observers)
        if (const auto o = weak.lock()) call(*o);
    });
  }

  std::vector<IMSGroup> groups;
  std::optional<plat::Error> listError;
  // The two counters are atomic because pages make these reads from background queues while the
  // test reads the counts.
  std::atomic<int> listReads{0};
  std::atomic<int> conversationReads{0};
  std::uint64_t privacy = 1;
  std::optional<std::uint64_t> privacyAnswer;
  std::optional<plat::Error> privacyError;
  // The server's list for search and recommendations, and its total.
  plat::Value serverItems = plat::Value::array();
  std::uint64_t serverTotal = 0;
  std::uint64_t joinResult = 1;
  std::optional<plat::Error> serverError;
  std::vector<std::weak_ptr<IMSObserver>> observers;
  std::vector<std::string> calls;
  std::map<std::uint64_t, plat::Value> details;
  std::map<std::uint64_t, std::vector<IMSGroupMember>> members;
  // `operationError` is shared by the calls that change a group, its members or its notices, while
  // reads have their own errors, so a test can let a page load and then fail the action on it.
  std::optional<plat::Error> detailError, memberError, membersError, operationError;
  std::uint64_t createdGid = 500;
  std::map<std::uint64_t, std::vector<IMSGroupNotice>> notices;
  std::optional<plat::Error> noticeError;
  std::uint32_t nextNoticeId = 9000;
  std::optional<plat::Error> createError;
  // Read when a call is made: clearing it does not release what is already in `held`, which the
  // test runs itself. It covers joinGroup and calls that go through `later`; searches,
  // recommendations and notify() still use the main queue.
  bool hold = false;
  std::vector<std::function<void()>> held;
  // A transfer answer naming another group.
  std::optional<std::uint64_t> answeredGid;

 private:
  std::mutex conversationsMutex;
  std::vector<std::shared_ptr<IMSConversation>> conversations;
  // Runs `answer` on the main queue, or fails there with the scripted error; while `hold` is set
  // the answer waits in `held` instead.
  void later(Failure failure, std::optional<plat::Error> error, std::function<void()> answer) {
    // The error is fixed by the argument copy, so a held call fails or succeeds according to the
    // script at the time it was made.
    if (hold) {
      held.push_back([failure, error, answer] {
        if (!error) return answer();
        if (failure) failure(*error);
      });
      return;
    }
    plat::DispatchQueue::main()->async([failure, error, answer] {
      if (!error) return answer();
      if (failure) failure(*error);
    });
  }
  void answerPage(std::uint32_t start, std::uint32_t size, PageSuccess success, Failure failure) {
    // The list, total and error are copied now, so later changes affect only later requests. The
    // whole of `serverItems` is sent whatever the start, so a test swaps it between pages. With
    // start 20, size 20 and total 41 there is more; with total 40 there is not.
    plat::DispatchQueue::main()->async([=, items = serverItems, total = serverTotal, error = serverError] {
      if (error) {
        if (failure) failure(*error);
        return;
      }
      if (success) success(items, static_cast<std::uint64_t>(start) + size < total);
    });
  }
};

// Installs the fakes around each test and offers two ways to show things: `showPage` for whole
// pages and `addToWindow` for bare views.
class GroupsTest : public ComponentTest {
 protected:
  void SetUp() override {
    // The base comes first on the way in and last on the way out, so the group fakes exist only
    // inside its test world.
    ComponentTest::SetUp();
    IMScreens::shared() = IMScreens::placeholders();
    loads.install();
    GroupsSDK::setShared(groupsSdk);
  }
  void TearDown() override {
    GroupsSDK::setShared(nullptr);
    // Drops the closures that point at `loads` while that member still exists.
    GroupUserLoaders::reset();
    IMScreens::shared() = IMScreens::placeholders();
    ComponentTest::TearDown();
  }

  FakeUserLoads loads;
  std::shared_ptr<RecordingGroupsSDK> groupsSdk = std::make_shared<RecordingGroupsSDK>();
  // A page in a navigation stack on the window, laid out.
  std::shared_ptr<plat::NavigationController> showPage(const plat::ViewControllerPtr& page) {
    auto nav = ui->showInNavigation(page);
    ui->settle();
    return nav;
  }
  // A host view on the window for bare views and cells.
  std::shared_ptr<plat::View> host() {
    // Made on first use and then reused, so views added one after another share a parent. The
    // first call replaces the window's root controller, so a page shown earlier is no longer the
    // root.
    if (!host_) {
      auto page = std::make_shared<plat::ViewController>();
      window->setRootViewController(page);
      host_ = page->view();
      page_ = page;
    }
    return host_;
  }
  void addToWindow(const std::shared_ptr<plat::View>& view) {
    host()->addSubview(view);
    ui->settle();
  }

 private:
  std::shared_ptr<plat::View> host_;
  std::shared_ptr<plat::ViewController> page_;
};
