/*
 * Lets a test script the answers of the recent list's SDK and then read, through the real page,
 * what the list did with them. A test fills the fake with the conversation builders, calls open(),
 * drives rows by swipe, tap or clock, and compares row ids, badges and the fake's journal. The
 * fake is installed as the shared RecentSDK in SetUp, so the page reaches the same object that the
 * test holds as `recent`. Conversations have to be added before open(), or handed to the page by
 * the test, because adding one notifies nobody.
 */
#pragma once
// The recent list's tests: the IM component's test world (resources, signed-in user 1001, manual
// clock, the container with an event listener, a window), a scripted double of what the list
// asks of the IM SDK, texts that show their placeholders, and the real page installed in the
// component's screen slot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "components/main/KQPBadgeStatus.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/ui/LoopbackUserCentre.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/recent/RecentCell.h"
#include "im/ui/recent/RecentSDK.h"
#include "im/ui/recent/RecentScreens.h"
#include "im/ui/recent/RecentViewController.h"
#include "im/ui/recent/SoundMgr.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/app/Application.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/media/SystemSound.h"
#include "platform/notify/Reachability.h"

// One plain mutex guards the lists, maps and journal, and it can't be taken twice by the same
// thread. So a method that needs note(), failing() or another locking method calls it before
// taking the lock itself, and callbacks run after the lock is released.
class FakeRecentSDK : public RecentSDK {
 public:
  Conversations getAllConversations() override {
    std::lock_guard lock(mutex);
    return all;
  }
  std::shared_ptr<IMSConversation> getConversation(const std::string& id) override {
    std::lock_guard lock(mutex);
    for (const auto& c : all)
      if (c->conversationID() == id) return c;
    return nullptr;
  }
  std::int64_t imstatus() override { return status; }
  void addObserver(const std::shared_ptr<IMSObserver>& observer) override {
    std::lock_guard lock(mutex);
    observers.push_back(observer);
  }
  void removeObserver(const IMSObserver* observer) override {
    std::lock_guard lock(mutex);
    // An observer that is already destroyed locks to null and so doesn't match its own old
    // address. Its entry stays in the vector, where observerCount() and tell() pass over it.
    std::erase_if(observers, [&](const auto& w) { return w.lock().get() == observer; });
  }
  // The call is recorded even when it is refused. The words differ: fail("save", "p1") makes this
  // return false, while the journal reads "config p1".
  bool updateConversationConfig(const std::shared_ptr<IMSConversation>& c) override {
    note("config " + c->conversationID());
    return !failing("save", c->conversationID());
  }
  // Steps fail here under the name "remove". Success leaves the conversation in `all`, so
  // getConversation() still finds it afterwards; a test checks the page's own list and the
  // journal. In the journal "global" means any thread but the main one.
  bool removeConversation(const std::string& id) override {
    note("remove " + id + " on " + (plat::isMainThread() ? "main" : "global"));
    return !failing("remove", id);
  }
  bool setAllMessagesRead(const std::shared_ptr<IMSConversation>& c) override {
    note("read " + c->conversationID());
    return !failing("read", c->conversationID());
  }
  bool deleteAllMessages(const std::shared_ptr<IMSConversation>& c) override {
    note("delete " + c->conversationID());
    return !failing("delete", c->conversationID());
  }
  std::shared_ptr<IMSMessage> getLatestMessage(const std::shared_ptr<IMSConversation>& c) override {
    return c->latestMessage();
  }
  // Finds the first conversation with group type 0 whose contact URI equals `uid`. One made by
  // groupChat() has type 1 and is passed over.
  std::shared_ptr<IMSConversation> getConversationByEntity(const std::string& uid) override {
    std::lock_guard lock(mutex);
    for (const auto& c : all)
      if (c->entityGroupType() == 0 && c->contactURI() && c->contactURI()->uriString() == uid) return c;
    return nullptr;
  }
  // Answers before returning, on the caller's thread. The lookup has released the mutex by then,
  // so the answer may call the fake again.
  void findConversationByEntity(const std::string& uid, ConversationAnswer answer) override {
    const auto found = getConversationByEntity(uid);
    answer(found,
           found ? plat::Error() : plat::Error::withDescription("IMSDK", -1, "IMSDK/NET_REQUEST_FAIL"));
  }
  std::uint64_t currentUserOrgId() override { return myOrgId; }
  void orgPolicies(std::function<void(const std::vector<IMSOrgPolicy>&)> success,
                   std::function<void(const plat::Error&)> failure) override {
    note("policies");
    // The answer is fixed when the call is made: changing `policies` afterwards doesn't alter a
    // block that is already queued. An empty optional selects the failure callback, an empty
    // vector is a success with no policies.
    const auto answer = policies;
    plat::DispatchQueue::main()->async([=] {
      if (answer)
        success(*answer);
      else
        failure(plat::Error::withDescription("IMSDK", 1, "policies failed"));
    });
  }
  void addFriend(const IMSFriendRequest& request, std::function<void()> success,
                 std::function<void(const plat::Error&)> failure) override {
    note("add friend " + request.requestUri + " note '" + request.note + "'");
    // Copied for the same reason as the policies: the outcome belongs to the moment of the call,
    // though it arrives later on the main queue.
    const bool ok = addFriendSucceeds;
    plat::DispatchQueue::main()->async([=] {
      if (ok)
        success();
      else
        failure(plat::Error::withDescription("IMSDK", 2, "add failed"));
    });
  }
  // Makes `step` ("read", "delete", "save") fail for the conversation.
  void fail(const std::string& step, const std::string& id) {
    std::lock_guard lock(mutex);
    failures.insert(step + " " + id);
  }
  bool failing(const std::string& step, const std::string& id) {
    std::lock_guard lock(mutex);
    return failures.count(step + " " + id) > 0;
  }
  // An empty set says there are no groups, while nullopt says there is no answer. The error
  // argument is not filled in either case.
  std::optional<std::set<std::string>> groupConversationIds(plat::Error*) override {
    note("groups on " + plat::DispatchQueue::currentLabel());
    std::lock_guard lock(mutex);
    return groupIds;
  }
  std::optional<std::set<std::string>> accountConversationIds(plat::Error*) override {
    std::lock_guard lock(mutex);
    return accountIds;
  }
  std::optional<RecentGroup> group(const IMSConversation& c) override {
    std::lock_guard lock(mutex);
    const auto found = groups.find(c.conversationID());
    if (found == groups.end()) return std::nullopt;
    return found->second;
  }
  // Builds the object from the entry that group() reads, so both give the same name. A
  // conversation without an entry in `groups` yields null.
  std::shared_ptr<IMSGroupObject> groupObject(const IMSConversation& c) override {
    std::lock_guard lock(mutex);
    const auto found = groups.find(c.conversationID());
    if (found == groups.end()) return nullptr;
    IMSGroup group;
    group.groupId = c.groupId();
    group.name = found->second.name;
    group.convId = c.conversationID();
    return IMSGroupObject::create(group, kMe, nullptr, nullptr);
  }
  std::optional<IMSOfficialAccount> officialAccount(const IMSConversation& c) override {
    std::lock_guard lock(mutex);
    const auto found = accounts.find(c.conversationID());
    if (found == accounts.end()) return std::nullopt;
    return found->second;
  }
  void officialAccountOperation(AccountOperation operation, std::uint64_t pspId,
                                std::function<void()> success,
                                std::function<void(const plat::Error&)> failure) override {
    // The operation is written as its enum number: value 1 on account 7 is recorded as "account 1
    // 7".
    note("account " + std::to_string(static_cast<int>(operation)) + " " + std::to_string(pspId));
    const auto error = accountError;
    plat::DispatchQueue::main()->async([=] {
      if (error)
        failure(*error);
      else
        success();
    });
  }
  // Answered at once unless `holdUsers`; held answers go out with releaseUsers().
  void userInfo(std::uint64_t uid, std::function<void(const std::optional<RecentUser>&)> complete) override {
    // The user is looked up when asked, not when answered. A held answer therefore keeps the old
    // value even if `users` changes before releaseUsers().
    std::optional<RecentUser> user;
    {
      std::lock_guard lock(mutex);
      // The count check matters because operator[] would insert a default user for an unknown uid,
      // and later lookups would then find it.
      if (users.count(uid)) user = users[uid];
      if (holdUsers) {
        held.push_back([complete, user] { complete(user); });
        return;
      }
    }
    complete(user);
  }
  std::optional<RecentUser> userInfoSync(std::uint64_t uid) override {
    note(std::string("sync user on ") + (plat::isMainThread() ? "main" : "worker"));
    std::lock_guard lock(mutex);
    if (!users.count(uid)) return std::nullopt;
    return users[uid];
  }
  // Sends the first `count` held answers (all by default).
  void releaseUsers(std::size_t count = ~std::size_t{0}) {
    // Answers are taken out under the lock and run after it. One that asks for another user while
    // `holdUsers` is still set is queued for a later release, not run in this round.
    std::vector<std::function<void()>> answers;
    {
      std::lock_guard lock(mutex);
      // The default count is the largest size_t, so the minimum is the whole queue. With three
      // answers held and a count of 2, the two oldest go out and one stays.
      const auto n = std::min(count, held.size());
      answers.assign(held.begin(), held.begin() + static_cast<long>(n));
      held.erase(held.begin(), held.begin() + static_cast<long>(n));
    }
    for (auto& answer : answers)
      answer();
  }

  void note(const std::string& what) {
    std::lock_guard lock(mutex);
    journal.push_back(what);
  }
  // Returns a copy, so a test can compare it while other threads still add entries.
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex);
    return journal;
  }
  void add(const std::shared_ptr<IMSConversation>& c) {
    std::lock_guard lock(mutex);
    all.push_back(c);
  }
  std::size_t observerCount() {
    std::lock_guard lock(mutex);
    std::size_t n = 0;
    for (const auto& w : observers)
      n += !w.expired();
    return n;
  }
  // Tells every live observer, as the SDK does on the main queue.
  template <class F>
  void tell(F&& f) {
    // The strong references keep each observer alive for the whole round, and the lock is gone
    // before the first call. An observer can thus remove itself while being told, as happens on a
    // forced sign-out.
    std::vector<std::shared_ptr<IMSObserver>> live;
    {
      std::lock_guard lock(mutex);
      for (const auto& w : observers)
        if (auto o = w.lock()) live.push_back(o);
    }
    for (const auto& o : live)
      f(*o);
  }

  std::mutex mutex;
  Conversations all;
  std::vector<std::weak_ptr<IMSObserver>> observers;
  // Atomic because imstatus() reads it without the mutex.
  std::atomic<std::int64_t> status{1};
  std::optional<std::set<std::string>> groupIds = std::set<std::string>{};
  std::optional<std::set<std::string>> accountIds = std::set<std::string>{};
  std::map<std::string, RecentGroup> groups;
  std::map<std::string, IMSOfficialAccount> accounts;
  // While this is empty, account operations succeed.
  std::optional<plat::Error> accountError;
  std::map<std::uint64_t, RecentUser> users;
  bool holdUsers = false;
  std::vector<std::function<void()>> held;
  std::vector<std::string> journal;
  std::set<std::string> failures;
  std::uint64_t myOrgId = 0;
  std::optional<std::vector<IMSOrgPolicy>> policies = std::vector<IMSOrgPolicy>{};
  bool addFriendSucceeds = true;
};

class RecentTest : public ComponentTest {
 protected:
  // The base goes first because the steps below use its resource folder. The fake, the network
  // state and the sound state are replaced before a test can open the page, so nothing carries
  // over from the test before.
  void SetUp() override {
    ComponentTest::SetUp();
    imtest::keepUserCentreOnLoopback();
    RecentSDK::setShared(recent);
    // The app delegate starts watching the network at launch.
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    SoundMgr::reset();
    plat::SystemSound::reset();
    installRecentScreens();
    // Texts that show where their placeholders go.
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << R"txt("RecentViewController_chat" = "Chats(%@)";
"RecentListView_lb_Title_Normal" = "Chats";
"RecentListView_lb_Title_More" = "Chats(99+)";
"ChatInputDraft" = "[Draft]";
"MessageViewController_Recall_Message_ME" = "You recalled a message";
"MessageViewController_Recall_Message_OTHERS" = "%@ recalled a message";
"RecentViewController_ShakeWindowText_Me" = "You shook %@";
"RecentViewController_ShakeWindowText_Other" = "Shake";
"RecentConversationDecorator_enter_into" = "Open";
"RecentCell_btn_Title_PutTop" = "Pin";
"RecentCell_btn_Title_UnPutTop" = "Unpin";
"RecentCell_btn_Title_Delete" = "Delete";
)txt";
    // The temporary stream above closes at the end of its statement, so the appended texts are on
    // disk by the time this runs.
    resetResources();
  }
  // Lets go of the page while the fake is still installed, so that anything the page does on its
  // way out still finds it. The base comes down last, the reverse of SetUp.
  void TearDown() override {
    page.reset();
    RecentSDK::setShared(nullptr);
    plat::Reachability::resetShared();
    SoundMgr::reset();
    ComponentTest::TearDown();
  }

  static std::shared_ptr<IMSURI> uri(const std::string& id, std::int64_t type) {
    auto u = std::make_shared<IMSURI>(id);
    u->setUriType(type);
    return u;
  }
  static std::shared_ptr<IMSTextMessage> text(const std::string& conversation, std::uint64_t sender,
                                              std::uint32_t seconds, const std::string& body = "hello") {
    auto m = std::make_shared<IMSTextMessage>();
    m->conversationId = conversation;
    m->sender = uri(std::to_string(sender), 1);
    // Seconds sit in the upper 32 bits of the message time, so 100 becomes 100 × 2^32 =
    // 429496729600. The widening must come before the shift, since shifting a 32-bit value by 32
    // is undefined.
    m->time = static_cast<std::uint64_t>(seconds) << 32;
    m->text = body;
    m->content = body;
    return m;
  }
  // A person conversation "p<uid>" with its latest message at `seconds`.
  std::shared_ptr<IMSConversation> person(std::uint64_t uid, std::uint32_t seconds = 0,
                                          std::uint16_t unread = 0) {
    auto c = std::make_shared<IMSConversation>("p" + std::to_string(uid));
    c->setContactURI(uri(std::to_string(uid), 1));
    // Zero seconds means no latest message at all, not a message at time zero.
    if (seconds) c->setLatestMessage(text(c->conversationID(), uid, seconds));
    c->setUnreadMessageAmount(unread);
    recent->add(c);
    return c;
  }
  // Fills no entry in `groups`, so group() and groupObject() answer nothing until the test adds
  // one under "g<gid>".
  std::shared_ptr<IMSConversation> groupChat(std::uint64_t gid, std::uint32_t seconds = 0) {
    auto c = std::make_shared<IMSConversation>("g" + std::to_string(gid));
    c->setEntityGroupType(1);
    c->setGroupId(gid);
    if (seconds) c->setLatestMessage(text(c->conversationID(), 7, seconds));
    recent->add(c);
    return c;
  }
  std::shared_ptr<IMSConversation> account(std::uint64_t pspId, std::int64_t type = 0, bool visible = false) {
    auto c = std::make_shared<IMSConversation>("a" + std::to_string(pspId));
    c->setContactURI(uri(std::to_string(pspId), 5));
    IMSOfficialAccount a;
    a.pspId = pspId;
    a.name = "Account " + std::to_string(pspId);
    a.type = type;
    a.isVisible = visible;
    a.converId = c->conversationID();
    // Keyed by conversation id, not by pspId, because officialAccount() looks it up that way. The
    // conversation gets no latest message.
    recent->accounts[c->conversationID()] = a;
    recent->add(c);
    return c;
  }
  // A larger value ranks higher: with p3 pinned at 1000 and p4 at 2000, p4 comes first.
  static void pin(const std::shared_ptr<IMSConversation>& c, double at) {
    c->setExt(plat::Value::dictionary({{"stickTime", at}}));
  }

  // Opens the page as the tab shell does: through the component's page "chat_list".
  void open() {
    const auto wrapper = manager()->getPage(KQPPageUri::pageURIWithURL("cmp://zad.av.uvariz.ed/chat_list"));
    // A failed ASSERT leaves only open(), not the calling test, which then goes on with `page`
    // unset.
    ASSERT_TRUE(wrapper);
    page = std::dynamic_pointer_cast<RecentViewController>(wrapper->getController());
    ASSERT_TRUE(page) << "the slot still makes a placeholder";
    navigation = ui->showInNavigation(page);
    ui->settle();
  }
  // The conversation ids in the order the rows show them.
  std::vector<std::string> rows() {
    std::vector<std::string> ids;
    const auto table = page->tableView();
    const long section = page->entrySection();
    ui->settle();
    for (long r = 0; r < table->numberOfRows(section); ++r) {
      auto cell = std::dynamic_pointer_cast<RecentCell>(table->cellForRow({section, r}));
      // A row without a cell or conversation still adds "?", so each id keeps the index of its
      // row.
      ids.push_back(cell && cell->conversation ? cell->conversation->conversationID() : "?");
    }
    return ids;
  }
  // The visible cell of the entry at `row`.
  std::shared_ptr<RecentCell> cell(long row) {
    ui->settle();
    const plat::IndexPath path{page->entrySection(), row};
    // A row out of sight has no cell yet. Scrolling without animation and settling lets the table
    // make it, and then the cell is asked for again.
    if (!page->tableView()->cellForRow(path)) {
      page->tableView()->scrollToRow(path, plat::TableView::ScrollPosition::Middle, false);
      ui->settle();
    }
    return std::dynamic_pointer_cast<RecentCell>(page->tableView()->cellForRow({page->entrySection(), row}));
  }
  std::vector<std::string> swipeTitles(long row) {
    std::vector<std::string> titles;
    for (const auto& action : page->tableView()->swipeActions({page->entrySection(), row}))
      titles.push_back(action.title);
    return titles;
  }
  // `button` is an index into what swipeTitles() returns: on a person's row 0 pins or unpins and 1
  // deletes. A delete is stored on another queue, so the test has to drain that queue before it
  // looks at the rows.
  void swipe(long row, std::size_t button) {
    page->tableView()->performSwipeAction({page->entrySection(), row}, button);
    ui->settle();
  }
  // The last badge event the tab shell heard: {visible, message, type, page name}.
  std::optional<std::tuple<bool, std::string, unsigned, std::string>> lastBadge() {
    // Nullopt means either that no badge event came or that its parameter held no badge status.
    const auto events = EventListener::received("handler_badget_change_event");
    if (events.empty()) return std::nullopt;
    const auto& param = events.back().param;
    const auto status = param["key_handler_badget_change_event_param"].as<KQPBadgeStatus>();
    if (!status) return std::nullopt;
    return std::tuple{status->visible(), status->message(), status->type(),
                      param["key_handler_badget_change_event_param_page_name"].stringValue()};
  }
  void post(std::uint32_t code, const plat::Value& exData) {
    auto n = UiNotification::initWithCode(code, 200);
    n->setExData(exData);
    n->postNotification();
  }
  // Lets a queue run what it holds (bounded).
  void drain(const plat::DispatchQueuePtr& queue) {
    std::atomic<bool> done = false;
    queue->async([&] { done = true; });
    // The main thread is pumped, not blocked, while waiting, so work handed back to the main queue
    // can run meanwhile.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done.load(); }));
  }

  // GoogleTest builds a new fixture for each test, so every test starts with an empty fake.
  std::shared_ptr<FakeRecentSDK> recent = std::make_shared<FakeRecentSDK>();
  // Turns the alerts on and puts the new-message sound into the text bundle.
  void enableAlerts(bool sound = true, bool vibrate = true) {
    const auto defaults = plat::UserDefaults::standard();
    EXPECT_TRUE(defaults->setObject(sound, SoundMgr::kSoundRemindKey));
    EXPECT_TRUE(defaults->setObject(vibrate, SoundMgr::kVibrateRemindKey));
    // Four bytes make the file exist but hold no sound; tests read played() to learn what was
    // asked for.
    std::ofstream(IMBundleManager::instance().getIMBundle() + "/" + SoundMgr::kNewMessageSound) << "RIFF";
  }
  // What was played: "sound" for a file, "vibrate" for the vibration.
  static std::vector<std::string> played() {
    std::vector<std::string> what;
    // Keeps the order of playing. Any id other than the vibration counts as "sound", whichever
    // file it came from.
    for (const auto id : plat::SystemSound::played())
      what.push_back(id == plat::SystemSound::kVibrate ? "vibrate" : "sound");
    return what;
  }
  // Moves the manual clock without real waiting, then settles so that work now due can run.
  // Fractions such as 0.5 are accepted.
  void advance(double seconds) {
    time.advance(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)));
    ui->settle();
  }

  // Null until open() succeeds. rows(), cell() and the swipe helpers use it unchecked, so open()
  // has to come first.
  std::shared_ptr<RecentViewController> page;
};
