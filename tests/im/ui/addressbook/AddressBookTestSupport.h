/*
 * Serves the address book pages from plain fields and writes most requests into a journal of text
 * lines, so a test fills the fields, drives the page and then reads the screen and the journal.
 * List requests answer before they return, writes answer later on the main queue, and conversation
 * lookups go through a background queue first. The fixture makes the double the shared SDK before
 * a test and takes it away afterwards, together with the cached users. The double's mutex cannot
 * be locked twice by one thread, so callbacks and note() run outside it.
 */
#pragma once
// The address book's tests: the IM component's test world (resources, signed-in user 1001, manual
// clock, the container with an event listener, a window), a scripted double of what the pages ask
// of the IM SDK and the user centre, texts that show their placeholders, and the real pages in
// the component's screen slots.

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FakeOrganizationSDK.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/addressbook/AddressBookSDK.h"
#include "im/ui/addressbook/AddressBookScreens.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "platform/dispatch/DispatchQueue.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCUser.h"

// Has to be owned by a shared_ptr. The lookups go through weak_from_this(), which is empty for an
// object on the stack, and then a lookup would end without an answer.
class FakeAddressBookSDK : public AddressBookSDK, public std::enable_shared_from_this<FakeAddressBookSDK> {
 public:
  void addObserver(const std::shared_ptr<IMSObserver>& observer) override {
    std::lock_guard lock(mutex);
    observers.push_back(observer);
  }
  // Also sweeps out observers that have died in the meantime, so a removal leaves no dead entries
  // behind.
  void removeObserver(const IMSObserver* observer) override {
    std::lock_guard lock(mutex);
    std::erase_if(observers, [&](const auto& w) { return w.expired() || w.lock().get() == observer; });
  }
  // Copies the list and the error under the lock and answers after releasing it, because the
  // callback may call back into this object. A set error wins over the list. The false says that
  // no further page follows.
  void getFriendList(const Page<IMSFriend>& success, const Failure& failure) override {
    note("friendList");
    std::vector<IMSFriend> list;
    std::optional<plat::Error> error;
    {
      std::lock_guard lock(mutex);
      list = friends;
      error = friendListError;
    }
    error ? failure(*error) : success(list, false);
  }
  void getFriendRequestList(std::uint32_t start, std::uint32_t size, const Page<IMSFriendRequest>& success,
                            const Failure& failure) override {
    note("requests " + std::to_string(start) + " " + std::to_string(size));
    if (requestListError) return failure(*requestListError);
    std::vector<IMSFriendRequest> page;
    // Cuts one page out of `requests`. With 5 requests, start 0 and size 2 give entries 0 and 1
    // and true for more to come; start 4 gives entry 4 and false, since 4 + 2 is not below 5. A
    // start past the end gives an empty page and false.
    for (std::size_t i = start; i < requests.size() && page.size() < size; ++i)
      page.push_back(requests[i]);
    success(page, start + size < requests.size());
  }
  void getBlackList(const Page<std::string>& success, const Failure& failure) override {
    note("blackList");
    blackListError ? failure(*blackListError) : success(blackList, false);
  }
  void approveFriendRequest(const std::string& uri, bool accept, std::uint32_t group, const Done& success,
                            const Failure& failure) override {
    // Reads for example "accept 2001 3" in the journal. The scripted requests stay as they are, so
    // a page that reloads after the answer gets the old list unless the test changes it.
    note(std::string(accept ? "accept " : "refuse ") + uri + " " + std::to_string(group));
    answer(success, failure);
  }
  void removeBlackList(const std::string& uri, const Done& success, const Failure& failure) override {
    note("unblock " + uri);
    answer(success, failure);
  }
  void addFriend(const IMSFriendRequest& request, const Done& success, const Failure& failure) override {
    note("addFriend " + request.requestUri + " note=" + request.note +
         " group=" + std::to_string(request.friendGroupId));
    // Asking for oneself fails whatever writeError holds. The return keeps the page from getting a
    // second answer from answer() below.
    if (request.requestUri == std::to_string(kMe)) {
      const auto error = HTTPOperationHelper::errorWithCode("IMSDK/FRIEND_ADD_SELF");
      plat::DispatchQueue::main()->async([failure, error] { failure(error); });
      return;
    }
    answer(success, failure);
  }
  void getOrgPolicy(const std::function<void(const std::vector<IMSOrgPolicy>&)>& success,
                    const Failure& failure) override {
    note("policy");
    policyError ? failure(*policyError) : success(policies);
  }
  void getFriendGroupList(const std::function<void(const std::vector<IMSFriendGroup>&)>& success,
                          const Failure& failure) override {
    note("groups");
    groupListError ? failure(*groupListError) : success(groups);
  }
  void getFriendListOfGroup(std::uint32_t groupId, const Page<IMSFriend>& success,
                            const Failure& failure) override {
    note("friendsOf " + std::to_string(groupId));
    std::vector<IMSFriend> list;
    {
      std::lock_guard lock(mutex);
      // The members are picked from the one friends list at each ask, so a friend whose
      // friendGroupId changes appears in the new group the next time. There is no scripted failure
      // for this request.
      for (const auto& f : friends)
        if (f.friendGroupId == groupId) list.push_back(f);
    }
    (void)failure;
    success(list, false);
  }
  void createFriendGroup(const std::string& name, const std::function<void(const IMSFriendGroup&)>& success,
                         const Failure& failure) override {
    note("create " + name);
    const auto error = writeError;
    // The id is used up even when writeError makes the creation fail: the first attempt takes 100,
    // the next 101. The new group is not put into `groups`, so getFriendGroupList() goes on
    // answering with what the test scripted.
    const IMSFriendGroup group{nextGroupId++, name, "", "", 0};
    // Captures by value, because the parameters are references that may be gone when the main
    // queue runs this.
    plat::DispatchQueue::main()->async([=] { error ? failure(*error) : success(group); });
  }
  void deleteFriendGroup(std::uint32_t groupId, const Done& success, const Failure& failure) override {
    note("delete " + std::to_string(groupId));
    answer(success, failure);
  }
  void setFriendGroupName(const IMSFriendGroup& group, const std::string& name,
                          const std::function<void(const std::string&)>& success,
                          const Failure& failure) override {
    note("rename " + std::to_string(group.friendGroupId) + " " + name);
    const auto error = writeError;
    plat::DispatchQueue::main()->async([=] { error ? failure(*error) : success(name); });
  }
  // Leaves no line in the journal, unlike the list requests, so the journal does not show how
  // often a page asks.
  bool isMyFriend(const std::string& uri) override {
    std::lock_guard lock(mutex);
    return std::any_of(friends.begin(), friends.end(), [&](const IMSFriend& f) { return f.uri == uri; });
  }
  bool isInBlackList(const std::string& uri) override {
    return std::find(blackList.begin(), blackList.end(), uri) != blackList.end();
  }
  void prefetchUserInfo(std::uint64_t) override {}
  std::optional<std::vector<AddressBookUser>> searchOrganizationUsers(const std::string& key,
                                                                      std::int64_t size, std::uint64_t page,
                                                                      plat::Error* error) override {
    note("search " + key + " " + std::to_string(size) + " " + std::to_string(page));
    std::lock_guard lock(mutex);
    // An error together with users in `found` gives both, a partial result with its error. An
    // error with `found` empty gives nullopt, and no error with `found` empty gives an empty list,
    // so a page can tell a failure from a search without hits.
    if (searchError && error) *error = *searchError;
    if (searchError && found.empty()) return std::nullopt;
    return found;
  }
  std::shared_ptr<IMSConversation> getConversation(const std::string& id) override {
    note("conversation " + id);
    std::lock_guard lock(mutex);
    // Asks count() first, because operator[] alone would insert a null conversation for an unknown
    // id.
    return conversations.count(id) ? conversations[id] : nullptr;
  }
  // As the IM layer answers: asked off the main thread, answered on the main queue, a second ask
  // for the same person waiting for the first lookup and answered with it; held while holdLookups
  // is set.
  void findConversationByEntity(const std::string& uid, ConversationAnswer answer) override {
    {
      std::lock_guard lock(mutex);
      waitingAnswers[uid].push_back(answer);
      // insert() reports false when a lookup for this uid is under way. The ask has joined the
      // waiting list by then, so returning loses nothing, and two overlapping asks leave a single
      // "byEntity" line in the journal.
      if (!lookupsUnderWay.insert(uid).second) return;
    }
    // The lookup holds the fake weakly, as the IM layer holds itself: a test may end while it is
    // under way.
    plat::DispatchQueue::global()->async([weak = weak_from_this(), uid, answer = std::move(answer)] {
      const auto self = weak.lock();
      if (!self) return;
      self->answerLookup(uid, answer);
    });
  }
  void answerLookup(const std::string& uid, const ConversationAnswer& answer) {
    // The result is fixed here, off the main thread: a conversation the test adds while the answer
    // is held does not change it. A missing conversation is answered with null and a network
    // error.
    const auto found = getConversationByEntity(uid);
    const auto error = found ? plat::Error() : HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
    auto reply = [weak = weak_from_this(), uid, answer, found, error] {
      // This copy serves the first asker if the double is gone by now. Otherwise the waiting list,
      // which holds the first asker too, replaces it, so nobody is answered twice.
      std::vector<ConversationAnswer> answers{answer};
      if (const auto self = weak.lock()) {
        std::lock_guard lock(self->mutex);
        // Cleared before the callbacks run, so one of them may ask for the same uid again and
        // start a fresh lookup instead of joining a finished one.
        self->lookupsUnderWay.erase(uid);
        answers = std::move(self->waitingAnswers[uid]);
        self->waitingAnswers.erase(uid);
      }
      for (const auto& waiting : answers)
        waiting(found, error);
    };
    // While the reply is held the uid stays in lookupsUnderWay, so further asks for it keep
    // joining the same answer.
    std::lock_guard lock(mutex);
    if (holdLookups)
      heldLookups.push_back(std::move(reply));
    else
      plat::DispatchQueue::main()->async(std::move(reply));
  }
  std::shared_ptr<IMSConversation> getConversationByEntity(const std::string& uid) {
    // The journal line names the thread, for example "byEntity 2001 off main", so a test can check
    // that the lookup stayed off the main thread.
    note(std::string("byEntity ") + uid + (plat::isMainThread() ? " on main" : " off main"));
    std::lock_guard lock(mutex);
    return conversations.count("p" + uid) ? conversations["p" + uid] : nullptr;
  }
  // Flag and list change under one lock, the same that answerLookup() takes: a reply is either in
  // the list swapped out here or finds the flag cleared and goes straight to the main queue. None
  // is left behind.
  void letLookupsGo() {
    std::vector<std::function<void()>> held;
    {
      std::lock_guard lock(mutex);
      holdLookups = false;
      held.swap(heldLookups);
    }
    for (auto& reply : held)
      plat::DispatchQueue::main()->async(std::move(reply));
  }
  std::optional<AddressBookUser> userInfoSync(std::uint64_t uid, bool withOrganization,
                                              plat::Error* error) override {
    // Leaves a line only when called on the main thread. A test proves that the page looks users
    // up in the background by finding no such line.
    if (plat::isMainThread()) note("user lookup on main");
    // Starts open, so a lookup that is not gated passes the wait below at once.
    support::Gate hold{true};
    {
      std::lock_guard lock(mutex);
      if (gatedUid == uid) {
        // Clearing the uid makes the gate hold a single lookup; a later one for the same user goes
        // through. The notification wakes waitUntilGateReached().
        gatedUid = 0;
        gateReached = true;
        hold = lookupGate;
        changed.notify_all();
      }
    }
    // Waits on a copy and without the mutex. openGate() needs that mutex, so holding it here would
    // deadlock.
    hold.wait();
    std::lock_guard lock(mutex);
    if (userError) {
      if (error) *error = *userError;
      return std::nullopt;
    }
    if (!users.count(uid)) return std::nullopt;
    auto user = users[uid];
    // Changes the copy, not the stored user. A caller that did not ask for the organisation sees 0
    // even when the test gave the user one.
    if (!withOrganization) user.orgId = 0;
    return user;
  }
  std::optional<std::uint64_t> currentOrganizationId() override {
    if (plat::isMainThread()) note("organisation on main");
    return myOrgId;
  }
  std::optional<std::vector<AddressBookUser>> organizationUsers(plat::Error* error) override {
    note("organizationUsers");
    std::lock_guard lock(mutex);
    if (organizationError) {
      if (error) *error = *organizationError;
      return std::nullopt;
    }
    return organization;
  }

  // A user the cache knows, by the short pinyin the list sorts by.
  void addUser(std::uint64_t uid, const std::string& name, const std::string& shortPinyin,
               const std::string& code = "", std::uint64_t orgId = 7) {
    AddressBookUser user;
    user.uid = uid;
    user.displayName = name;
    user.nickName = name;
    // The full form is derived from the short one: "amy" gives "amyfull". That keeps the two apart
    // when a test looks at which one was used.
    user.nickNameFull = shortPinyin + "full";
    user.nickNameShort = shortPinyin;
    user.orgUserCode = code;
    user.uceDisplayName = name;
    user.orgId = orgId;
    std::lock_guard lock(mutex);
    // A second call for the same uid replaces the user.
    users[uid] = user;
  }
  // Adds just the friendship. The name and pinyin come from addUser(), and a second call with the
  // same uid makes a second entry.
  void addFriend(std::uint64_t uid, const std::string& convId = "", const std::string& remark = "",
                 std::uint32_t groupId = 0) {
    IMSFriend f;
    f.uri = std::to_string(uid);
    f.convId = convId;
    f.remarkName = remark;
    f.friendGroupId = groupId;
    std::lock_guard lock(mutex);
    friends.push_back(f);
  }
  void setFriends(std::vector<IMSFriend> list) {
    std::lock_guard lock(mutex);
    friends = std::move(list);
  }
  // The next lookup of `uid` is held until openGate().
  void gate(std::uint64_t uid) {
    std::lock_guard lock(mutex);
    gatedUid = uid;
    gateReached = false;
    // A fresh, closed gate, so an earlier openGate() does not let this lookup through. The order
    // in a test is gate(), the action that starts the lookup, waitUntilGateReached(), the checks,
    // then openGate().
    lookupGate = support::Gate();
  }
  bool waitUntilGateReached() {
    std::unique_lock lock(mutex);
    return support::waitBounded(changed, lock, std::chrono::seconds(10), [&] { return gateReached; });
  }
  void openGate() {
    std::lock_guard lock(mutex);
    lookupGate.open();
  }
  // Tells every live observer, as the SDK does on the main queue.
  void tellNotice(std::int64_t notifyType) {
    auto message = std::make_shared<IMSSystemMessage>();
    message->messageType = 7;
    message->ext = plat::Value::dictionary({{"notifyType", notifyType}});
    // Strong references taken under the lock keep each observer alive through its call, and
    // calling them after the lock is released lets them add or remove observers meanwhile.
    std::vector<std::shared_ptr<IMSObserver>> live;
    {
      std::lock_guard lock(mutex);
      for (const auto& w : observers)
        if (auto o = w.lock()) live.push_back(o);
    }
    for (const auto& o : live)
      o->onMessageReceived(message);
  }
  // Takes the mutex itself, so it must not be called by code that holds it.
  void note(const std::string& what) {
    std::lock_guard lock(mutex);
    journal.push_back(what);
  }
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex);
    return journal;
  }
  // Compares whole lines: count("create") does not find "create Family".
  std::size_t count(const std::string& what) {
    const auto all = calls();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), what));
  }
  void clearCalls() {
    std::lock_guard lock(mutex);
    journal.clear();
  }

  // Background lookups reach the users, conversations and journal, which is why the methods that
  // touch those lock it.
  std::mutex mutex;
  std::condition_variable changed;
  // Weak, so the double does not keep a closed page alive.
  std::vector<std::weak_ptr<IMSObserver>> observers;
  std::vector<IMSFriend> friends;
  std::optional<plat::Error> friendListError;
  std::map<std::uint64_t, AddressBookUser> users;
  std::optional<plat::Error> userError;
  // The same value as addUser()'s default orgId, so users belong to the signed-in user's
  // organisation unless a test says otherwise.
  std::uint64_t myOrgId = 7;
  std::vector<IMSOrgPolicy> policies;
  std::optional<plat::Error> policyError;
  std::vector<IMSFriendRequest> requests;
  std::optional<plat::Error> requestListError;
  std::vector<std::string> blackList;
  std::optional<plat::Error> blackListError;
  // The error the next writes answer with (none: success), on the main queue.
  std::optional<plat::Error> writeError;
  // Keyed by conversation id. The lookup by person tries "p" followed by the uid, so user 2001 is
  // found under "p2001".
  std::map<std::string, std::shared_ptr<IMSConversation>> conversations;
  // A uid is in this set exactly as long as it has an entry in waitingAnswers; both are filled and
  // emptied under one lock.
  std::set<std::string> lookupsUnderWay;
  std::map<std::string, std::vector<ConversationAnswer>> waitingAnswers;
  // Answers of conversation lookups kept until letLookupsGo().
  bool holdLookups = false;
  std::vector<std::function<void()>> heldLookups;
  std::vector<AddressBookUser> organization;
  std::vector<IMSFriendGroup> groups;
  std::optional<plat::Error> groupListError;
  std::uint32_t nextGroupId = 100;
  std::vector<AddressBookUser> found;
  std::optional<plat::Error> searchError;
  std::optional<plat::Error> organizationError;
  std::uint64_t gatedUid = 0;
  bool gateReached = false;
  support::Gate lookupGate{true};
  std::vector<std::string> journal;

 private:
  // Takes the error as it is at the time of the call, so a test may clear writeError right after
  // the action and still get the failure. Posting the answer means that a page on the main thread
  // gets it after its own call has returned.
  void answer(const Done& success, const Failure& failure) {
    const auto error = writeError;
    plat::DispatchQueue::main()->async([=] { error ? failure(*error) : success(); });
  }
};

class AddressBookTest : public ComponentTest {
 protected:
  void SetUp() override {
    // Comes first, because the texts below are appended to the resources it prepares.
    ComponentTest::SetUp();
    AddressBookSDK::setShared(fake);
    // The organisation pages the entries open ask a scripted organisation, never a server.
    OrganizationSDK::setShared(std::make_shared<FakeOrganizationSDK>());
    installAddressBookScreens();
    // The cache is shared by the whole process, so names from an earlier test would otherwise show
    // up in this one.
    UCEUserInfoCache::resetSharedForTesting();
    // Texts that show where their placeholders go.
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt("AddrBookView_header_lb_Title_Friend_Default" = "Friends";
"Search_Result_Empty" = "No result for %@";
"FriendInfoViewController_alert_Title_AddFriend" = "Add friend";
"SubgroupManagerViewController_friend_request_sent" = "Request sent";
"SubGroupManageViewController_add_friend_success" = "Friend added";
"IMSDK/FRIEND_ADD_SELF" = "You cannot add yourself";
"IMSDK/NET_REQUEST_FAIL" = "Network request failed";
"IMSDK/LOOKUP_FAILED" = "Lookup failed";
"Common_msg_Cancel" = "Cancel";
"Common_msg_Confirm" = "OK";
"NewFriendCell_already_pass" = "Accepted";
"NewFriendCell_already_refuse" = "Refused";
"RecentCell_btn_Title_Delete" = "Delete";
"AddrBookView_header_lb_Title_Org_For_Cloud" = "Organisation";
"AddressBookViewController_my_friends" = "My friends";
"GroupManagerViewController_TitleBar_Name" = "Manage groups";
"SubGroupNameCannotBeEmpty" = "Name cannot be empty";
"FindFriendResultCell_already_add" = "Added";
"RecentListView_search_Result_No" = "No results";
"AddFriendMainViewController_Search_NoInput" = "Type a name";
"PersonChatManageViewController_TA_in_blacklist_be_friend_limit" = "On your blacklist";
)txt";
    // Comes after the write, so that the texts are read with the new entries. The stream above is
    // a temporary and is closed by the end of its statement.
    resetResources();
  }
  void TearDown() override {
    AddressBookSDK::setShared(nullptr);
    OrganizationSDK::setShared(nullptr);
    UCEUserInfoCache::resetSharedForTesting();
    ComponentTest::TearDown();
  }

  // Lets the pages' background work and its hand-over to the main queue finish (bounded).
  void settleAll() { ASSERT_TRUE(ui->settleQueued()) << ui->describe(); }
  // Puts the user in the user-information cache too, so rows show names without a lookup.
  void knowUser(std::uint64_t uid, const std::string& name, const std::string& shortPinyin,
                const std::string& code = "", std::uint64_t orgId = 7) {
    fake->addUser(uid, name, shortPinyin, code, orgId);
    cacheUser(uid, name);
  }
  // Used alone, it gives a user whose name is cached while userInfoSync() still knows nothing of
  // them.
  static void cacheUser(std::uint64_t uid, const std::string& name) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName(name);
    UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(user, uid, false);
  }
  static plat::Error serverError(const std::string& code) { return HTTPOperationHelper::errorWithCode(code); }
  void advance(double seconds) {
    // Moves the manual clock and then lets the window settle, so that work falling due in that
    // time has run before the test looks. Fractions such as 0.3 are kept down to the clock's unit.
    time.advance(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)));
    ui->settle();
  }

  // GoogleTest builds a new fixture for each test, so the journal and the scripted data start out
  // empty.
  std::shared_ptr<FakeAddressBookSDK> fake = std::make_shared<FakeAddressBookSDK>();
};
