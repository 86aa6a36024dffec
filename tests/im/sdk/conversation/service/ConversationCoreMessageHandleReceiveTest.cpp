// The receive path: arrived messages stored and delivered, acknowledgements (once a second, the
// highest inbox id, only after storing), duplicates, echoes, read notices, recall rules, system
// notices from people, and nothing lost or duplicated across repeated deliveries.

#include <gtest/gtest.h>

#include "ConversationServiceFixture.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/conversation/service/IMAckAssistant.h"
#include "im/sdk/conversation/service/IMSOnlineInfo.h"
#include "im/sdk/db/IMDatabaseQueue.h"

using namespace convtest;

namespace {

// The message tables, except that adding a row fails.
class AddFailingDB : public IMChatMsgDao {
 public:
  // Both ways of adding a row refuse, so an arrival fails whichever one the handler takes.
  // Everything else still runs against the real tables.
  bool conv_addMessage(IMSMessage&, const IMRecentConversationInfo&) override { return false; }
  bool conv_addReceivedMessage(IMSMessage&, const IMRecentConversationInfo&, const IMSInboxMessage&,
                               bool& inboxStored) override {
    // The out parameter is cleared as well, so the caller cannot take a value left in it as proof
    // that the inbox row was written.
    inboxStored = false;
    return false;
  }
};

// The message tables, except that recalling fails while `failRecall` is set.
class RecallFailingDB : public IMChatMsgDao {
 public:
  // Public so that a test can switch the failure off between two deliveries of the same recall.
  bool failRecall = true;
  bool conv_setRecallFlag(IMSMessage& message) override {
    // While the flag is set the inherited call is skipped and the row stays as it was; once it is
    // cleared, the real write decides the result.
    return !failRecall && IMChatMsgDao::conv_setRecallFlag(message);
  }
};

// Sender of the notices that should take effect. Tests send the same kind of content from a
// person's uid, such as 2002, to show the difference.
constexpr const char* kSystemId = "281474976720002";

// Each test starts with c1, a conversation with friend 2002, already open and observed. The
// signed-in user is 1000, so an arrival from 1000 is the user's own message.
class ReceiveTest : public ConversationServiceTest {
 protected:
  void SetUp() override {
    ConversationServiceTest::SetUp();
    // Entered before the conversation is opened, so the directory already knows c1 when the
    // manager is asked for it.
    directory->friends["c1"] = "2002";
    conversation = manager->getConversation("c1");
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests may use
    // `conversation` without checking it for null.
    ASSERT_TRUE(conversation);
    observer = observe(conversation);
  }

  // Looks the handler up through `manager` on each call, so it cannot be used after a test has
  // reset the manager; such a test must take the handler beforehand.
  void arrive(const IMCoreMessagePtr& core) { manager->messageHandle()->onCoreMessageArrived(core); }

  // Builds the content of a recall. It names its target by conversation and stored message time,
  // not by message id, and the time travels as a quoted string. `convId` is pasted in unescaped,
  // so pass plain ids.
  std::string recallNotice(const std::string& convId, std::uint64_t time) {
    return IMSMessage::composeContent("ctl/json", "{\"cmd\":\"RECALL_MESSAGE\",\"conv_id\":\"" + convId +
                                                      "\",\"msg_time\":\"" + std::to_string(time) + "\"}");
  }

  std::shared_ptr<IMSConversation> conversation;
  // Filled on the main queue, so a test has to call settle() before it reads new events.
  std::shared_ptr<RecordingObserver> observer;
};

TEST_F(ReceiveTest, AnArrivalIsStoredThenDeliveredOnTheMainQueueAndAcknowledged) {
  arrive(arrival("c1", "2002", 1, 10, textContent("hi")));
  EXPECT_TRUE(observer->events.empty());  // delivered asynchronously on the main queue
  settle();
  ASSERT_EQ(observer->ofKind("received").size(), 1u);
  // Indexing is allowed here because the assertion above has stopped the test if nothing was
  // delivered.
  auto message = observer->events[0].message;
  // The local id is the server's id times 1000: server id 1 becomes 1000. Later tests count on the
  // same factor.
  EXPECT_EQ(message->msgId, 1000u);
  EXPECT_EQ(message->status, IMSMessageStatusDone);
  EXPECT_EQ(conversation->unreadMessageAmount(), 1);
  EXPECT_EQ(conversation->latestMessage(), message);
  EXPECT_EQ(conversation->getMessagesBefore(nullptr, 10).size(), 1u);
  // A lookup that finds no row answers with inbox id 0 in these tests, so getting 10 back shows
  // that the inbox row was written with the message.
  EXPECT_EQ(inbox->inbox_getInboxMessage(10).inboxId, 10u);

  // The clock is manual. However much work settle() has run, the acknowledgement waits until the
  // test moves time on by a second.
  EXPECT_TRUE(ackedIds().empty());
  time.advance(std::chrono::seconds(1));
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{10}));
}

TEST_F(ReceiveTest, OneAcknowledgementASecondForTheHighestInboxIdOnly) {
  arrive(arrival("c1", "2002", 1, 10, textContent("a")));
  arrive(arrival("c1", "2002", 3, 12, textContent("c")));
  // The highest inbox id, 12, is deliberately not the last to arrive. Keeping the latest id
  // instead of the highest would acknowledge 11 here.
  arrive(arrival("c1", "2002", 2, 11, textContent("b")));
  time.advance(std::chrono::seconds(1));
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{12}));
  // A new message (server id 4) under an inbox id below the 12 already acknowledged. Two more
  // ticks must send nothing, since the acknowledged id does not go backwards.
  arrive(arrival("c1", "2002", 4, 11, textContent("again")));
  time.advance(std::chrono::seconds(2));
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{12}));

  // The last one may have been lost with the connection: once signed in again, it goes again.
  auto status = [&](long long value) {
    // Connection changes reach the handler by the same entry as messages, so the lambda can use
    // arrive() for them.
    auto notice = IMCoreMessage::initWithType(IMCoreNotifyConnectionStatusChange);
    notice->content.set(kCN_CSC_STATUS, value);
    arrive(notice);
  };
  // Status 2 by itself must not bring the acknowledgement back; the change to 1 further down does.
  status(2);
  time.advance(std::chrono::seconds(1));
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{12}));
  status(1);
  // Two ticks pass but 12 is repeated once, so signing in again causes a single resend and not one
  // every second.
  time.advance(std::chrono::seconds(2));
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{12, 12}));
}

TEST_F(ReceiveTest, AMessageThatCouldNotBeStoredIsNotAcknowledged) {
  auto failing = std::make_shared<AddFailingDB>();
  failing->setDatabaseSource(database);
  // From here `manager` works on the failing tables. The conversation and observer made in SetUp
  // came from the manager before it, so the test opens and observes c1 anew.
  makeManager(failing);
  auto fresh = manager->getConversation("c1");
  auto watcher = observe(fresh);
  manager->messageHandle()->onCoreMessageArrived(arrival("c1", "2002", 1, 10, textContent("lost?")));
  time.advance(std::chrono::seconds(2));
  settle();
  EXPECT_TRUE(ackedIds().empty());
  EXPECT_TRUE(watcher->events.empty());
  // The inbox row is missing too. It must not be left behind without its message, or the inbox
  // would claim something the message table does not hold.
  EXPECT_EQ(inbox->inbox_getInboxMessage(10).inboxId, 0u);
}

// A recall the table could not take leaves the message shown; unacknowledged, the recall comes
// again and is then applied.
TEST_F(ReceiveTest, ARecallWhoseWriteFailsIsNotAcknowledgedAndTakesEffectWhenGivenAgain) {
  auto failing = std::make_shared<RecallFailingDB>();
  failing->setDatabaseSource(database);
  makeManager(failing);
  auto fresh = manager->getConversation("c1");
  auto watcher = observe(fresh);
  manager->messageHandle()->onCoreMessageArrived(arrival("c1", "2002", 1, 10, textContent("oops")));
  time.advance(std::chrono::seconds(1));
  settle();
  ASSERT_EQ(ackedIds(), (std::vector<std::uint64_t>{10}));
  // The recall has to carry the time the message was stored with, so it is read from the delivered
  // message.
  const std::uint64_t storedTime = watcher->events[0].message->time;

  manager->messageHandle()->onCoreMessageArrived(
      arrival("c1", "2002", 2, 11, recallNotice("c1", storedTime)));
  time.advance(std::chrono::seconds(2));
  settle();
  // Two ticks have passed and the list still ends at 10: inbox id 11 is held back because its
  // recall was not written.
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{10}));
  EXPECT_EQ(inbox->inbox_getInboxMessage(11).inboxId, 0u);
  EXPECT_FALSE(messages->conv_getMessageByTime(storedTime, "c1")->isRecall);
  EXPECT_TRUE(watcher->ofKind("recall").empty());

  // The manager shares this object with the test, so the change applies to the next delivery
  // without a new manager.
  failing->failRecall = false;
  manager->messageHandle()->onCoreMessageArrived(
      arrival("c1", "2002", 2, 11, recallNotice("c1", storedTime)));
  time.advance(std::chrono::seconds(1));
  settle();
  // The second delivery has the same server id 2 and inbox id 11 as the first. It is applied and
  // acknowledged now, so the failed attempt did not mark it as a duplicate.
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{10, 11}));
  EXPECT_TRUE(messages->conv_getMessageByTime(storedTime, "c1")->isRecall);
  EXPECT_EQ(watcher->ofKind("recall").size(), 1u);
}

// Signing out ends the conversation manager before the connection: what still arrives is kept
// for the next sign-in, neither written nor acknowledged now.
TEST_F(ReceiveTest, AnArrivalDuringSignOutIsNotAcknowledged) {
  // Taken before the manager goes, because the handler can outlive it: that is the state during
  // sign-out, with the connection still delivering.
  const auto handle = manager->messageHandle();
  // The test's own reference is dropped first, so that it does not keep the conversation alive
  // past its manager.
  conversation.reset();
  manager.reset();
  handle->onCoreMessageArrived(arrival("c1", "2002", 1, 10, textContent("late")));
  time.advance(std::chrono::seconds(2));
  settle();
  EXPECT_TRUE(ackedIds().empty());
  EXPECT_EQ(inbox->inbox_getInboxMessage(10).inboxId, 0u);
  EXPECT_TRUE(observer->events.empty());
}

TEST_F(ReceiveTest, AnEntityGroupMessageIsStoredBeforeItIsAcknowledged) {
  arrive(arrival("e1", "2002", 1, 10, textContent("to the entity group"), 2));
  time.advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{10}));
  // Rows are looked up by conversation id and type together, so the 2 here must match the type
  // given to the arrival above.
  EXPECT_EQ(messages->conv_getLatestCountMessage("e1", 10, 2).size(), 1u);
}

TEST_F(ReceiveTest, DuplicatesAndOwnEchoesAreAcknowledgedButNotDelivered) {
  arrive(arrival("c1", "2002", 1, 10, textContent("once")));
  // The same message under a new inbox id. Duplicates are recognised by sender and message id, so
  // the fresh inbox id 11 does not make it a new message.
  arrive(arrival("c1", "2002", 1, 11, textContent("once")));
  auto echo = arrival("c1", "1000", 2, 12, textContent("mine"));
  // This flag is what makes the arrival an echo of something this client sent. Without it, a
  // message from 1000 counts as sent from another device and is delivered, as the next test shows.
  echo->content.set(kCN_CONV_MSG_ARRIVED_IS_SENDBYMYSELF, true);
  arrive(echo);
  time.advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(observer->ofKind("received").size(), 1u);
  EXPECT_EQ(conversation->getMessagesBefore(nullptr, 10).size(), 1u);
  // The duplicate (11) and the echo (12) raise the acknowledged id although neither was delivered;
  // otherwise the server would go on sending them.
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{12}));
  EXPECT_EQ(inbox->inbox_getInboxMessage(12).inboxId, 12u);
}

TEST_F(ReceiveTest, MyOwnMessageFromAnotherDeviceIsReadAndClearsTheUnreadCount) {
  arrive(arrival("c1", "2002", 1, 10, textContent("unread")));
  settle();
  ASSERT_EQ(conversation->unreadMessageAmount(), 1);
  // From the user's own uid but without the echo flag. Having written in the conversation
  // elsewhere implies having read it, so the count falls from 1 to 0.
  arrive(arrival("c1", "1000", 2, 11, textContent("from my desktop")));
  settle();
  EXPECT_EQ(conversation->unreadMessageAmount(), 0);
  EXPECT_TRUE(observer->events.back().message->isRead);
}

TEST_F(ReceiveTest, AReadNoticeMarksTheConversationReadWithoutSendingAnything) {
  arrive(arrival("c1", "2002", 1, 10, textContent("x")));
  settle();
  auto notice = IMCoreMessage::initWithType(IMCoreNotifyMarkRead);
  notice->content.set(kCN_MARK_READ_CONV_MSG_REQ_CONV_ID, "c1");
  arrive(notice);
  settle();
  EXPECT_EQ(conversation->unreadMessageAmount(), 0);
  EXPECT_EQ(observer->ofKind("read").size(), 1u);
  // The server already knows of this read, so the client must not answer with a read request of
  // its own.
  EXPECT_TRUE(sender->ofType(IMCoreNotifyMarkRead).empty());
  // Checked in the table as well, since the conversation's count above could be right in memory
  // while the rows stayed unread.
  EXPECT_EQ(messages->conv_getUnreadMessageAmount("c1", 0), 0);
}

TEST_F(ReceiveTest, RecallRules) {
  // c2 gets the same friend as c1, so in the first two cases the sender is right and the
  // conversation alone is what makes the recall invalid.
  directory->friends["c2"] = "2002";
  arrive(arrival("c1", "2002", 1, 10, textContent("to recall")));
  settle();
  const std::uint64_t storedTime = observer->events[0].message->time;

  struct Case {
    const char* name;
    // The conversation the notice is delivered in; `target` is the one named inside its content. A
    // recall counts when the two agree and its sender also sent the message.
    std::string arrivedIn;
    std::string sender;
    std::string target;
    bool honoured;
  };
  // The honoured case has to stay last. All cases aim at the same row, and once it is recalled the
  // earlier ones could no longer show that it was left alone.
  const Case cases[] = {
      {"for another conversation", "c2", "2002", "c1", false},
      {"naming another conversation", "c1", "2002", "c2", false},
      {"from someone else", "c1", "3003", "c1", false},
      {"from the user's own uid", "c1", "1000", "c1", false},
      {"from the sender", "c1", "2002", "c1", true},
  };
  std::uint64_t serverId = 100;
  for (const auto& c : cases) {
    // Each case gets its own server and inbox id, from 101 up, so none is dropped as a repeat of
    // an earlier notice.
    ++serverId;
    arrive(arrival(c.arrivedIn, c.sender, serverId, serverId, recallNotice(c.target, storedTime)));
    settle();
    auto row = messages->conv_getMessageByTime(storedTime, "c1");
    ASSERT_TRUE(row) << c.name;
    EXPECT_EQ(row->isRecall, c.honoured) << c.name;
    // The observer's events add up over the whole loop, so this stays 0 until the last case and is
    // 1 there.
    EXPECT_EQ(observer->ofKind("recall").size(), c.honoured ? 1u : 0u) << c.name;
  }
  // The notice itself is never stored nor delivered.
  EXPECT_EQ(observer->ofKind("received").size(), 1u);
}

TEST_F(ReceiveTest, MyOtherDeviceMayRecallMyMessage) {
  arrive(arrival("c1", "1000", 1, 10, textContent("mine")));
  settle();
  const std::uint64_t storedTime = observer->events[0].message->time;
  // Here 1000 is also the sender of the message, so the recall is honoured; in RecallRules the
  // same uid failed because the message came from 2002.
  arrive(arrival("c1", "1000", 2, 11, recallNotice("c1", storedTime)));
  settle();
  EXPECT_TRUE(messages->conv_getMessageByTime(storedTime, "c1")->isRecall);
  EXPECT_EQ(observer->ofKind("recall").size(), 1u);
}

// A group or friend notice is acknowledged only once its change is written, as an arrival is:
// one whose store refused it comes again and is applied then.
TEST_F(ReceiveTest, ANoticeWhoseChangeWasNotWrittenIsNotAcknowledged) {
  directory->noticesWritten = false;
  arrive(arrival("c1", kSystemId, 1, 10, R"({"cmd":"NTF_GRP_MB_DELETED","info":{"gid":9}})"));
  time.advance(std::chrono::seconds(2));
  settle();
  // The notice did reach the directory once, so the missing acknowledgement comes from the refused
  // write and not from the notice being ignored.
  EXPECT_EQ(directory->noticesHandled, 1);
  EXPECT_TRUE(ackedIds().empty());
  EXPECT_EQ(inbox->inbox_getInboxMessage(10).inboxId, 0u);

  directory->noticesWritten = true;
  arrive(arrival("c1", kSystemId, 1, 10, R"({"cmd":"NTF_GRP_MB_DELETED","info":{"gid":9}})"));
  time.advance(std::chrono::seconds(2));
  settle();
  // Handled a second time under the same server and inbox id: a refused notice must not be
  // remembered as already seen.
  EXPECT_EQ(directory->noticesHandled, 2);
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{10}));
}

TEST_F(ReceiveTest, NoticesAndEventsFromAPersonHaveNoEffect) {
  // The events that may be triggered at all. The sender is checked too, so a person sending an
  // allowed name still triggers nothing.
  manager->messageHandle()->allowedEventNames = {"refresh"};
  const std::string event =
      IMSMessage::composeContent("event/json", "{\"event_name\":\"refresh\",\"isShow\":1}");
  auto fromPerson = arrival("c1", "2002", 1, 10, event);
  fromPerson->content.set(kCN_CONV_MSG_ARRIVED_NEED_ACK, false);
  arrive(fromPerson);
  settle();
  EXPECT_EQ(directory->noticesHandled, 0);
  EXPECT_TRUE(directory->triggered.empty());
  EXPECT_EQ(observer->ofKind("received").size(), 1u);  // shown as a plain system message

  auto fromServer = arrival("c1", kSystemId, 2, 11, event);
  fromServer->content.set(kCN_CONV_MSG_ARRIVED_NEED_ACK, false);
  arrive(fromServer);
  auto notAllowed = arrival("c1", kSystemId, 3, 12,
                            IMSMessage::composeContent("event/json", "{\"event_name\":\"signout\"}"));
  notAllowed->content.set(kCN_CONV_MSG_ARRIVED_NEED_ACK, false);
  arrive(notAllowed);
  settle();
  // Both server events are passed to the directory, even the one not on the list. The list limits
  // what is triggered, which is why the next line finds refresh alone.
  EXPECT_EQ(directory->noticesHandled, 2);
  EXPECT_EQ(directory->triggered, (std::vector<std::string>{"refresh"}));
}

TEST_F(ReceiveTest, ABatchDeliversItsMessagesAndTheServiceSeesTheRemainder) {
  auto batch = IMCoreMessage::initWithType(IMCoreNotifyMessageBatchArrived);
  plat::Value items = plat::Value::array();
  for (std::uint64_t i = 1; i <= 3; ++i)
    items.push_back(arrival("c1", "2002", i, 20 + i, textContent("b" + std::to_string(i))));
  batch->content.set(kCN_CONV_MSG_ARRIVED_MSG_BATCH, items);
  batch->content.set(kCN_CONV_MSG_ARRIVED_MSG_REMAIN, 3);
  arrive(batch);
  time.advance(std::chrono::seconds(1));
  settle();
  ASSERT_EQ(dispatcher->batches.size(), 1u);
  // `first` holds the messages given to the service and `second` the remainder reported by the
  // server, passed on as it came.
  EXPECT_EQ(dispatcher->batches[0].first.size(), 3u);
  EXPECT_EQ(dispatcher->batches[0].second, 3);
  EXPECT_EQ(observer->ofKind("received").size(), 3u);
  // The three inbox ids are 21 to 23, and one acknowledgement for the highest covers the batch.
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{23}));
}

// A batch or an inbox page: `count` arrivals in turn from c1's friend and from c2's (a
// conversation without a table yet), ids and inbox ids counting from `first`.
plat::Value arrivalsOf(std::uint64_t first, std::uint64_t count) {
  plat::Value items = plat::Value::array();
  // The end is exclusive: arrivalsOf(201, 60) gives 201 to 260.
  for (std::uint64_t i = first; i < first + count; ++i) {
    // Even ids go to c1 and odd ones to c2, so an even `count` splits equally: arrivalsOf(1, 100)
    // gives each conversation 50. The expected sizes and ids in the tests below rest on this.
    const bool mine = i % 2 == 0;
    items.push_back(
        arrival(mine ? "c1" : "c2", mine ? "2002" : "3003", i, i, textContent("m" + std::to_string(i))));
  }
  return items;
}

// Wraps items as the answer to an inbox fetch. They sit under the same key as in a pushed batch,
// but no remainder is set.
IMCoreMessagePtr inboxPage(const plat::Value& items) {
  auto answer = IMCoreMessage::initWithType(IMCoreNotifyGetInboxMessage);
  answer->content.set(kCN_CONV_MSG_ARRIVED_MSG_BATCH, items);
  return answer;
}

TEST_F(ReceiveTest, AFetchedPageIsStoredInOneCommitOnceEachAndAcknowledgedAfterIt) {
  directory->friends["c2"] = "3003";
  arrive(arrival("c1", "2002", 2, 2, textContent("m2")));  // stored before, given again below
  // Read after the single arrival above, so that its own commit is not counted with the page's.
  const auto commitsBefore = database->dataBaseQueue()->commits();

  auto items = arrivalsOf(1, 100);
  // Repeats within the page: of one of its own and of the one stored before.
  items.push_back(arrival("c2", "3003", 51, 151, textContent("m51")));
  // Server id 2 comes three times in all: before the page, as the page's second item, and here
  // under inbox id 152.
  items.push_back(arrival("c1", "2002", 2, 152, textContent("m2")));
  manager->messageHandle()->handleReceiveInboxMessage(inboxPage(items));

  // All 102 items share one transaction, including the making of c2's table. A commit for each
  // message would show up here as a larger difference.
  EXPECT_EQ(database->dataBaseQueue()->commits() - commitsBefore, 1u);
  const auto c1 = messages->conv_getLatestCountMessage("c1", 200, 0);
  const auto c2 = messages->conv_getLatestCountMessage("c2", 200, 0);
  // The even ids 2 to 100: one row was there before the page and the page added 49.
  ASSERT_EQ(c1.size(), 50u);
  ASSERT_EQ(c2.size(), 50u);
  // In the order they came, newest first.
  EXPECT_EQ(c1.front()->msgId, 100'000u);
  EXPECT_EQ(c1.back()->msgId, 2'000u);
  EXPECT_EQ(c2.front()->msgId, 99'000u);
  EXPECT_EQ(c2.back()->msgId, 1'000u);
  EXPECT_EQ(messages->conv_getUnreadMessageAmount("c2", 0), 50u);
  // The ids at both ends of the page and those of the two repeats. A repeat adds no message row,
  // but its inbox id is still recorded.
  for (std::uint64_t id : {1u, 100u, 151u, 152u})
    EXPECT_EQ(inbox->inbox_getInboxMessage(id).inboxId, id);
  time.advance(std::chrono::seconds(1));
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{152}));
}

TEST_F(ReceiveTest, ATableABatchMakesGetsItsIndexesAtTheConversationsFirstUse) {
  directory->friends["c2"] = "3003";
  directory->friends["c3"] = "4004";
  const auto indexesOf = [&](const std::string& table) {
    std::vector<std::string> names;
    EXPECT_TRUE(database->dataBaseQueue()->inDatabase([&](sqlite::Database& db) {
      const auto rows = db.executeQuery(
          "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? ORDER BY name", {table});
      // A fatal assertion inside a lambda leaves the lambda and not the test. `names` then stays
      // empty, and the caller's comparison fails as well.
      ASSERT_TRUE(rows);
      for (const auto row : *rows)
        names.push_back(row["name"].stringValue());
    }));
    return names;
  };
  // Listed in alphabetical order, to match the ORDER BY in indexesOf.
  const auto allFive = [](const std::string& table) {
    return std::vector<std::string>{"idx_" + table + "_ack", "idx_" + table + "_messageId",
                                    "idx_" + table + "_read", "idx_" + table + "_replaceId",
                                    "idx_" + table + "_time"};
  };
  // How the duplicate check of an arrival reads c2's table.
  const auto duplicateCheckPlan = [&] {
    std::string plan;
    EXPECT_TRUE(database->dataBaseQueue()->inDatabase([&](sqlite::Database& db) {
      // SQLite describes here how it would run the query without running it, and the detail column
      // names the index it picked. That an index exists does not yet mean it is used.
      const auto rows = db.executeQuery(
          "EXPLAIN QUERY PLAN select dbId from \"Msg_0_c2\" where sender=? and messageId=? limit 1",
          {"3003", 1});
      ASSERT_TRUE(rows);
      for (const auto row : *rows)
        plan += row["detail"].stringValue() + ";";
    }));
    return plan;
  };
  const std::vector<std::string> duplicateCheckIndex{"idx_Msg_0_c2_messageId"};
  manager->messageHandle()->handleReceiveInboxMessage(inboxPage(arrivalsOf(1, 100)));
  // Made with its rows and the one index its next page's duplicate checks read, without the
  // others, whose making costs a search of the whole schema each.
  EXPECT_EQ(indexesOf("Msg_0_c2"), duplicateCheckIndex);
  EXPECT_NE(duplicateCheckPlan().find("idx_Msg_0_c2_messageId"), std::string::npos) << duplicateCheckPlan();
  // Its next batch makes them, in its own transaction, and loses no row: the bare table never
  // holds more than the batch that made it.
  manager->messageHandle()->handleReceiveInboxMessage(inboxPage(arrivalsOf(101, 2)));
  EXPECT_EQ(indexesOf("Msg_0_c2"), allFive("Msg_0_c2"));
  // Of ids 101 and 102 only the odd one is c2's, so the 50 rows become 51.
  EXPECT_EQ(messages->conv_getLatestCountMessage("c2", 200, 0).size(), 51u);
  // Repeats of what it holds are still found once it has them.
  manager->messageHandle()->handleReceiveInboxMessage(inboxPage(arrivalsOf(1, 4)));
  // Ids 1 and 3 are c2's and already stored, so the count stays at 51.
  EXPECT_EQ(messages->conv_getLatestCountMessage("c2", 200, 0).size(), 51u);

  // A table of one batch alone is read without them, whole; its first write makes them.
  manager->messageHandle()->handleReceiveInboxMessage(
      inboxPage(plat::Value::array({arrival("c3", "4004", 1, 301, textContent("c3 first"))})));
  const std::vector<std::string> onlyC3sDuplicateCheck{"idx_Msg_0_c3_messageId"};
  EXPECT_EQ(indexesOf("Msg_0_c3"), onlyC3sDuplicateCheck);
  EXPECT_EQ(messages->conv_getLatestCountMessage("c3", 200, 0).size(), 1u);
  // Asked again after the read above, to show that reading does not make the other indexes.
  EXPECT_EQ(indexesOf("Msg_0_c3"), onlyC3sDuplicateCheck);
  // The first write to c3 after its batch. It has to make the missing indexes and still mark the
  // row read.
  ASSERT_TRUE(messages->conv_setAllMessagesRead("c3", 0));
  EXPECT_EQ(messages->conv_getUnreadMessageAmount("c3", 0), 0u);
  EXPECT_EQ(indexesOf("Msg_0_c3"), allFive("Msg_0_c3"));
  manager->messageHandle()->handleReceiveInboxMessage(
      inboxPage(plat::Value::array({arrival("c3", "4004", 1, 301, textContent("c3 first"))})));
  EXPECT_EQ(messages->conv_getLatestCountMessage("c3", 200, 0).size(), 1u);
}

TEST_F(ReceiveTest, ABatchWhoseCommitIsRefusedKeepsNothingAndIsNeitherAcknowledgedNorDelivered) {
  directory->friends["c2"] = "3003";
  // This arrival also makes c1's table, which must exist before a trigger can be put on it.
  arrive(arrival("c1", "2002", 200, 200, textContent("before")));
  time.advance(std::chrono::seconds(1));
  settle();
  ASSERT_EQ(ackedIds(), (std::vector<std::uint64_t>{200}));
  // One row of the batch cannot be written, as on a full disk.
  ASSERT_TRUE(database->dataBaseQueue()->inDatabase([](sqlite::Database& db) {
    // 240000 is server id 240, an even one and so c1's. It is the 40th of the 60 items, so rows
    // written before it have to be undone.
    ASSERT_TRUE(
        db.executeUpdate("CREATE TRIGGER refuse BEFORE INSERT ON \"Msg_0_c1\" WHEN NEW.messageId = 240000 "
                         "BEGIN SELECT RAISE(ABORT, 'full'); END",
                         {}));
  }));
  auto batch = IMCoreMessage::initWithType(IMCoreNotifyMessageBatchArrived);
  batch->content.set(kCN_CONV_MSG_ARRIVED_MSG_BATCH, arrivalsOf(201, 60));
  batch->content.set(kCN_CONV_MSG_ARRIVED_MSG_REMAIN, 3);
  arrive(batch);
  time.advance(std::chrono::seconds(2));
  settle();

  EXPECT_EQ(messages->conv_getLatestCountMessage("c1", 200, 0).size(), 1u);
  EXPECT_TRUE(messages->conv_getLatestCountMessage("c2", 200, 0).empty());
  // The first and last inbox ids of the batch: neither the rows before the refused one nor those
  // after it may stay.
  EXPECT_EQ(inbox->inbox_getInboxMessage(201).inboxId, 0u);
  EXPECT_EQ(inbox->inbox_getInboxMessage(260).inboxId, 0u);
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{200}));
  ASSERT_EQ(dispatcher->batches.size(), 1u);
  // The service still hears of the batch, but with no messages in it, as none was kept.
  EXPECT_TRUE(dispatcher->batches[0].first.empty());
  EXPECT_EQ(observer->ofKind("received").size(), 1u);

  // Given again once the disk takes it, the whole batch is stored, the new table with it.
  ASSERT_TRUE(database->dataBaseQueue()->inDatabase(
      [](sqlite::Database& db) { ASSERT_TRUE(db.executeUpdate("DROP TRIGGER refuse", {})); }));
  // The same object is handed over again, so ids and inbox ids are exactly those refused before.
  arrive(batch);
  time.advance(std::chrono::seconds(1));
  settle();
  // 30 from the batch and the one stored before it.
  EXPECT_EQ(messages->conv_getLatestCountMessage("c1", 200, 0).size(), 31u);
  EXPECT_EQ(messages->conv_getLatestCountMessage("c2", 200, 0).size(), 30u);
  EXPECT_EQ(ackedIds(), (std::vector<std::uint64_t>{200, 260}));
  ASSERT_EQ(dispatcher->batches.size(), 2u);
  EXPECT_EQ(dispatcher->batches[1].first.size(), 60u);
}

TEST_F(ReceiveTest, NothingIsLostOrDuplicatedAcrossRepeatedDeliveries) {
  // The server delivers 1,000 messages; the connection drops 50 times, and after each drop the
  // server delivers again everything after the last acknowledged inbox id.
  constexpr std::uint64_t kMessages = 1000;
  // 1,000 messages over 50 drops makes rounds of 20: ids 1 to 20, then 21 to 40, and so on, each
  // round ending in one drop.
  constexpr std::uint64_t kDrops = 50;
  std::uint64_t next = 1;
  std::uint64_t drops = 0;
  while (next <= kMessages) {
    const std::uint64_t end = std::min(kMessages, next + kMessages / kDrops - 1);
    for (std::uint64_t id = next; id <= end; ++id)
      arrive(arrival("c1", "2002", id, id, textContent("m" + std::to_string(id))));
    if (drops < kDrops) {
      ++drops;
      // Dropped before the acknowledgement left: the last few are delivered again.
      const std::uint64_t acked = ackedIds().empty() ? 0 : ackedIds().back();
      // Starts after the last acknowledged id but goes back five ids from the end at most. In the
      // first round (end 20, nothing acknowledged) that is 15 to 20; in the second (end 40, 20
      // acknowledged) 35 to 40. Each round thus repeats six messages.
      for (std::uint64_t id = std::max<std::uint64_t>(acked + 1, end > 5 ? end - 5 : 1); id <= end; ++id)
        arrive(arrival("c1", "2002", id, id, textContent("m" + std::to_string(id))));
    }
    // The tick comes after the repeats, so the round was still unacknowledged when they arrived.
    time.advance(std::chrono::seconds(1));
    next = end + 1;
  }
  settle();
  EXPECT_EQ(drops, kDrops);
  // Asks for twice as many as were sent, so that duplicates would show in the size instead of
  // being cut off by the limit.
  auto stored = conversation->getMessagesBefore(nullptr, 2000);
  ASSERT_EQ(stored.size(), kMessages);
  for (std::size_t i = 0; i < stored.size(); ++i)
    EXPECT_EQ(stored[i]->msgId, (kMessages - i) * 1000) << i;  // newest first, each once
  EXPECT_EQ(observer->ofKind("received").size(), kMessages);
  EXPECT_EQ(ackedIds().back(), kMessages);
  const auto acks = ackedIds();
  // With repeats of lower ids arriving in every round, the acknowledged id must still not go back.
  EXPECT_TRUE(std::is_sorted(acks.begin(), acks.end()));
}

TEST(IMSOnlineInfoTest, PlatformBits) {
  struct Case {
    std::vector<std::int64_t> platforms;
    bool pushing;
    std::int32_t bits;
  };
  // Platforms 1 to 4 stand for the bits 1, 2, 4 and 8, so 1 and 2 give 3, and 3 and 4 give 12. A
  // platform outside them, such as 9, adds nothing, and in the first case the pushing flag makes
  // the result 0 although platform 2 is present.
  const Case cases[] = {{{2}, true, 0}, {{1, 2}, false, 3}, {{3, 4}, false, 12}, {{9}, false, 0}};
  for (const auto& c : cases) {
    IMSOnlineInfo info;
    info.platFormTypeArray = c.platforms;
    info.isIOSPushing = c.pushing;
    EXPECT_EQ(info.mutlPointPlatformType(), c.bits);
  }
}

}  // namespace
