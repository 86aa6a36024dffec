/*
 * Feeds messages, inbox batches and coded notifications to an open recent-conversations page, then
 * checks which conversations it lists, in what order, and what it sounds, logs, stores or
 * presents. Messages go to the registered observers through `recent->tell`, while list changes
 * arrive as notifications such as 2100, 2653 or "2104". Much of the resulting work is queued, so
 * `ui->settle()` or a queue drain has to come between the trigger and the check. Where a check
 * stands before the settle on purpose, it proves that the change is deferred.
 */
#include "im/ui/recent/RecentConversationDecorator.h"

#include "foundation/ZXULog.h"
#include "im/ui/recent/RecentTestSupport.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "support/LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

// The default properties are started in SetUp, so a test only has to add its conversations and
// call `open()`. Conversations added after `open()` are known to the service but not yet listed,
// which several tests rely on.
class RecentConversationDecoratorTest : public RecentTest {
 protected:
  void SetUp() override {
    RecentTest::SetUp();
    start();
  }
  // Settles after the callback, so a caller can check the list on the very next line.
  void receive(const IMSConversationObserver::Message& m) {
    recent->tell([&](IMSObserver& o) { o.onMessageReceived(m); });
    ui->settle();
  }
  // Gives the running total, not the events since the last call, so tests keep an earlier count
  // and compare against it. Settling first brings in an event that is still queued.
  std::size_t badgeEvents() {
    ui->settle();
    return EventListener::received("handler_badget_change_event").size();
  }
  // The seconds sit in the upper 32 bits of `time`: 500 becomes 500 << 32 = 2147483648000. The
  // cast to 64 bits must come before the shift, because shifting a 32-bit value by 32 is
  // undefined.
  std::shared_ptr<IMSCustomMessage> custom(const std::string& conversation, std::uint64_t sender,
                                           const std::string& type, std::uint32_t seconds) {
    auto m = std::make_shared<IMSCustomMessage>();
    m->conversationId = conversation;
    m->sender = uri(std::to_string(sender), 1);
    m->customType = type;
    m->time = static_cast<std::uint64_t>(seconds) << 32;
    return m;
  }
  // The JSON body decides whether the notice is shown, while `notifyType` travels separately in
  // `ext`. The time is not set here, so a test must not depend on where a notice sorts.
  std::shared_ptr<IMSSystemMessage> notice(const std::string& conversation, const std::string& body,
                                           std::int64_t notifyType = 0) {
    auto m = std::make_shared<IMSSystemMessage>();
    m->conversationId = conversation;
    m->sender = uri("10000", 2);
    m->content = body;
    m->ext = plat::Value::dictionary({{"notifyType", notifyType}});
    return m;
  }
  // Keeps the order of the page, so comparing the result checks sorting as well as membership.
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const auto& c : page->recentMessages())
      out.push_back(c->conversationID());
    return out;
  }
};

TEST_F(RecentConversationDecoratorTest, OnlyContentMessagesChangeEntriesAndAlert) {
  enableAlerts();
  auto pinned = person(1, 100);
  pin(pinned, 5);
  // Kept as a pointer so that the later check can tell that the very same message object is still
  // in place.
  const auto listedMessage = pinned->latestMessage();
  open();
  const auto muted = person(3);
  muted->setIsMuteNotification(true);

  // A typing notice to a pinned conversation refreshes its pin time only.
  receive(custom("p1", 1, "TYPING", 500));
  // The pin time comes from the clock and not from the message, whose own time is 500. The
  // comparison needs a clock that stands still between the message and this line.
  EXPECT_DOUBLE_EQ((*pinned->ext())["stickTime"].doubleValue(), plat::Date::now().secondsSince1970);
  EXPECT_EQ(recent->calls(), Strings{"config p1"});
  EXPECT_EQ(pinned->latestMessage(), listedMessage);
  EXPECT_TRUE(played().empty());

  // Someone else's shake adds the conversation and alerts.
  person(2, 50);
  receive(custom("p2", 2, "SHAKE_WINDOW", 600));
  // p1 stays in front although its message is from 100 and the shake from 600, because pinned
  // conversations sort before the others.
  EXPECT_EQ(ids(), (Strings{"p1", "p2"}));
  EXPECT_EQ(played(), (Strings{"sound", "vibrate"}));

  // Muted conversations and the user's own messages are listed without an alert.
  advance(3);
  receive(text("p3", 3, 700));
  receive(text("p2", kMe, 800));
  // Below the pinned p1 the newer message wins: p2 at 800 goes before p3 at 700.
  EXPECT_EQ(ids(), (Strings{"p1", "p2", "p3"}));
  // Still the sound and the vibration of the shake; neither of the last two messages added to
  // them.
  EXPECT_EQ(played().size(), 2u);
}

TEST_F(RecentConversationDecoratorTest, HiddenNoticesOnlyBringBackUnlistedConversations) {
  enableAlerts();
  auto listed = person(1, 100);
  const auto before = listed->latestMessage();
  open();
  // Both are added after `open()`, so neither is listed yet. p2 has a message from 50 to come back
  // with, while p3 is created without one.
  auto unlisted = person(2, 50);
  auto empty = person(3);
  std::vector<std::shared_ptr<IMSConversation>> muteChanges;
  // Notifications are named by their code as text, so 2654 is observed as "2654". The conversation
  // is collected to show which notice caused it.
  plat::NotificationCenter::defaultCenter()->addObserver("2654", [&](const plat::Notification& n) {
    muteChanges.push_back(n.object.as<UiNotification>()->exConversation());
  });

  receive(notice("p1", R"({"isShow": 0})"));
  // A body without `isShow` counts as hidden, just like one with `isShow` 0.
  receive(notice("p2", R"({"other": 1})"));
  // Type 41 announces a settings change through 2654 even though the notice is hidden and p3 stays
  // off the list. The two notices before it have type 0 and announce nothing.
  receive(notice("p3", R"({"isShow": 0})", 41));
  EXPECT_EQ(ids(), (Strings{"p1", "p2"}));
  // The hidden notice did not replace the last message of a conversation that was already listed.
  EXPECT_EQ(listed->latestMessage(), before);
  EXPECT_EQ(muteChanges, (std::vector<std::shared_ptr<IMSConversation>>{empty}));
  EXPECT_TRUE(played().empty());
  // A notice that is shown is an ordinary message.
  receive(notice("p3", R"({"isShow": 1})"));
  EXPECT_EQ(ids().size(), 3u);
}

// The second argument of the batch callback tells how many calls are still to come. Messages are
// gathered while it is 1 and applied when it reaches 0.
TEST_F(RecentConversationDecoratorTest, ABatchAppliesTheNewestMessagePerConversationThenReloadsOnce) {
  open();
  person(1);
  person(2);
  LogCapture log;
  // Debug lines too, through the level file.
  auto setLevel = [](int level) {
    const std::filesystem::path file = ZXULog::logPath();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{\"log_level\": " << level << "}";
    ZXULog::parseLogLevel();
  };
  setLevel(5);
  const auto reloads = badgeEvents();
  recent->tell([&](IMSObserver& o) {
    o.onBatchMessageReceived({text("p1", 1, 10, "a"), text("p1", 1, 30, "ccc"), text("p2", 2, 5, "dddd")}, 1);
  });
  // No reload yet, as one more call was announced.
  EXPECT_EQ(badgeEvents(), reloads);
  // This text comes last but is from 20, older than the one from 30 in the first call. The choice
  // goes by message time across calls, not by arrival.
  recent->tell([&](IMSObserver& o) { o.onBatchMessageReceived({text("p1", 1, 20, "bb")}, 0); });
  EXPECT_EQ(badgeEvents(), reloads + 1);
  std::vector<std::string> handled;
  for (const auto& line : log.lines())
    if (line.message.find("message received") != std::string::npos) handled.push_back(line.message);
  // Four messages lead to two log lines, one per conversation. Length 3 identifies "ccc" as the
  // message picked for p1, since "a" and "bb" have lengths 1 and 2.
  ASSERT_EQ(handled.size(), 2u);
  EXPECT_NE(handled[0].find("conversation p1 type 1 length 3"), std::string::npos) << handled[0];
  EXPECT_NE(handled[1].find("conversation p2 type 1 length 4"), std::string::npos) << handled[1];
  // The message text itself never reaches the log.
  EXPECT_EQ(log.all().find("dddd"), std::string::npos);
  setLevel(0);
  EXPECT_EQ(ids().size(), 2u);

  // An empty last call still reloads once.
  recent->tell([&](IMSObserver& o) { o.onBatchMessageReceived({}, 0); });
  EXPECT_EQ(badgeEvents(), reloads + 2);
}

// A message the list does not show, newer than one it does, does not hide the conversation.
TEST_F(RecentConversationDecoratorTest, AHiddenMessageAfterAShownOneInABatchKeepsTheConversationListed) {
  open();
  person(1);
  auto receipt = text("p1", 1, 40);
  // The type alone keeps this message off the list; a plain `text()` lists its conversation in the
  // other tests.
  receipt->messageType = 8;
  // Taking simply the newest message would pick the receipt from 40 and lose p1, so the text from
  // 30 has to count.
  recent->tell([&](IMSObserver& o) { o.onBatchMessageReceived({text("p1", 1, 30, "seat"), receipt}, 0); });
  EXPECT_EQ(ids(), (std::vector<std::string>{"p1"}));
  // Alone it lists nothing.
  person(2);
  auto alone = text("p2", 2, 50);
  alone->messageType = 8;
  recent->tell([&](IMSObserver& o) { o.onBatchMessageReceived({alone}, 0); });
  EXPECT_EQ(ids(), (std::vector<std::string>{"p1"}));
}

TEST_F(RecentConversationDecoratorTest, TheInboxFilterHoldsBackUnknownGroupsAndAccountsAndKeepsEarlierOnes) {
  open();
  groupChat(1);
  groupChat(2);
  account(7);
  person(4);
  // g1 is the one known group, so g2 is held back. With no account set loaded at all, a7 is held
  // back too, whereas p4 is a person and passes.
  recent->groupIds = std::set<std::string>{"g1"};
  recent->accountIds.reset();  // not loaded yet
  const std::string key = "RECENTLIST_DUMMY_DELETE-1001";
  // An id stored earlier must survive, so the new ids have to be merged into the array instead of
  // replacing it.
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value::array({"g9"}), key));

  recent->tell([&](IMSObserver& o) { o.onInboxMessageReceived({text("g1", 7, 10), text("g2", 7, 11)}, 1); });
  recent->tell([&](IMSObserver& o) { o.onInboxMessageReceived({text("a7", 7, 12), text("p4", 4, 13)}, 0); });
  // The filter works on the serial queue and the page is updated afterwards, so this queue is
  // drained before the main thread settles. In the other order the list could be checked too
  // early.
  drain(IMExtentionManager::currentManager().im_serial_queue());
  ui->settle();
  std::vector<std::string> listed = ids();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (Strings{"g1", "p4"}));
  // The group lookup is the first service call and runs on the IM queue, not on the main thread.
  EXPECT_EQ(recent->calls().front(), "groups on im_global_serial_queue");
  const auto stored = plat::UserDefaults::standard()->arrayForKey(key);
  std::vector<std::string> held;
  for (std::size_t i = 0; i < stored.size(); ++i)
    held.push_back(stored[i].stringValue());
  std::sort(held.begin(), held.end());
  // The held ids are sorted before comparing, so the order in which they are stored is left open.
  EXPECT_EQ(held, (Strings{"a7", "g2", "g9"}));
}

TEST_F(RecentConversationDecoratorTest, ClearedAndRemovedConversationsLeaveAfterAMainQueueTurn) {
  // All five codes must have the same effect. The page and the conversations are built anew for
  // each, so one round cannot hide a failure of the next.
  for (const std::uint32_t code : {1602u, 1603u, 1604u, 1605u, 2608u}) {
    SCOPED_TRACE(code);
    page.reset();
    recent->all.clear();
    person(1, 10);
    person(2, 20);
    open();
    post(code, plat::Value::dictionary({{"conversationId", "p1"}}));
    // Checked before settling: the post has returned, yet both conversations are still there.
    EXPECT_EQ(page->recentMessages().size(), 2u);
    ui->settle();
    EXPECT_EQ(ids(), Strings{"p2"});
  }
  // From another thread too.
  std::atomic<bool> posted = false;
  // The page of the last round still lists p2, which is now removed from a background queue.
  plat::DispatchQueue::global()->async([&] {
    post(1602, plat::Value::dictionary({{"conversationId", "p2"}}));
    posted = true;
  });
  // Waiting for `posted` as well as for the empty list also keeps the locals alive until the
  // block, which captures them by reference, has set the flag.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return posted && ids().empty(); }));
}

TEST_F(RecentConversationDecoratorTest, ALastMessageChangeAppliesAtOnceOnTheMainThreadOnly) {
  auto first = person(1, 10, 4);
  person(2, 20);
  open();
  auto newest = text("p1", 1, 30);
  auto n = UiNotification::initWithCode(2100, 200);
  n->setExMessage(newest);
  ASSERT_EQ(n->exMessage(), newest);
  // No settle follows: the unread count falls from 4 to 0, the message is replaced and p1 at 30
  // moves before p2 at 20 before this call returns.
  n->postNotification();
  EXPECT_EQ(first->unreadMessageAmount(), 0);
  EXPECT_EQ(first->latestMessage(), newest);
  EXPECT_EQ(ids(), (Strings{"p1", "p2"}));

  auto later = text("p2", 2, 40);
  std::atomic<bool> posted = false;
  plat::DispatchQueue::global()->async([&] {
    auto m = UiNotification::initWithCode(2103, 200);
    m->setExMessage(later);
    m->postNotification();
    posted = true;
  });
  // Waits for the post alone. The order is still the old one afterwards, and p2 at 40 moves to the
  // front only once the main thread settles.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return posted.load(); }));
  EXPECT_EQ(ids(), (Strings{"p1", "p2"}));
  ui->settle();
  EXPECT_EQ(ids(), (Strings{"p2", "p1"}));
}

TEST_F(RecentConversationDecoratorTest, PinMuteAndAllReadNotifications) {
  person(1, 10);
  auto second = person(2, 20, 3);
  person(3, 5);
  open();
  // 2653 re-reads the whole list.
  auto added = person(4, 1);
  post(2653, plat::Value());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return ids().size() == 4; }));

  // 2654 copies the settings of the changed conversation.
  auto changed = std::make_shared<IMSConversation>("p1");
  changed->setExt(plat::Value::dictionary({{"no_disturb", 1}}));
  auto n = UiNotification::initWithCode(2654, 200);
  n->setExConversation(changed);
  n->postNotification();
  ui->settle();
  EXPECT_EQ((*recent->getConversation("p1")->ext())["no_disturb"].integerValue(), 1);

  // "2104" leaves editing and acknowledges only the entries with unread messages.
  page->tableView()->setEditing(true);
  plat::NotificationCenter::defaultCenter()->post("2104");
  EXPECT_FALSE(page->tableView()->isEditing());
  EXPECT_EQ(second->unreadMessageAmount(), 0);
  // The unread count is already 0 here, but the acknowledgement to the service is made later, off
  // the main thread, and has to be waited for.
  drain(plat::DispatchQueue::global());
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    const auto calls = recent->calls();
    return std::count(calls.begin(), calls.end(), "read p2") == 1;
  }));
  // Counts calls with any id: a single "read" means that p1, p3 and p4, which had nothing unread,
  // were not acknowledged.
  const auto calls = recent->calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.starts_with("read"); }),
            1);
  EXPECT_EQ(std::get<1>(*lastBadge()), "0");
}

TEST_F(RecentConversationDecoratorTest, LocalNotificationsOnlyInTheBackground) {
  recent->users[7] = RecentUser{7, "Seven", "", false};
  person(7, 1);
  groupChat(1, 1);
  groupChat(2, 1);
  recent->groups["g1"] = RecentGroup{"Team", 0};
  recent->groups["g2"] = RecentGroup{"", 0};
  auto muted = person(8, 1);
  muted->setIsMuteNotification(true);
  open();
  auto presented = [] {
    std::vector<std::string> bodies;
    for (const auto& n : plat::Application::shared().presentedLocalNotifications())
      bodies.push_back(n.alertBody);
    return bodies;
  };

  receive(text("p7", 7, 10));
  EXPECT_TRUE(presented().empty());
  plat::Application::shared().setState(plat::Application::State::Background);

  auto read = text("p7", 7, 11);
  read->isRead = true;
  struct Case {
    IMSConversationObserver::Message message;
    std::vector<std::string> bodies;
  };
  // A shown body is the sender's name, the group's name in brackets if there is one, then the
  // text. g2 has an empty name, so its brackets disappear. The muted p8, a message already read, a
  // system notice, the user's own shake and a typing notice present nothing.
  const std::vector<Case> cases = {
      {text("p7", 7, 12), {"Seven: hello"}},
      {text("g1", 7, 13), {"Seven (Team): hello"}},
      {text("g2", 7, 14), {"Seven: hello"}},
      {text("p8", 8, 15), {}},
      {read, {}},
      {notice("p7", R"({"isShow": 1})"), {}},
      {custom("p7", kMe, "SHAKE_WINDOW", 16), {}},
      {custom("p7", 7, "TYPING", 17), {}},
      {custom("p7", 7, "SHAKE_WINDOW", 18), {"Seven: " + recentText(custom("p7", 7, "SHAKE_WINDOW", 18))}},
  };
  for (const auto& c : cases) {
    // Presented notifications pile up over the cases, so just the part added since `before` is
    // compared.
    const auto before = presented().size();
    receive(c.message);
    // Local notifications are prepared on the decorator's own queue. Without this drain a case
    // could pass as empty because its notification was still on the way.
    drain(std::dynamic_pointer_cast<RecentConversationDecorator>(page->decorator())->localPushQueue());
    const auto all = presented();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.bodies)
        << c.message->conversationId;
  }
  const auto last = plat::Application::shared().presentedLocalNotifications().back();
  EXPECT_EQ(last.alertAction, "Open");
  EXPECT_EQ(last.soundName, "breed.wav");
  const auto calls = recent->calls();
  // Names are needed for the bodies above, but looking up a user must not block the main thread.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "sync user on main"), 0);
}

}  // namespace
