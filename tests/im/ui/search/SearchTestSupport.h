/*
 * Installs a fake CommonSearchSDK for the length of a test and answers the search code from lists,
 * maps and failure flags that the test fills in. Calls that load a list or a page first stop at a
 * gate, then take the fake's one mutex, record themselves and answer. The fixture's builders put
 * conversations, users and groups into the fake; a test then starts the code it checks and pumps
 * the main queue through until(), drain() or finish(). Requests are read back from counters and
 * logs, and a source's notifications from the journal.
 */
#pragma once
// The search tests: the IM component's test world (resources, signed-in user 1001, manual clock,
// the container with an event listener, a window) and a scripted double of what the search
// sources ask of the IM SDK and the user centre. Reads of the double can be held at a gate until
// the test opens it, so a test decides when a load or a page answers.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSubViewModel.h"
#include "platform/dispatch/DispatchQueue.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCOrganization.h"
#include "usercenter/sdk/UCUser.h"

// Holds the callers of wait() until open(), counting them. Its hold is a support::Gate's: no
// time of its own, opened for good once the test has failed or ended.
class TestGate {
 public:
  void close() { gate_.close(); }
  void open() { gate_.open(); }
  // The count goes up before blocking and down after release, with mutex_ let go in between.
  // Holding it across gate_.wait() would block waiting() for as long as the gate is shut.
  void wait() {
    {
      std::lock_guard lock(mutex_);
      ++waiting_;
    }
    gate_.wait();
    std::lock_guard lock(mutex_);
    --waiting_;
  }
  // Lets a test see that a background call has reached the gate before it changes data or opens
  // it. A caller already released may still be counted for a moment, until it retakes mutex_.
  int waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
  }

 private:
  std::mutex mutex_;
  int waiting_ = 0;
  const support::Gate gate_{true};
};

// One organisation search the double answered.
struct OrgSearch {
  bool isVirtual = false;
  std::uint64_t orgId = 0;
  std::string key;
  std::int64_t size = 0;
  std::int64_t page = 0;
  // Stays false for virtual organisation searches, which carry no organisation object to read it
  // from; sortKeys is empty for them too.
  bool increment = false;
  std::vector<std::string> sortKeys;
};

// Gated calls wait before they lock `mutex`, never while holding it, so a held load leaves the
// ungated reads and the test itself free to use the fake. A new gated call must keep that order.
class FakeSearchSDK : public CommonSearchSDK {
 public:
  // Not gated, so a test that needs this read delayed has to block the calling queue itself. The
  // list is returned by value, but its conversations are shared pointers, so later changes to one
  // show through.
  Conversations getAllConversations() override {
    std::lock_guard lock(mutex);
    ++conversationReads;
    return conversations;
  }
  void addObserver(const std::shared_ptr<IMSObserver>& observer) override {
    std::lock_guard lock(mutex);
    observers.push_back(observer);
  }
  void removeObserver(const IMSObserver* observer) override {
    std::lock_guard lock(mutex);
    // Expired entries go as well as the named one: an observer that unregisters from its
    // destructor can no longer be locked, so comparing pointers alone would not find it.
    std::erase_if(observers, [&](const auto& w) { return w.expired() || w.lock().get() == observer; });
  }
  std::optional<std::vector<IMSFriend>> getFriendList(plat::Error* error) override {
    loads.wait();
    std::lock_guard lock(mutex);
    // Counted after the gate and before the failure switches, so a read still held is not in the
    // count while one that throws or fails is.
    ++friendReads;
    // Throwing wins over friendsFail when both are set.
    if (friendsThrow) throw std::runtime_error("friend store gone");
    if (friendsFail) {
      if (error) *error = plat::Error::withDescription("test", 1, "no friends");
      return std::nullopt;
    }
    return friends;
  }
  std::optional<std::vector<IMSGroup>> getGroupList(plat::Error* error) override {
    loads.wait();
    std::lock_guard lock(mutex);
    ++groupReads;
    if (groupsFail) {
      if (error) *error = plat::Error::withDescription("test", 1, "no groups");
      return std::nullopt;
    }
    return groups;
  }
  // An unknown uid gives nullptr and leaves the error untouched, which is how person(uid, nullptr)
  // makes a contact without a user record.
  std::shared_ptr<UCUser> userInfoSync(std::uint64_t uid, plat::Error*) override {
    std::lock_guard lock(mutex);
    const auto found = users.find(uid);
    return found == users.end() ? nullptr : found->second;
  }
  std::optional<IMSOfficialAccount> officialAccount(const IMSConversation& conversation) override {
    std::lock_guard lock(mutex);
    const auto found = accounts.find(conversation.conversationID());
    if (found == accounts.end()) return std::nullopt;
    return found->second;
  }
  std::shared_ptr<IMSAgentUser> agentUser(const IMSConversation& conversation) override {
    std::lock_guard lock(mutex);
    const auto found = agents.find(conversation.conversationID());
    return found == agents.end() ? nullptr : found->second;
  }
  std::optional<std::vector<IMSOfficialAccount>> getSubscribeList(plat::Error* error) override {
    loads.wait();
    std::lock_guard lock(mutex);
    ++subscribeListReads;
    if (subscribeListFails) {
      if (error) *error = plat::Error::withDescription("IMSDK/PSP_INIT", 1, "not loaded");
      return std::nullopt;
    }
    return subscribed;
  }
  std::optional<IMSOfficialAccount> getSubscribedOfficialAccount(std::uint64_t pspId,
                                                                 plat::Error* error) override {
    std::lock_guard lock(mutex);
    // Looks through the same list that getSubscribeList returns, but ignores subscribeListFails
    // and adds nothing to subscribeListReads. A lookup can therefore succeed while the list load
    // fails.
    for (const auto& a : subscribed)
      if (a.pspId == pspId) return a;
    if (error) *error = plat::Error::withDescription("IMP/SERVICE_NO_PSP", 1, "no account");
    return std::nullopt;
  }
  // Pages of `serverAccounts` for the keyword; `failServerStarts` fail.
  std::optional<std::vector<IMSOfficialAccount>> searchPublicAccounts(const std::string& keyword,
                                                                      std::uint32_t start, std::uint32_t size,
                                                                      bool* isMore,
                                                                      plat::Error* error) override {
    pages.wait();
    std::lock_guard lock(mutex);
    // Logged before the failure check, so failed requests appear too. The keyword is recorded but
    // does not filter serverAccounts.
    serverSearches.push_back({keyword, start});
    if (failServerStarts.count(start)) {
      if (error) *error = plat::Error::withDescription("test", 3, "server search failed");
      return std::nullopt;
    }
    std::vector<IMSOfficialAccount> page;
    // `start` is an index into serverAccounts, not a page number. With 5 accounts and size 2,
    // start 2 gives accounts 2 and 3, and start 4 gives the last one; a start past the end gives
    // an empty page.
    for (std::size_t i = start; i < serverAccounts.size() && page.size() < size; ++i)
      page.push_back(serverAccounts[i]);
    // A full page claims there is more even when it ends the list: 4 accounts read by 2 say more
    // at start 2, and the request at start 4 then returns nothing and says no more.
    if (isMore) *isMore = page.size() >= size;
    return page;
  }
  void subscribeOfficialAccount(std::uint64_t pspId,
                                std::function<void(const std::optional<IMSOfficialAccount>&)> success,
                                std::function<void(const plat::Error&)>) override {
    std::lock_guard lock(mutex);
    subscribeRequests.push_back(pspId);
    // Success is reported at once on the calling thread, with no account in it. `subscribed` is
    // not changed, so a test that expects the account there has to add it.
    if (success) success(std::nullopt);
  }
  static IMSOfficialAccount account(std::uint64_t pspId, const std::string& name,
                                    const std::string& spell = "", const std::string& initials = "") {
    IMSOfficialAccount a;
    a.pspId = pspId;
    a.name = name;
    a.spell = spell;
    a.spellIndex = initials;
    a.converId = "psp" + std::to_string(pspId);
    return a;
  }

  std::shared_ptr<UCOrganization> currentOrganization(plat::Error*) override {
    // Has a gate of its own, so the organisation lookup can be held while user pages flow, or the
    // other way round.
    organizationLookups.wait();
    std::lock_guard lock(mutex);
    ++organizationReads;
    return ownOrganization;
  }
  std::optional<Users> searchOrganizationUsers(UCOrganization& organization, const std::string& key,
                                               std::int64_t size, std::uint64_t page,
                                               plat::Error* error) override {
    // Settings and sort keys are copied before answer() waits at the gate, so the log shows the
    // organisation as it was at the call, even if it changes while the page is held.
    OrgSearch search{false,
                     organization.orgId,
                     key,
                     size,
                     static_cast<std::int64_t>(page),
                     organization.enableIncrementUpdate,
                     {}};
    for (const auto& d : organization.userSortDescriptors)
      search.sortKeys.push_back(d.key);
    return answer(search, error);
  }
  std::optional<Users> searchVirtualOrganizationUsers(std::uint64_t orgId, const std::string& key,
                                                      std::int64_t size, std::int64_t page,
                                                      plat::Error* error) override {
    return answer({true, orgId, key, size, page, false, {}}, error);
  }

  // `count` users 5000.. for a page; `failPages` fail.
  std::optional<Users> answer(const OrgSearch& search, plat::Error* error) {
    pages.wait();
    std::lock_guard lock(mutex);
    // Both kinds of organisation search end here and share one log, one failure set and one table
    // of page sizes; isVirtual tells them apart.
    orgSearches.push_back(search);
    if (failPages.count(search.page)) {
      if (error) *error = plat::Error::withDescription("test", 2, "page failed");
      return std::nullopt;
    }
    // A page missing from pageSizes is an empty success, not an error. The requested size does not
    // cap the count, so a test can return short or oversized pages.
    const std::size_t count = pageSizes.count(search.page) ? pageSizes[search.page] : 0;
    Users found;
    // The uid tells page and position: page 2, index 3 is 5000 + 200 + 3 = 5203. Uids stay
    // distinct across pages up to 100 users a page; the 101st user of page 0 would be 5100, the
    // first of page 1.
    for (std::size_t i = 0; i < count; ++i)
      found.push_back(user(5000 + static_cast<std::uint64_t>(search.page) * 100 + i, "u"));
    return found;
  }
  std::vector<OrgSearch> searches() {
    std::lock_guard lock(mutex);
    return orgSearches;
  }

  static std::shared_ptr<UCUser> user(std::uint64_t uid, const std::string& nick,
                                      const std::string& full = "", const std::string& initials = "",
                                      const std::string& code = "") {
    auto u = std::make_shared<UCUser>();
    u->setUid(uid);
    u->setNickName(nick);
    u->setNickNameFull(full);
    u->setNickNameShort(initials);
    // Without a code the extra info is left unset, rather than holding an empty org_user_code.
    if (!code.empty()) u->setOrgExInfo(plat::Value::dictionary({{"org_user_code", code}}));
    return u;
  }
  static IMSFriend friendOf(const std::string& uri) {
    IMSFriend f;
    f.uri = uri;
    f.convId = "f" + uri;
    return f;
  }
  static std::shared_ptr<UCOrganization> organization(std::uint64_t id) {
    auto o = std::make_shared<UCOrganization>();
    o->orgId = id;
    return o;
  }

  // Counts without pruning, so a test can check that a released source left no observer alive even
  // if its expired entry is still in the list.
  std::size_t liveObservers() {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (const auto& w : observers)
      n += !w.expired();
    return n;
  }
  // Tells every live observer, as the SDK does on the main queue.
  void tell(const IMSConversationObserver::Message& message) {
    // Strong references are collected under the lock and called after it is released. A handler
    // may then read the fake or remove an observer without deadlocking, and no observer dies
    // during the round; one removed midway is still told.
    std::vector<std::shared_ptr<IMSObserver>> live;
    {
      std::lock_guard lock(mutex);
      for (const auto& w : observers)
        if (auto o = w.lock()) live.push_back(o);
    }
    for (const auto& o : live)
      o->onMessageReceived(message);
  }

  // Holds the friend, group and subscribed-account list loads.
  TestGate loads;
  // Holds organisation user pages and server account pages alike.
  TestGate pages;
  TestGate organizationLookups;
  // Guards the data below. A test that changes or reads it while background queues are running
  // must take this lock too; it is not recursive, so the fake's own locking methods cannot be
  // called under it.
  std::mutex mutex;
  Conversations conversations;
  std::vector<IMSFriend> friends;
  std::vector<IMSGroup> groups;
  std::map<std::uint64_t, std::shared_ptr<UCUser>> users;
  std::map<std::string, IMSOfficialAccount> accounts;
  std::map<std::string, std::shared_ptr<IMSAgentUser>> agents;
  std::shared_ptr<UCOrganization> ownOrganization;
  std::map<std::int64_t, std::size_t> pageSizes;
  std::set<std::int64_t> failPages;
  std::vector<OrgSearch> orgSearches;
  std::vector<IMSOfficialAccount> subscribed;
  std::vector<IMSOfficialAccount> serverAccounts;
  // Keyed by start index, unlike failPages, which is keyed by page number.
  std::set<std::uint32_t> failServerStarts;
  std::vector<std::pair<std::string, std::uint32_t>> serverSearches;
  std::vector<std::uint64_t> subscribeRequests;
  bool subscribeListFails = false;
  int subscribeListReads = 0;
  std::atomic<int> organizationReads{0};
  // Weak, so being registered here does not keep a source alive and hide a missing release.
  std::vector<std::weak_ptr<IMSObserver>> observers;
  bool friendsThrow = false;
  bool friendsFail = false;
  bool groupsFail = false;
  int friendReads = 0;
  int groupReads = 0;
  int conversationReads = 0;
};

class SearchTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    CommonSearchSDK::setShared(fake);
  }
  void TearDown() override {
    // Gates open before the base teardown, so that work still held on a background queue can run
    // on instead of blocking it.
    fake->loads.open();
    fake->pages.open();
    fake->organizationLookups.open();
    CommonSearchSDK::setShared(nullptr);
    ComponentTest::TearDown();
  }

  // Lets the main queue run until the condition holds (the background queues run on their own).
  static bool until(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::MainQueue, done);
  }
  // Waits until the queue has run what it holds now.
  static void drain(const plat::DispatchQueuePtr& queue) {
    // Shared with the block rather than a local: if the wait fails and this function returns, the
    // block may still run later and needs somewhere valid to write.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // On a serial queue this marker runs after everything queued before it; work added later is
    // not waited for. The main queue keeps running meanwhile.
    queue->async([done] { *done = true; });
    ASSERT_TRUE(until([done] { return done->load(); }));
  }
  // The search waits for the source's queues and the main queue.
  void finish(CommonSearchSubViewModel& source) {
    // The data queue goes first, so that search work it hands on is already queued when the search
    // queue's marker is added.
    drain(source.dataRequestQueue());
    drain(source.searchQueue());
    ASSERT_TRUE(until([&] { return !source.isLoading(); }));
  }

  // A system notice of a type with its JSON body (from a server sender unless `sender` is given).
  static std::shared_ptr<IMSSystemMessage> notice(std::int64_t type, const std::string& json,
                                                  std::shared_ptr<IMSURI> sender = nullptr) {
    auto m = std::make_shared<IMSSystemMessage>();
    m->sender = sender ? sender : uri("281474976720001", IMSURITypeSystem);
    m->content = json;
    m->ext = plat::Value::dictionary({{"notifyType", static_cast<long long>(type)}});
    return m;
  }
  static std::shared_ptr<IMSURI> uri(const std::string& id, std::int64_t type) {
    auto u = std::make_shared<IMSURI>(id);
    u->setUriType(type);
    return u;
  }
  std::shared_ptr<IMSConversation> conversation(const std::string& id, std::int64_t uriType,
                                                const std::string& contact, std::int64_t groupType = 0) {
    auto c = std::make_shared<IMSConversation>(id);
    c->setEntityGroupType(groupType);
    // An empty contact leaves the contact URI unset, as the group conversations here have it.
    if (!contact.empty()) c->setContactURI(uri(contact, uriType));
    // Appended without the fake's mutex, so this and the builders on top of it belong to setup,
    // before a background queue reads the list.
    fake->conversations.push_back(c);
    return c;
  }
  std::shared_ptr<IMSConversation> person(std::uint64_t uid, std::shared_ptr<UCUser> user) {
    if (user) fake->users[uid] = std::move(user);
    return conversation("p" + std::to_string(uid), IMSURITypePerson, std::to_string(uid));
  }
  std::shared_ptr<IMSConversation> groupConversation(std::uint64_t gid, const std::string& name,
                                                     const std::string& full = "",
                                                     const std::string& initials = "") {
    IMSGroup g;
    g.groupId = gid;
    g.name = name;
    g.nameFullSequencer = full;
    g.nameSimpleSequencer = initials;
    // The group record and its conversation share this id, so gid 7 gives "g7" on both sides; code
    // that pairs them by conversation id depends on it.
    g.convId = "g" + std::to_string(gid);
    fake->groups.push_back(g);
    auto c = conversation(g.convId, 0, "", 1);
    c->setGroupId(gid);
    return c;
  }

  plat::DispatchQueuePtr dataQueue = plat::DispatchQueue::serial("CommonSearchViewModelDataRequest");
  plat::DispatchQueuePtr searchQueue = plat::DispatchQueue::serial("CommonSearchViewModelSearch");
  // The test framework builds a new fixture for each test, so lists, counters and gates start
  // fresh.
  std::shared_ptr<FakeSearchSDK> fake = std::make_shared<FakeSearchSDK>();
};

// Records what observers of a source hear, in order: "isLoading 1", "searchResults 2", ...
class SourceJournal {
 public:
  explicit SourceJournal(const std::shared_ptr<CommonSearchSubViewModel>& source) {
    for (const char* key :
         {CommonSearchSubViewModel::kIsLoadingKey, CommonSearchSubViewModel::kSearchResultsKey})
      source->addObserver(owner_, key, plat::kObserveNew, [this, key](const plat::KeyValueChange& change) {
        const plat::Value& v = change.newValue;
        // A null value is written as "nil", which keeps a cleared result apart from a zero.
        entries.push_back(std::string(key) + " " + (v.isNull() ? "nil" : std::to_string(v.longLongValue())));
      });
  }
  std::vector<std::string> entries;

 private:
  // Identifies the journal's registrations. The callbacks also capture `this`, so the journal must
  // stay alive and in place while the source can still notify.
  std::shared_ptr<int> owner_ = std::make_shared<int>(0);
};
