// The chat page's message list and the conversation-kind layers, driven as a person uses the page:
// open a chat over a store of messages, read the rows, scroll, tap, and let messages arrive.

#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "ChatTestSupport.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/db/IMMessageDB.h"
#include "im/ui/cells/MessageCell.h"
#include "im/ui/chat/ChatInputDecorator.h"
#include "im/ui/groups/GroupDetailInfo.h"
#include "im/ui/recent/SoundMgr.h"
#include "im/ui/shell/IMFormat.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/media/SystemSound.h"
#include "platform/notify/NotificationCenter.h"
#include "uikit/input/QYVInputCustomToolPanel.h"
#include "uikit/input/QYVInputPanel.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

using Strings = std::vector<std::string>;

// The message tables of one user, in memory.
class MemoryMessageDB : public IMMessageDB {
 public:
  // Takes the lock because the page also reaches this store from the global queue, while tests
  // fill it from their own thread.
  void add(const IMSMessage::Ptr& message) {
    std::lock_guard lock(mutex);
    stored.push_back(message);
  }
  Messages conv_getLatestCountMessage(const std::string& convId, std::uint16_t count,
                                      std::uint32_t) override {
    return newest(
        convId, [](const IMSMessage&) { return true; }, count);
  }
  // The comparison is strict, so the anchor, which is already a row of the page, does not come
  // back a second time.
  Messages conv_getMessageEarlierThan(const IMSMessage& anchor, std::uint16_t count) override {
    return newest(
        anchor.conversationId, [&](const IMSMessage& m) { return m.time < anchor.time; }, count);
  }
  // The range runs backwards: from is the newer end and is left out, to is the older end and is
  // included. With from at message 15 and to at message 10 of fill(), the result is 14 down to 10.
  Messages conv_getMessagesFrom(const IMSMessage& from, const IMSMessage& to) override {
    return newest(
        from.conversationId, [&](const IMSMessage& m) { return m.time < from.time && m.time >= to.time; },
        0xffff);
  }
  IMSMessage::Ptr conv_getEarliesttUnreadMessage(const std::string& convId, std::uint32_t) override {
    const auto unread = newest(
        convId, [](const IMSMessage& m) { return !m.isRead; }, 0xffff);
    // The list is newest first, so its last element is the earliest unread message. Null means
    // that nothing is unread.
    return unread.empty() ? nullptr : unread.back();
  }
  IMSMessage::Ptr conv_getMaxUnreadMessage(const std::string& convId, std::uint32_t) override {
    const auto unread = newest(
        convId, [](const IMSMessage& m) { return !m.isRead; }, 1);
    return unread.empty() ? nullptr : unread.front();
  }
  bool conv_setAllMessagesRead(const std::string& convId, std::uint32_t) override {
    std::lock_guard lock(mutex);
    // The flag is set on the stored objects themselves, which the queries hand out as shared
    // pointers, so a row that holds such a message sees the change too.
    for (auto& m : stored)
      if (m->conversationId == convId) m->isRead = true;
    ++allRead;
    return true;
  }
  // Notes the cursor and leaves isRead alone; tests compare the list of cursors to see which
  // messages were reported as read.
  bool conv_updateReadMessage(const std::string&, std::uint32_t, std::uint64_t cursor) override {
    std::lock_guard lock(mutex);
    readCursors.push_back(cursor);
    return true;
  }
  bool conv_deleteAllMessage(const std::string& convId, std::uint32_t) override {
    std::lock_guard lock(mutex);
    // A failed delete leaves the store as it was, which lets a test tell the page's failure path
    // from its success path.
    if (!deleteSucceeds) return false;
    std::erase_if(stored, [&](const IMSMessage::Ptr& m) { return m->conversationId == convId; });
    return true;
  }

  std::vector<std::uint64_t> reads() {
    std::lock_guard lock(mutex);
    return readCursors;
  }

  std::mutex mutex;
  std::vector<IMSMessage::Ptr> stored;
  std::vector<std::uint64_t> readCursors;
  int allRead = 0;
  bool deleteSucceeds = true;

 private:
  // Shared by the queries above. It takes the lock itself, and std::mutex is not recursive, so a
  // caller must not hold it already.
  template <class Pred>
  Messages newest(const std::string& convId, Pred pred, std::size_t count) {
    std::lock_guard lock(mutex);
    Messages found;
    for (const auto& m : stored)
      if (m->conversationId == convId && pred(*m)) found.push_back(m);
    // Sorting comes before the cut, so the oldest matches are the ones dropped. Of 40 messages
    // with a count of 15, messages 39 down to 25 remain.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->time > b->time; });
    if (found.size() > count) found.resize(count);
    return found;
  }
};

class AudioStopper : public AudioControlDelegate {
 public:
  void stopPlayAudio() override { ++stops; }
  int stops = 0;
};

// Records the notices posted under the given names, with the thread they came on.
struct NoticeLog {
  struct Entry {
    std::string name;
    std::shared_ptr<UiNotification> notice;
    bool onMain;
  };
  explicit NoticeLog(const Strings& names) {
    for (const auto& name : names)
      tokens.push_back(
          plat::NotificationCenter::defaultCenter()->addObserver(name, [this](const plat::Notification& n) {
            // A notice may be posted from another thread, so the entry is added under the lock,
            // and the thread is noted at the moment of delivery.
            std::lock_guard lock(mutex);
            entries.push_back({n.name, n.object.as<UiNotification>(), plat::isMainThread()});
          }));
  }
  // The observers hold a bare pointer to this log, so they must be removed before it goes; a later
  // notice would otherwise write to a destroyed object.
  ~NoticeLog() {
    for (const auto token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
  }
  // Returns a copy taken under the lock. Notices that arrive later do not show up in it, so a test
  // calls this again after further steps.
  std::vector<Entry> all() {
    std::lock_guard lock(mutex);
    return entries;
  }
  std::mutex mutex;
  std::vector<Entry> entries;
  std::vector<plat::NotificationCenter::Token> tokens;
};

class MessageListTest : public ChatTest {
 protected:
  // The page objects come from start(), which needs the base set-up first. The sound records are
  // static and outlive a test, so they are cleared here; the shake test compares the whole list of
  // played sounds.
  void SetUp() override {
    ChatTest::SetUp();
    start();
    plat::SystemSound::reset();
    SoundMgr::reset();
  }

  // Gives the conversation my uid and the in-memory store, then returns the same object. It has to
  // happen before the page opens, because the first page of messages is loaded from that store.
  std::shared_ptr<IMSConversation> stored(std::shared_ptr<IMSConversation> conversation) {
    IMSConversation::Collaborators collaborators;
    collaborators.myUid = kMe;
    collaborators.db = db;
    conversation->setCollaborators(collaborators);
    return conversation;
  }
  // A text at `seconds` after the base time.
  std::shared_ptr<IMSTextMessage> textAt(const std::shared_ptr<IMSConversation>& conversation,
                                         std::uint64_t seconds, std::uint64_t sender = 2002,
                                         bool read = true) {
    auto message = IMSTextMessage::messageWithText("m" + std::to_string(seconds));
    message->text = "m" + std::to_string(seconds);
    message->conversationId = conversation->conversationID();
    message->sender = IMSURI::initWithStringUid(std::to_string(sender));
    // The seconds go in the upper 32 bits, so comparing times compares seconds first. Two texts
    // made with the same seconds have equal times.
    message->time = (kBase + seconds) << 32;
    // Two calls with the same seconds still give two different ids. A test that wants the same
    // message delivered again has to copy the id over.
    message->dbId = ++nextDbId;
    message->isRead = read;
    message->status = IMSMessageStatusDone;
    return message;
  }
  // Stores `count` messages ten minutes apart; the last `unread` are unread.
  void fill(const std::shared_ptr<IMSConversation>& conversation, int count, int unread = 0) {
    // The unread ones are the newest. With a count of 30 and 20 unread, messages 0 to 9 are read
    // and 10 to 29 are not.
    for (int i = 0; i < count; ++i)
      db->add(textAt(conversation, static_cast<std::uint64_t>(i) * 600, 2002, i < count - unread));
    // The conversation keeps its own unread count apart from the flags in the store, so both have
    // to be set to agree.
    conversation->setUnreadMessageAmount(static_cast<std::uint16_t>(unread));
  }

  // Opens the chat and waits for its first page.
  std::shared_ptr<MessageViewController> openChat(const std::shared_ptr<IMSConversation>& conversation) {
    auto page = open(MessageViewController::controllerWithConversation(conversation));
    // The member is replaced at each opening. After a second openChat, list means the layer of the
    // newer page, and a test that needs the older one must keep its own pointer.
    list = layer<MessageContentDecorator>(page);
    EXPECT_TRUE(list);
    // The first page arrives later than open() returns, so rows, header and banner can be checked
    // only once the loading flag has dropped.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !list->isLoading(); }));
    ui->settle();
    return page;
  }
  static std::vector<IMSMessage::Ptr> messages(const std::shared_ptr<MessageViewController>& page) {
    std::vector<IMSMessage::Ptr> found;
    for (const auto& row : page->arrChatMsg)
      if (const auto* m = std::get_if<IMSMessage::Ptr>(&row)) found.push_back(*m);
    return found;
  }
  // Counts the rows that are not messages, so time lines are included along with the time strings.
  static std::size_t tips(const std::shared_ptr<MessageViewController>& page) {
    return page->arrChatMsg.size() - messages(page).size();
  }
  // Having the button is not enough: it must also be the first subview of the table's current
  // header, since the header can hold something else.
  static bool headerIsLoadMore(const std::shared_ptr<MessageViewController>& page,
                               const std::shared_ptr<MessageContentDecorator>& layer) {
    const auto header = page->tableView()->tableHeaderView();
    return layer->loadMoreHistoryButton() && header && !header->subviews().empty() &&
           header->subviews().front() == layer->loadMoreHistoryButton();
  }
  // Drags the list down to its top and lets it come to rest.
  void dragToTop(const std::shared_ptr<MessageViewController>& page) {
    auto table = page->tableView();
    // Starts 200 points below the top, and the pan that follows is 400 long, so the drag is sure
    // to pull past the top edge.
    table->setContentOffset({0, -table->contentInset().top + 200});
    ui->settle();
    ASSERT_TRUE(ui->pan(table, {0, 400}));
    ui->runAnimations();
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !list->isLoading(); }));
    ui->settle();
  }
  // Sets the offset directly, without a finger on the list. The top is the negative inset, not 0,
  // because the inset pushes the first row down.
  void scrollUp(const std::shared_ptr<MessageViewController>& page) {
    auto table = page->tableView();
    table->setContentOffset({0, -table->contentInset().top});
    ui->settle();
  }
  void waitForMain() { ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun)); }
  void drainGlobal() {
    // Atomic because a thread of the global queue sets it while this thread polls it between turns
    // of the main loop.
    std::atomic<bool> done = false;
    plat::DispatchQueue::global()->async([&] { done = true; });
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done.load(); }));
    ui->settle();
  }
  std::shared_ptr<IMSCustomMessage> custom(const std::shared_ptr<IMSConversation>& conversation,
                                           const std::string& type, std::uint64_t sender) {
    auto message = std::make_shared<IMSCustomMessage>();
    message->customType = type;
    message->conversationId = conversation->conversationID();
    message->sender = IMSURI::initWithStringUid(std::to_string(sender));
    // Later than the texts these tests use, the furthest of which lie 30000 seconds after the
    // base. Custom messages share this one time and differ by dbId.
    message->time = (kBase + 100000) << 32;
    message->dbId = ++nextDbId;
    message->status = IMSMessageStatusDone;
    return message;
  }

  // The sum of this and the offset must stay below 4294967296 (2 to the 32nd), or the shift by 32
  // would lose its top bits. The offsets used here leave ample room.
  static constexpr std::uint64_t kBase = 1798000000;
  std::shared_ptr<MemoryMessageDB> db = std::make_shared<MemoryMessageDB>();
  std::shared_ptr<MessageContentDecorator> list;
  std::uint64_t nextDbId = 0;
};

// ---- loading

TEST_F(MessageListTest, APageOfFifteenDecidesWhenTheListIsAllLoaded) {
  struct Case {
    int stored;
    bool allLoadedAtOnce;
    std::size_t afterTop;
  };
  // A page holds 15. With 14 stored, the short first page already proves there is nothing more.
  // With exactly 15 the page is full, so the end is discovered when the drag to the top finds
  // nothing. With 16 the drag brings the single message left.
  for (const Case c : {Case{14, true, 14}, Case{15, false, 15}, Case{16, false, 16}}) {
    SCOPED_TRACE(c.stored);
    // The three cases use the same person, so messages left from the previous case would be
    // counted in this one.
    db->stored.clear();
    const auto chat = stored(person());
    fill(chat, c.stored);
    const auto page = openChat(chat);
    EXPECT_EQ(messages(page).size(), std::min(c.stored, 15));
    EXPECT_EQ(list->isAllLoaded(), c.allLoadedAtOnce);
    EXPECT_EQ(headerIsLoadMore(page, list), c.allLoadedAtOnce);
    // Rows are oldest first, each run led by a time tip.
    EXPECT_TRUE(std::holds_alternative<std::string>(page->arrChatMsg.front()));
    dragToTop(page);
    EXPECT_EQ(messages(page).size(), c.afterTop);
    EXPECT_TRUE(list->isAllLoaded());
    EXPECT_TRUE(headerIsLoadMore(page, list));
    // Takes the page off the stack before the next case opens its own, so that one chat page is on
    // the stack at a time.
    navigation->popToRootViewController(false);
    ui->settle();
  }
}

TEST_F(MessageListTest, AnEmptyStoreShowsTheLoadMoreLinkAtOnce) {
  const auto page = openChat(stored(person()));
  EXPECT_TRUE(page->arrChatMsg.empty());
  EXPECT_TRUE(list->isAllLoaded());
  EXPECT_TRUE(headerIsLoadMore(page, list));
  EXPECT_EQ(list->loadMoreHistoryButton()->currentTitle(),
            IMBundleManager::localizedText("MessageContent_LoadMoreHistory"));
}

TEST_F(MessageListTest, EarlierPagesGoInFrontOfTheEarliestMessageAndKeepTheRowsInPlace) {
  const auto chat = stored(person());
  fill(chat, 40);
  const auto page = openChat(chat);
  const auto firstShown = messages(page).front();
  // Of messages 0 to 39 the newest 15 are shown, which are 25 to 39, so the first row's message is
  // number 25.
  EXPECT_EQ(firstShown->time, (kBase + 25 * 600) << 32);
  auto table = page->tableView();
  table->setContentOffset({0, -table->contentInset().top});
  ui->settle();
  const auto rowOf = [&](const IMSMessage::Ptr& m) {
    // Looks the row up afresh on each call, since the earlier page and its time tips shift the
    // index. It compares pointers, so the shown message must still be the same object, and gives
    // -1 if it is gone.
    for (std::size_t i = 0; i < page->arrChatMsg.size(); ++i)
      if (const auto* r = std::get_if<IMSMessage::Ptr>(&page->arrChatMsg[i]); r && *r == m)
        return static_cast<long>(i);
    return -1L;
  };
  // The row's place as seen on screen: its position in the content less the scroll offset. Both
  // values grow when rows go in above, and their difference must not.
  const double before =
      table->rectForRow(plat::IndexPath::forRow(rowOf(firstShown), 0)).origin.y - table->contentOffset().y;
  // Calls the delegate directly, as the table would after a jump to the top, so the load starts
  // without a drag.
  table->delegate()->scrollViewDidScrollToTop(*table);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !list->isLoading(); }));
  ui->settle();
  const auto all = messages(page);
  // The second page adds messages 10 to 24 in front of 25 to 39. Index 14 is therefore number 24,
  // and index 15 is the message that was first before.
  ASSERT_EQ(all.size(), 30u);
  // The earlier page ends just before the earliest message that was shown.
  EXPECT_EQ(all[14]->time, (kBase + 24 * 600) << 32);
  EXPECT_EQ(all[15], firstShown);
  const double after =
      table->rectForRow(plat::IndexPath::forRow(rowOf(firstShown), 0)).origin.y - table->contentOffset().y;
  // The same place, up to the rounding of summing thirty row heights.
  EXPECT_NEAR(after, before, 1e-6);
  // Time-line rows appear at most once per key.
  std::set<std::string> keys;
  for (const auto& row : page->arrChatMsg)
    if (const auto* line = std::get_if<std::shared_ptr<IMTimeLine>>(&row)) {
      // insert() reports false for a key already in the set. A line without a key counts as the
      // empty key, so two of those would fail as well.
      EXPECT_TRUE(keys.insert((*line)->key.value_or("")).second);
    }
}

// A wheel's move to the top loads the earlier page like a drag there, and the spinner stops with
// the load instead of waiting for a drag.
TEST_F(MessageListTest, AWheelToTheTopLoadsTheEarlierPageAndStopsTheSpinner) {
  const auto chat = stored(person());
  fill(chat, 40);
  const auto page = openChat(chat);
  auto table = page->tableView();
  table->scrollByWheel({0, -table->contentInset().top});
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    // The loading flag is also down before the load begins, so it proves nothing alone. Waiting
    // for 30 messages as well makes sure the second page has come in.
    return !list->isLoading() && messages(page).size() == 30u;
  })) << messages(page).size();
  ui->settle();
  ASSERT_TRUE(list->refreshSpinner());
  EXPECT_FALSE(list->refreshSpinner()->isAnimating());
}

// ---- new messages

TEST_F(MessageListTest, TimeTipsFollowGapsOfMoreThanSixtySeconds) {
  const auto chat = stored(person());
  const auto page = openChat(chat);
  const auto first = textAt(chat, 0);
  list->onMessageReceived(first);
  // The first message in an empty list gets a tip of its own, having nothing before it to be close
  // to.
  EXPECT_EQ(page->arrChatMsg.size(), 2u);  // [tip, message]
  EXPECT_EQ(list->unreadCount(), 0u);
  struct Case {
    std::int64_t step;
    bool tip;
  };
  std::uint64_t at = 0;
  // The steps add up, so the messages lie at 0, 60, 121 and 111 seconds. A gap of exactly 60 gives
  // no tip, 61 gives one, and so does going back by 10.
  for (const Case c : {Case{60, false}, Case{61, true}, Case{-10, true}}) {
    SCOPED_TRACE(c.step);
    at = static_cast<std::uint64_t>(static_cast<std::int64_t>(at) + c.step);
    const std::size_t tipsBefore = tips(page);
    list->onMessageReceived(textAt(chat, at));
    EXPECT_EQ(tips(page), tipsBefore + (c.tip ? 1 : 0));
  }
}

TEST_F(MessageListTest, AReplacingMessageTakesOutTheRowItReplacesWithItsLoneTip) {
  const auto chat = stored(person());
  const auto page = openChat(chat);
  auto old = textAt(chat, 0);
  old->setReplaceId("X");
  list->onMessageReceived(old);
  // An hour apart, so each message gets its own tip and the rows are tip, old, tip, second.
  // Without a tip of its own, the old message would not show that the tip goes with it.
  list->onMessageReceived(textAt(chat, 3600));
  auto other = textAt(chat, 7200);
  other->setReplaceId("X");
  list->onMessageReceived(other);
  // The old row and its tip went; the second message (with its own tip) and the new one stay.
  const auto all = messages(page);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], other);
  // Tip and second message, then tip and new message. A total of 5 would mean that the old
  // message's tip had stayed behind.
  EXPECT_EQ(page->arrChatMsg.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<std::string>(page->arrChatMsg.front()));
}

TEST_F(MessageListTest, AtTheBottomTheListFollowsScrolledUpItCountsOthersMessages) {
  const auto chat = stored(person());
  fill(chat, 15);
  const auto page = openChat(chat);
  list->onMessageReceived(textAt(chat, 20000));
  EXPECT_EQ(list->unreadCount(), 0u);
  EXPECT_TRUE(list->unreadContainerView()->isHidden());
  scrollUp(page);
  // My own message does not count as unread, though it is added while the list is scrolled up.
  list->onMessageSend(textAt(chat, 20010, kMe));
  EXPECT_EQ(list->unreadCount(), 0u);
  for (int i = 0; i < 99; ++i)
    list->onMessageReceived(textAt(chat, 20100 + static_cast<std::uint64_t>(i)));
  EXPECT_EQ(list->unreadView()->text(), "99");
  EXPECT_FALSE(list->unreadContainerView()->isHidden());
  // The hundredth message: 99 is still written out, and from here the badge reads "99+".
  list->onMessageReceived(textAt(chat, 30000));
  EXPECT_EQ(list->unreadView()->text(), "99+");
  // The tap takes the list to the newest row, and that clears the count and hides the badge.
  ASSERT_TRUE(ui->tap(list->unreadButton()));
  ui->runAnimations();
  EXPECT_EQ(list->unreadCount(), 0u);
  EXPECT_TRUE(list->unreadContainerView()->isHidden());
}

// While the keyboard is up, a line received or sent with the newest in view ends above the
// input bar (which sits on the keyboard), where it can be read.
TEST_F(MessageListTest, ANewLineShowsAboveTheInputBarWhileTheKeyboardIsUp) {
  const auto chat = stored(person());
  fill(chat, 15);
  const auto page = openChat(chat);
  const auto input = layer<ChatInputDecorator>(page);
  ASSERT_TRUE(input && input->customToolPanel());
  ASSERT_TRUE(ui->tap(input->customToolPanel()->textViewNode()->textView()->internalTextView()))
      << ui->lastFailure();
  ui->runAnimations();
  ui->settle();
  const auto table = page->tableView();
  const auto bar = input->inputPanel();
  // Converted to window coordinates, since the bar and the table have different superviews and
  // their own frames cannot be compared.
  const auto barTop = [&] { return bar->superview()->convertRectTo(bar->frame(), nullptr).minY(); };
  // Without this check the test could pass with no keyboard, as the bar at the bottom of the page
  // leaves room for the rows anyway.
  ASSERT_LT(barTop(), page->view()->bounds().height() - 200) << "the keyboard is up";
  const auto lastRowBottom = [&] {
    const long last = static_cast<long>(page->arrChatMsg.size()) - 1;
    const double tableTop = table->superview()->convertRectTo(table->frame(), nullptr).minY();
    // Table top in the window, plus the row's bottom in the content, less the scroll offset, gives
    // the row's bottom in the window.
    return tableTop + table->rectForRow(plat::IndexPath::forRow(last, 0)).maxY() - table->contentOffset().y;
  };
  list->onMessageReceived(textAt(chat, 20000));
  ui->runAnimations();
  ui->settle();
  // The two limits form a band: no lower than the bar's top, with half a point for rounding, and
  // less than 100 points above it. The lower limit catches a list that scrolls too far.
  EXPECT_LE(lastRowBottom(), barTop() + 0.5) << "received";
  EXPECT_GT(lastRowBottom(), barTop() - 100) << "received";
  list->onMessageSend(textAt(chat, 20010, kMe));
  ui->runAnimations();
  ui->settle();
  EXPECT_LE(lastRowBottom(), barTop() + 0.5) << "sent";
  EXPECT_GT(lastRowBottom(), barTop() - 100) << "sent";
}

// A panel rising from the bottom shrinks what the list shows there: the rows it pushes up are cut
// at the navigation bar's edge, never laid under the bars, and the newest stays above the input bar.
TEST_F(MessageListTest, TheSmileyPanelKeepsTheRowsBelowTheBarsAndTheNewestAboveTheInputBar) {
  const auto chat = stored(person());
  fill(chat, 15);
  const auto page = openChat(chat);
  const auto input = layer<ChatInputDecorator>(page);
  ASSERT_TRUE(input && input->customToolPanel() && input->customToolPanel()->smileyNode());
  const auto table = page->tableView();
  // If the rows did not fill the page, the panel would push none of them up and the checks on the
  // bars would prove nothing.
  ASSERT_GT(table->contentSize().height, table->frame().height()) << "the rows fill more than the page";
  ASSERT_TRUE(ui->tap(input->customToolPanel()->smileyNode()->smileyButton)) << ui->lastFailure();
  ui->runAnimations();
  ui->settle();
  ASSERT_TRUE(input->inputPanel()->mainPanel()) << "the smiley panel is open";
  const auto inWindow = [](const plat::ViewPtr& v) {
    return v->superview()->convertRectTo(v->frame(), nullptr);
  };
  const double barsBottom = inWindow(navigation->navigationBar()).maxY();
  // The table's rectangle in the window. Inside this test the name hides the fixture's list, so
  // the layer cannot be reached by that name from here on.
  const plat::Rect list = inWindow(table);
  const auto cells = table->visibleCells();
  ASSERT_FALSE(cells.empty());
  for (const auto& cell : cells) {
    // What a person sees of a row is what the list it lies in shows of it.
    const plat::Rect shown = inWindow(cell).intersection(list);
    // A cell can count as visible to the table and still lie outside its frame. No part of it is
    // drawn there, so it has no edge to compare.
    if (shown.isNull() || shown.isEmpty()) continue;
    EXPECT_GE(shown.minY(), barsBottom - 0.5);
  }
  const auto bar = input->inputPanel();
  const long last = static_cast<long>(page->arrChatMsg.size()) - 1;
  const double lastRowBottom =
      list.minY() + table->rectForRow(plat::IndexPath::forRow(last, 0)).maxY() - table->contentOffset().y;
  // Closer than in the keyboard test: the newest row must end right at the bar, neither behind it
  // nor with a gap.
  EXPECT_NEAR(lastRowBottom, inWindow(bar).minY(), 0.5);
}

TEST_F(MessageListTest, ARecallTakesTheRowsPlaceAndStopsAPlayingVoice) {
  const auto chat = stored(person());
  const auto page = openChat(chat);
  const auto stopper = std::make_shared<AudioStopper>();
  list->audioControlDelegate = stopper;
  auto voice = std::make_shared<IMSAudioMessage>();
  voice->conversationId = chat->conversationID();
  voice->sender = IMSURI::initWithStringUid("2002");
  voice->time = kBase << 32;
  voice->dbId = 77;
  list->onMessageReceived(voice);
  auto recalled = std::make_shared<IMSAudioMessage>();
  recalled->conversationId = chat->conversationID();
  // The recall carries the conversation and this id but no time or sender, so those two are what
  // the row is found by.
  recalled->dbId = 77;
  recalled->isRecall = true;
  // Another conversation's recall changes nothing.
  auto elsewhere = std::make_shared<IMSAudioMessage>();
  elsewhere->conversationId = "other";
  elsewhere->dbId = 77;
  // The same id 77 in another conversation. Matching by id alone would replace the row and stop
  // the voice here.
  list->onRecallMessage(elsewhere);
  EXPECT_EQ(stopper->stops, 0);
  list->onRecallMessage(recalled);
  // Compares pointers: the row now holds the recall object itself, not the old message with a
  // changed flag.
  EXPECT_EQ(messages(page).back(), recalled);
  EXPECT_EQ(stopper->stops, 1);
  // Row 0 is the time tip, so the recalled message is row 1.
  EXPECT_DOUBLE_EQ(heightAt(page, 1), MessageViewController::kRecalledRowHeight);
}

// ---- the banner of unread messages

TEST_F(MessageListTest, TwentyUnreadShowTheBannerAndATapBackFillsToTheFirstUnreadTip) {
  const auto chat = stored(person());
  // Messages 10 to 29 are unread but the first page holds 15 to 29, so the first unread one is not
  // loaded yet and the tap has to fetch 10 to 14.
  fill(chat, 30, 20);
  const auto page = openChat(chat);
  const auto banner = list->lastUnReadContainerView();
  EXPECT_FALSE(banner->isHidden());
  EXPECT_DOUBLE_EQ(banner->frame().height(), 44);
  EXPECT_EQ(banner->unReadLabel()->text(), "You have 20 messages not read");
  ASSERT_TRUE(ui->tap(banner));
  // The 15 shown plus the 5 fetched. The back-fill stops at the first unread message instead of
  // adding a full page of 15, which would give 30.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return messages(page).size() == 20; }));
  ui->runAnimations();
  EXPECT_TRUE(banner->isHidden());
  // The first unread message's time tip is at the top of the list.
  const auto top = page->tableView()->indexPathsForVisibleRows();
  ASSERT_FALSE(top.empty());
  // The smallest index is taken explicitly, so the check does not depend on the order in which the
  // table lists its visible rows.
  const long firstRow = std::min_element(top.begin(), top.end())->row;
  const auto* tip = std::get_if<std::string>(&page->arrChatMsg[static_cast<std::size_t>(firstRow)]);
  ASSERT_TRUE(tip);
  const auto* next = std::get_if<IMSMessage::Ptr>(&page->arrChatMsg[static_cast<std::size_t>(firstRow + 1)]);
  ASSERT_TRUE(next);
  // Compared with isEqual, because the first unread message and the row may be separate objects
  // for the same message.
  EXPECT_TRUE((*next)->isEqual(*list->firstUnReadMsg()));
}

TEST_F(MessageListTest, TenUnreadOnlyScrollAndThreeOnScreenShowNoBanner) {
  const auto chat = stored(person());
  // The 10 unread messages are within the 15 loaded, so the tap scrolls and fetches nothing; the
  // message count stays at 15. They reach beyond the screen, which is why the banner shows.
  fill(chat, 15, 10);
  auto page = openChat(chat);
  ASSERT_FALSE(list->lastUnReadContainerView()->isHidden());
  ASSERT_TRUE(ui->tap(list->lastUnReadContainerView()));
  ui->runAnimations();
  EXPECT_EQ(messages(page).size(), 15u);
  EXPECT_TRUE(list->lastUnReadContainerView()->isHidden());
  navigation->popToRootViewController(false);
  ui->settle();

  db->stored.clear();
  const auto few = stored(person(3003));
  // Three rows fit on the screen together, so the first unread one is already in view and there is
  // nothing to jump to.
  fill(few, 3, 3);
  page = openChat(few);
  EXPECT_TRUE(list->lastUnReadContainerView()->isHidden());
}

TEST_F(MessageListTest, ScrollingPastTheFirstUnreadHidesTheBannerForGood) {
  const auto chat = stored(person());
  // Messages 26 to 39 are unread and 25 to 39 are loaded, so scrolling to the top brings the first
  // unread one into view without another load.
  fill(chat, 40, 14);
  const auto page = openChat(chat);
  ASSERT_FALSE(list->lastUnReadContainerView()->isHidden());
  scrollUp(page);
  waitForMain();
  EXPECT_TRUE(list->lastUnReadContainerView()->isHidden());
  // Going back down puts the first unread message off screen again, which must not bring the
  // banner back.
  page->tableView()->setContentOffset({0, page->tableView()->contentSize().height});
  waitForMain();
  EXPECT_TRUE(list->lastUnReadContainerView()->isHidden());
}

// ---- what each kind lists

TEST_F(MessageListTest, TypingNoticesChangeOnlyAPersonChatsTitleForFiveSeconds) {
  const auto chat = stored(person());
  const auto page = openChat(chat);
  const std::string name = list->titleLable()->text();
  EXPECT_EQ(name, "user2002");
  // The notice of my own typing, which can come back to me, leaves the title alone.
  list->onMessageReceived(custom(chat, "TYPING", kMe));
  EXPECT_EQ(list->titleLable()->text(), name);
  list->onMessageReceived(custom(chat, "TYPING", 2002));
  EXPECT_EQ(list->titleLable()->text(), IMBundleManager::localizedText("ChatMsgDecorator_user_being_input"));
  EXPECT_TRUE(page->arrChatMsg.empty());
  // 4900 ms is just under the five seconds and the 200 ms that follow pass them, so the two checks
  // bracket the moment when the name returns.
  time.advance(std::chrono::milliseconds(4900));
  EXPECT_NE(list->titleLable()->text(), name);
  time.advance(std::chrono::milliseconds(200));
  ui->settle();
  EXPECT_EQ(list->titleLable()->text(), name);

  // The file assistant shows no typing title.
  const auto assistant =
      stored(peerConversation(MessageViewController::kFileTransferUid, IMSURITypeFileAssistant));
  openChat(assistant);
  const std::string title = list->titleLable()->text();
  // Same message and sender as in the person chat above, so the kind of conversation alone makes
  // the difference.
  list->onMessageReceived(custom(assistant, "TYPING", 2002));
  EXPECT_EQ(list->titleLable()->text(), title);
}

TEST_F(MessageListTest, AReceivedShakeShakesVibratesAndIsListed) {
  const auto chat = stored(person());
  const auto page = openChat(chat);
  const auto person = layer<ChatMsgDecorator>(page);
  // Sending a shake moves nothing on my side, yet it does add a row; that is why two messages are
  // counted at the end although there was one shake.
  list->onMessageSend(custom(chat, "SHAKE_WINDOW", kMe));
  EXPECT_EQ(person->listShakeCount(), 0u);
  list->onMessageReceived(custom(chat, "SHAKE_WINDOW", 2002));
  ui->settle();
  EXPECT_EQ(person->listShakeCount(), 1u);
  EXPECT_EQ(plat::SystemSound::played(),
            (std::vector<plat::SystemSound::SoundID>{plat::SystemSound::kVibrate}));
  EXPECT_EQ(messages(page).size(), 2u);
}

TEST_F(MessageListTest, SystemNoticesAreListedOnlyWithANonZeroIsShow) {
  const auto chat = stored(person());
  const auto page = openChat(chat);
  const auto notice = [&](const std::string& body) {
    auto m = std::make_shared<IMSSystemMessage>();
    m->content = body;
    m->conversationId = chat->conversationID();
    m->dbId = ++nextDbId;
    // The id has just been raised, so each notice lies a second after the one before.
    m->time = (kBase + nextDbId) << 32;
    return m;
  };
  list->onMessageReceived(notice(R"({"isShow": 0})"));
  // A body without isShow is treated like one that has it at 0.
  list->onMessageReceived(notice(R"({"other": 1})"));
  EXPECT_TRUE(page->arrChatMsg.empty());
  const auto shown = notice(R"({"isShow": 1})");
  // Makes sure the notice really is of the system type. If it were not, its being listed would say
  // nothing about isShow.
  ASSERT_EQ(shown->messageType, IMSMessageTypeSystem);
  list->onMessageReceived(shown);
  EXPECT_EQ(messages(page).size(), 1u);
}

TEST_F(MessageListTest, GroupPublicAndSystemPagesDropCustomMessages) {
  sdk->addGroup(7, "Team");
  const std::vector<std::shared_ptr<IMSConversation>> chats = {
      stored(sdk->getConversation("g7")),
      stored(peerConversation("281474976720200", IMSURITypeOfficialAccount)),
      stored(peerConversation("281474976720002", IMSURITypeSystem))};
  for (const auto& chat : chats) {
    SCOPED_TRACE(chat->conversationID());
    const auto page = openChat(chat);
    const std::string title = list->titleLable()->text();
    if (chat->conversationID() == "f281474976720002") {
      EXPECT_EQ(title, IMBundleManager::localizedText("RecentMsgHandle_friend_msg_assistant"));
    }
    list->onMessageReceived(custom(chat, "TYPING", 2002));
    list->onMessageReceived(custom(chat, "SHAKE_WINDOW", 2002));
    list->onMessageSend(custom(chat, "SHAKE_WINDOW", kMe));
    EXPECT_TRUE(page->arrChatMsg.empty());
    EXPECT_EQ(list->titleLable()->text(), title);
  }
}

TEST_F(MessageListTest, ARedeliveredMessageReplacesItsRowsAndUpdatesOneVisibleCell) {
  // Person chat: the first equal row from the bottom.
  const auto chat = stored(person());
  auto page = openChat(chat);
  auto sent = textAt(chat, 0, kMe);
  sent->status = IMSMessageStatusSending;
  list->onMessageSend(sent);
  auto done = textAt(chat, 0, kMe);
  // textAt() has given this one a new id. Taking over the id of the sending copy makes it the same
  // message, so its row is replaced and no second one is added.
  done->dbId = sent->dbId;
  done->status = IMSMessageStatusDone;
  list->onMessageSend(done);
  ASSERT_EQ(messages(page).size(), 1u);
  EXPECT_EQ(messages(page)[0], done);
  const auto cell = std::dynamic_pointer_cast<MessageCell>(cellAt(page, 1));
  ASSERT_TRUE(cell);
  // The list data alone is not enough: the cell on screen must show the new object too, or it
  // would keep the state of sending.
  EXPECT_EQ(cell->message(), done);

  // System page: every equal row, even with a replace id.
  const auto system = stored(peerConversation("281474976720002", IMSURITypeSystem));
  page = openChat(system);
  const auto make = [&] {
    auto m = std::make_shared<IMSSystemMessage>();
    m->content = R"({"isShow": 1})";
    m->conversationId = system->conversationID();
    m->dbId = 500;
    m->time = kBase << 32;
    return m;
  };
  page->arrChatMsg = {std::string("tip"), IMSMessage::Ptr(make()), IMSMessage::Ptr(make())};
  // The rows were put into the array directly, so the table has to be told, or its row count would
  // not match when rows are updated.
  page->tableView()->reloadData();
  auto again = make();
  // A replace id normally takes the old row out and adds a new one. Here the equal rows must be
  // overwritten where they are, in spite of it.
  again->setReplaceId("R");
  std::dynamic_pointer_cast<SystemMessageDecorator>(list)->notify_ReceiveMessage(again);
  // Both rows hold the same new object, while a person chat replaces one row, the first match from
  // the bottom.
  EXPECT_EQ(messages(page), (std::vector<IMSMessage::Ptr>{again, again}));
}

TEST_F(MessageListTest, OthersMessagesAreMarkedReadAtOnceMineAreNot) {
  const auto chat = stored(person());
  openChat(chat);
  // Lets the work queued by opening the page run first, so that the checks after it concern the
  // messages sent and received here.
  drainGlobal();
  list->onMessageSend(textAt(chat, 0, kMe, false));
  drainGlobal();
  EXPECT_TRUE(db->reads().empty());
  const auto theirs = textAt(chat, 10, 2002, false);
  // The value reported as the read cursor is the msgId, not the dbId that identifies the row.
  theirs->msgId = 42;
  list->onMessageReceived(theirs);
  drainGlobal();
  EXPECT_EQ(db->reads(), (std::vector<std::uint64_t>{42}));
  // The system page marks every message.
  const auto system = stored(peerConversation("281474976720002", IMSURITypeSystem));
  openChat(system);
  auto notice = std::make_shared<IMSSystemMessage>();
  notice->content = R"({"isShow": 1})";
  notice->conversationId = system->conversationID();
  // The sender is me, which in a person chat would keep the message from being marked.
  notice->sender = IMSURI::initWithStringUid(std::to_string(kMe));
  notice->msgId = 43;
  notice->dbId = 900;
  std::dynamic_pointer_cast<SystemMessageDecorator>(list)->notify_ReceiveMessage(notice);
  drainGlobal();
  EXPECT_EQ(db->reads(), (std::vector<std::uint64_t>{42, 43}));
}

// ---- notices

TEST_F(MessageListTest, RecentNoticesCarryTheKindsCodeOnTheMainQueue) {
  sdk->addGroup(7, "Team");
  struct Case {
    std::shared_ptr<IMSConversation> chat;
    std::string recent;
    std::string empty;
  };
  const std::vector<Case> cases = {
      {stored(person()), "2100", "1602"},
      {stored(sdk->getConversation("g7")), "2102", "1603"},
      {stored(peerConversation("281474976720200", IMSURITypeOfficialAccount)), "2103", "1605"},
      {stored(peerConversation("281474976720002", IMSURITypeSystem)), "2101", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recent);
    // Listens before the page opens, or the notice of the first load would be missed. The list
    // includes codes of the other kinds, so a notice under a wrong code shows up in the count.
    NoticeLog log({"2100", "2101", "2102", "2103", "1602", "1603", "1604", "1605"});
    auto newest = textAt(c.chat, 0);
    db->add(newest);
    const auto page = openChat(c.chat);
    // The first load tells the recent list the last message.
    auto entries = log.all();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, c.recent);
    EXPECT_EQ(entries[0].notice->dwTypeCode, static_cast<std::uint32_t>(std::stoul(c.recent)));
    EXPECT_EQ(entries[0].notice->dwStatusCode, 200);
    EXPECT_EQ(entries[0].notice->exMessage(), messages(page).back());
    // The cell handlers' check after deleting, from a global queue: a message remains, then none.
    for (int round = 0; round < 2; ++round) {
      std::atomic<bool> done = false;
      plat::DispatchQueue::global()->async([&] {
        list->checkRecentLastMessage(nullptr);
        done = true;
      });
      ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return done.load(); }));
      waitForMain();
      db->stored.clear();
    }
    entries = log.all();
    if (c.empty.empty()) {
      // For the system page the two rounds add nothing, so the one notice from loading remains.
      EXPECT_EQ(entries.size(), 1u);
    } else {
      ASSERT_EQ(entries.size(), 3u);
      EXPECT_EQ(entries[1].name, c.recent);
      EXPECT_EQ(entries[2].name, c.empty);
      EXPECT_EQ(entries[2].notice->exData(),
                plat::Value::dictionary({{"conversationId", c.chat->conversationID()}}));
    }
    for (const auto& e : entries)
      EXPECT_TRUE(e.onMain);
    navigation->popToRootViewController(false);
    ui->settle();
  }
}

TEST_F(MessageListTest, AHistoryClearedElsewhereEmptiesOnlyThatPage) {
  sdk->addGroup(7, "Team");
  struct Case {
    std::shared_ptr<IMSConversation> chat;
    std::uint32_t code;
    bool loadMoreHeader;
  };
  const std::vector<Case> cases = {
      {stored(person()), 1602, false},
      {stored(sdk->getConversation("g7")), 1603, true},
      {stored(peerConversation("281474976720002", IMSURITypeSystem)), 1604, false},
      {stored(peerConversation("281474976720200", IMSURITypeOfficialAccount)), 1605, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // More than one page, so the page opens without being all loaded and without the load-more
    // header; a header seen after the clearing comes from the clearing.
    fill(c.chat, 20);
    const auto page = openChat(c.chat);
    ASSERT_FALSE(page->arrChatMsg.empty());
    const auto post = [&](const std::string& id) {
      auto notice = UiNotification::initWithCode(c.code, 200);
      notice->setExData(plat::Value::dictionary({{"conversationId", id}}));
      notice->postNotification();
      waitForMain();
    };
    // The notice goes to whoever listens for the code, so the page has to compare the conversation
    // id before it empties itself.
    post("someone-else");
    EXPECT_FALSE(page->arrChatMsg.empty());
    post(c.chat->conversationID());
    EXPECT_TRUE(page->arrChatMsg.empty());
    if (c.code == 1602) {
      EXPECT_FALSE(page->tableView()->tableHeaderView());
    }
    if (c.loadMoreHeader) {
      EXPECT_TRUE(headerIsLoadMore(page, list));
    }
    navigation->popToRootViewController(false);
    ui->settle();
    db->stored.clear();
  }
}

TEST_F(MessageListTest, GroupNamesFollowDetailChangesAndTheBannedToastShows) {
  const auto chat = stored(sdk->addConversation("g9", 1));
  chat->setGroupId(9);
  const auto page = openChat(chat);
  // No name is known for this group yet, so its id stands in for the title.
  EXPECT_EQ(list->titleLable()->text(), "9");
  const auto change = [&](std::uint64_t gid, const std::string& name) {
    // The payload as the group pages post it: a group detail, whose name goes out as "gname".
    GroupDetailInfo detail;
    detail.gid = gid;
    detail.name = name;
    auto notice = UiNotification::initWithCode(2634, 200);
    notice->setExData(detail.toJSON());
    notice->postNotification();
    waitForMain();
  };
  change(8, "Other");
  // The change was for group 8 and must leave the title of group 9 alone.
  EXPECT_EQ(list->titleLable()->text(), "9");
  change(9, "Team Nine");
  EXPECT_EQ(list->titleLable()->text(), "Team Nine");
  // A longer name while the chat is open takes the room it needs, as it would on opening.
  ui->settle();
  change(9, "W1 five 五人组 二班");
  ui->settle();
  const auto& title = list->titleLable();
  EXPECT_EQ(title->text(), "W1 five 五人组 二班");
  // The measured width is what the text needs when it has up to 1000 points of room, so a narrower
  // label would cut the name off.
  EXPECT_GE(title->frame().width(), title->sizeThatFits({1000, 44}).width);
  // Posted from another thread, while the toast has to be shown on the main one. The join makes
  // sure the notice has been posted before the main queue is drained.
  std::thread([] { plat::NotificationCenter::defaultCenter()->post("ErrorsEcRpcNoPermission"); }).join();
  waitForMain();
  EXPECT_EQ(hudTexts(page->view()),
            Strings{IMBundleManager::localizedText("GroupChatMsgDecorator_you_are_banned_to_post")});
}

TEST_F(MessageListTest, ARemovedConversationClosesTheChatNotThePageAboveIt) {
  sdk->addGroup(7, "Team");
  const auto chat = stored(sdk->getConversation("g7"));
  const auto page = openChat(chat);
  EXPECT_EQ(list->titleLable()->text(), "Team");
  auto settings = std::make_shared<plat::ViewController>();
  settings->setTitle("settings");
  // A page above the chat, so the chat is not the top one when the removal arrives.
  navigation->pushViewController(settings, false);
  ui->settle();
  const auto removed = [&](const std::string& id) {
    auto notice = UiNotification::initWithCode(2608, 200);
    notice->setExData(plat::Value::dictionary({{"conversationId", id}}));
    notice->postNotification();
    waitForMain();
    ui->runAnimations();
  };
  removed("g8");
  EXPECT_EQ(stackClasses(), (Strings{"home", "source", "MessageViewController", "settings"}));
  removed("g7");
  // The stack is cut back to the page below the chat, so the settings page above it goes as well.
  EXPECT_EQ(stackClasses(), (Strings{"home", "source"}));

  // A public-account chat opened from the account's detail page stays.
  const auto account = stored(peerConversation("281474976720200", IMSURITypeOfficialAccount));
  auto detail = IMScreens::shared().publicAccountDetailViewController(1, "Acc");
  detail->setTitle("");
  navigation->pushViewController(detail, false);
  navigation->pushViewController(MessageViewController::controllerWithConversation(account), false);
  ui->runAnimations();
  ui->settle();
  removed(account->conversationID());
  // Home, source, detail and chat: nothing was removed, because the page right below the chat is
  // the account's detail page.
  EXPECT_EQ(navigation->viewControllers().size(), 4u);
}

TEST_F(MessageListTest, TheMuteIconFollowsTheConversation) {
  const auto chat = stored(person());
  openChat(chat);
  EXPECT_EQ(list->noDisturbImageView()->frame().size, (plat::Size{0, 0}));
  chat->setIsMuteNotification(true);
  auto notice = UiNotification::initWithCode(2654, 200);
  notice->setExConversation(chat);
  notice->postNotification();
  EXPECT_EQ(list->noDisturbImageView()->frame().size, (plat::Size{13, 13}));
  chat->setIsMuteNotification(false);
  // The same notice is posted again, so the icon must follow the conversation's flag as it is now.
  // There is no wait in between: the update happens while the notice is being posted.
  notice->postNotification();
  EXPECT_EQ(list->noDisturbImageView()->frame().size, (plat::Size{0, 0}));
}

TEST_F(MessageListTest, ClearingAllSystemNoticesTellsTheRecentListOnlyOnSuccess) {
  const auto system = stored(peerConversation("281474976720002", IMSURITypeSystem));
  for (const bool succeeds : {false, true}) {
    SCOPED_TRACE(succeeds);
    db->deleteSucceeds = succeeds;
    fill(system, 3);
    const auto page = openChat(system);
    // Created after the page has opened, so it records what the clearing posts and nothing from
    // the loading.
    NoticeLog log({"1604"});
    page->rightHeaderButtonClick();
    const auto sheet = ui->currentAlert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title, IMBundleManager::localizedText("SystemMessageDecorator_empty_system_msg"));
    // The header button just asks; nothing is deleted until the sheet is confirmed.
    ASSERT_TRUE(ui->pressAlertButton(IMBundleManager::localizedText("Common_msg_Confirm")));
    ASSERT_TRUE(
        support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(page->view()).empty(); }));
    waitForMain();
    const std::string outcome =
        IMBundleManager::localizedText(succeeds ? "Common_msg_Success" : "Common_msg_Failed");
    EXPECT_EQ(hudTexts(page->view()),
              Strings{imui::formatText(
                  IMBundleManager::localizedText("SystemMessageDecorator_empty_system_msg_sth"), {outcome})});
    // After a failed delete the recent list must not be told that the notices are gone, and the
    // rows stay on the page.
    EXPECT_EQ(log.all().size(), succeeds ? 1u : 0u);
    EXPECT_EQ(page->arrChatMsg.empty(), succeeds);
    for (const auto& e : log.all())
      EXPECT_TRUE(e.onMain);
    navigation->popToRootViewController(false);
    ui->settle();
    db->stored.clear();
  }
}

// ---- person and public-account details

TEST_F(MessageListTest, OnlineStateTextsJudgeOnlyTheKnownPlatformBits) {
  const std::string offline = IMBundleManager::localizedText("Conversation_lb_Text_StatusOffline");
  // Bit 1 stands for the PC, bits 2 and 4 both for a mobile, and 8 is ignored. So 8 alone reads as
  // offline, 9 = 8 + 1 as PC, and 14 = 8 + 4 + 2 as one single Mobile.
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, offline},       {1, "PC"},          {2, "Mobile"}, {4, "Mobile"}, {6, "Mobile"}, {3, "Mobile | PC"},
      {5, "Mobile | PC"}, {7, "Mobile | PC"}, {8, offline},  {9, "PC"},     {14, "Mobile"}};
  for (const auto& [mask, text] : cases)
    EXPECT_EQ(ChatMsgDecorator::getOnlineStateTip(mask), text) << mask;
}

// The title's second line is read whole under a name shorter than it, and the name stays centred
// above it.
TEST_F(MessageListTest, TheTitlesSecondLineIsNotCutUnderAShortName) {
  const auto page = openChat(stored(person()));
  list->titleLable()->setText("Bob");
  layer<ChatMsgDecorator>(page)->addOnlineStateControl("Mobile | PC");
  ui->settle();
  const auto& online = list->onlineStateLable();
  const auto& title = list->titleLable();
  ASSERT_GT(online->frame().height(), 0);
  EXPECT_GE(online->frame().width(), online->sizeThatFits({1000, online->frame().height()}).width);
  // Confirms that the second line really is wider than the name; with a longer name the check
  // above would hold without proving anything.
  EXPECT_GT(online->frame().width(), title->sizeThatFits({1000, 44}).width);
  const auto inner = online->superview();
  const auto container = inner->superview();
  ASSERT_TRUE(container);
  EXPECT_NEAR(inner->frame().midX(), container->bounds().midX(), 0.5);
  EXPECT_EQ(title->textAlignment(), plat::TextAlignment::Center);
  // Both labels start at the same left edge, and the name is centred inside its own label, which
  // puts it over the middle of the line below.
  EXPECT_NEAR(title->frame().minX(), online->frame().minX(), 1e-9);
}

TEST_F(MessageListTest, APhoneAnswerForThePeerAddsTheCallButtonOnlyUntilThePageIsCovered) {
  KQPWendel::instance()->registerEvent(ChatMsgDecorator::kPhoneNumberEvent, "t.listener",
                                       ChatMsgDecorator::kPhoneNumberEvent, true);
  // Without the calling authority nothing is asked; with it the peer's number is.
  openChat(stored(person(3003)));
  // The check for the authority runs in the background. An empty list of events means something
  // only once no check is in flight and the main queue has been drained.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [] { return ChatMsgDecorator::phoneChecksInFlight() == 0; }));
  waitForMain();
  EXPECT_TRUE(EventListener::received(ChatMsgDecorator::kPhoneNumberEvent).empty());
  phoneCallAllowed = true;
  const auto page = openChat(stored(person()));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] {
    return !EventListener::received(ChatMsgDecorator::kPhoneNumberEvent).empty();
  }));
  EXPECT_EQ(EventListener::received(ChatMsgDecorator::kPhoneNumberEvent)[0].param,
            plat::Value::dictionary({{"uid", plat::Value(std::uint64_t{2002})}}));
  const auto answer = [](const plat::Value& object) {
    plat::NotificationCenter::defaultCenter()->post(ChatMsgDecorator::kSetPhoneNumName, object);
  };
  // Answers come as a broadcast, so the page must turn down what is not meant for it: here a bare
  // string without a uid, then a dictionary for another person.
  answer(plat::Value("13800138000"));
  answer(plat::Value::dictionary({{"uid", plat::Value(3003)}, {"phone", "1"}}));
  EXPECT_FALSE(page->phone());
  answer(plat::Value::dictionary({{"uid", plat::Value(2002)}, {"phone", "13800138000"}}));
  EXPECT_EQ(page->phone(), "13800138000");
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui->settle();
  answer(plat::Value::dictionary({{"uid", plat::Value(2002)}, {"phone", "13900000000"}}));
  // Another page now covers the chat, so a matching answer is ignored and the first number stays.
  EXPECT_EQ(page->phone(), "13800138000");
}

TEST_F(MessageListTest, AnAccountChatDrawsItsOwnAvatarsAndOpensOnlyPeoplesPages) {
  const auto chat = stored(peerConversation("281474976720200", IMSURITypeOfficialAccount));
  const auto page = openChat(chat);
  // No subscribed account: the conversation id is the title.
  EXPECT_EQ(list->titleLable()->text(), chat->conversationID());
  const auto account = layer<PublicSrvMsgDecorator>(page);
  const auto from = [&](const std::string& uid, std::int64_t type) {
    auto m = textAt(chat, 0);
    m->sender = IMSURI::initWithStringUid(uid);
    // The type is set explicitly, because it, and not just the uid, decides how the avatar is
    // drawn and whether a tap opens a page.
    m->sender->setUriType(type);
    return IMSMessage::Ptr(m);
  };
  const auto avatar = std::make_shared<CircleAvatarView>();
  EXPECT_TRUE(
      account->setAvatarImageViewCustomized(*avatar, from("281474976720200", IMSURITypeOfficialAccount)));
  ASSERT_TRUE(avatar->image());
  EXPECT_EQ(avatar->image()->name(), CircleAvatarView::kOfficialAccountPlaceholder);
  const auto person = std::make_shared<CircleAvatarView>();
  EXPECT_TRUE(account->setAvatarImageViewCustomized(*person, from("2002", IMSURITypePerson)));
  EXPECT_EQ(UCUserInterface::uid(*person->UCImageView()), 2002u);
  const auto agent = std::make_shared<CircleAvatarView>();
  EXPECT_TRUE(account->setAvatarImageViewCustomized(*agent, from("281474976720001", IMSURITypeGroupAgent)));
  // True with no image: the layer claims the group agent's avatar, so no other layer draws it, but
  // sets no picture itself.
  EXPECT_FALSE(agent->image());

  page->imDecoratorController()->avatarDidClickOnMessage(from("281474976720200", IMSURITypeOfficialAccount));
  // A tap on the account's own avatar sends no event; the same tap for a person sends one.
  EXPECT_TRUE(EventListener::received("im_click_portrait").empty());
  page->imDecoratorController()->avatarDidClickOnMessage(from("2002", IMSURITypePerson));
  EXPECT_EQ(EventListener::received("im_click_portrait").size(), 1u);
}

// ---- the flower banner

class SendFlowerTest : public MessageListTest {
 protected:
  void SetUp() override {
    // Calls ChatTest's set-up and not MessageListTest's, because that one calls start() without
    // settings and the flower switch has to be passed to it.
    ChatTest::SetUp();
    start(R"([{"name": "im_sendflower_enable", "value": true}])");
  }
};

TEST_F(SendFlowerTest, WithoutAnAnswerThereIsNoBannerAndNoTimer) {
  const auto page = openChat(stored(person()));
  const auto flower = layer<SendFlowerDecorator>(page);
  ASSERT_TRUE(flower);
  EXPECT_FALSE(flower->askMessageView());
  EXPECT_FALSE(flower->viewModel());
  // Chatting with oneself never gets the layer.
  EXPECT_FALSE(layer<SendFlowerDecorator>(MessageViewController::controllerWithConversation(person(kMe))));
}

TEST_F(SendFlowerTest, TheBannerHidesAtTheTenthTickAndComesBackOnADrag) {
  KQPWendel::instance()->registerEvent(SendFlowerDecorator::kAskMessageViewEvent, "t.listener",
                                       SendFlowerDecorator::kAskMessageViewEvent, true);
  auto banner = std::make_shared<plat::View>(plat::Rect{{0, 0}, {120, 50}});
  // The answer must be in place before the page opens, because the layer asks for the banner's
  // view while opening.
  EventListener::answer(SendFlowerDecorator::kAskMessageViewEvent,
                        plat::Value::dictionary({{"chatAskMessageView", plat::Value(banner)}}));
  const auto chat = stored(person());
  fill(chat, 30);
  auto page = openChat(chat);
  auto asked = EventListener::received(SendFlowerDecorator::kAskMessageViewEvent);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].param, plat::Value::dictionary({{"uid", "2002"}}));
  EXPECT_EQ(asked[0].caller[SendFlowerDecorator::kSourceControllerKey].asObject(), page);
  const auto unreadBar = page->lastUnReadContainerView->frame();
  const double below = unreadBar.origin.y + unreadBar.height();
  // Against the right edge, 120 being the banner's width, and directly below the bar of unread
  // messages.
  EXPECT_EQ(banner->frame(), (plat::Rect{{page->view()->bounds().width() - 120, below}, {120, 50}}));
  EXPECT_FALSE(banner->isHidden());

  // Nine ticks of one second leave it showing, and the tenth hides it.
  time.advance(std::chrono::seconds(9));
  ui->settle();
  EXPECT_FALSE(banner->isHidden());
  time.advance(std::chrono::seconds(1));
  ui->runAnimations();
  EXPECT_TRUE(banner->isHidden());
  // Moved up by its own height of 50, so it lies just above the page's top edge.
  EXPECT_DOUBLE_EQ(banner->frame().origin.y, -50);

  // A drag brings it back at once; a second drag while it shows does not restart the count.
  ASSERT_TRUE(ui->pan(page->tableView(), {0, 30}));
  ui->runAnimations();
  EXPECT_FALSE(banner->isHidden());
  EXPECT_DOUBLE_EQ(banner->frame().origin.y, below);
  time.advance(std::chrono::seconds(5));
  ASSERT_TRUE(ui->pan(page->tableView(), {0, -30}));
  ui->runAnimations();
  time.advance(std::chrono::seconds(3));
  ui->settle();
  EXPECT_FALSE(banner->isHidden());
  // This is about four seconds after the second drag, too few for a new count of ten, so the ticks
  // still run from the first drag.
  time.advance(std::chrono::seconds(1));
  ui->runAnimations();
  EXPECT_TRUE(banner->isHidden());

  // Once the page is gone no tick reaches it.
  std::weak_ptr<SendFlowerDecoratorViewModel> model = layer<SendFlowerDecorator>(page)->viewModel();
  navigation->popToRootViewController(false);
  ui->runAnimations();
  // The recorded event holds the page as its caller.
  EventListener::clear();
  asked.clear();
  page.reset();
  // The fixture's pointer to the list layer goes too, so that the test holds neither the page nor
  // a part of its chain.
  list.reset();
  ui->settle();
  time.advance(std::chrono::seconds(20));
  EXPECT_TRUE(model.expired());
}

}  // namespace
