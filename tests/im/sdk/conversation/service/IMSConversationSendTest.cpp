// Sending through a conversation: the status callbacks, the stored row, failures, the messages
// that are neither stored nor reported, and the upload queue's order and waiting rules.

#include <gtest/gtest.h>

#include "ConversationServiceFixture.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/conversation/IMSEventMessage.h"
#include "im/sdk/conversation/IMSLiveMessageCache.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "platform/notify/NotificationCenter.h"

using namespace convtest;

namespace {

// The message tables, except that rewriting a row fails.
class RewriteFailingDB : public IMChatMsgDao {
 public:
  // Counts the attempts, so a test can tell a single try from a repeated one.
  int updates = 0;
  // Only this override fails. Inserts and reads keep the inherited behaviour, so a line is stored
  // normally and the trouble starts when its answer comes in.
  bool conv_updateSentMessage(const IMSMessage&, const SentOutcome&) override {
    ++updates;
    return false;
  }
};

class SendTest : public ConversationServiceTest {};

TEST_F(SendTest, TextIsStoredSentAndReportedWithTheServerIdAndTime) {
  auto conversation = friendConversation("c1");
  ASSERT_TRUE(conversation);
  auto observer = observe(conversation);
  auto message = textMessage("hello");
  conversation->sendMessage(message);
  settle();

  auto sends = sender->ofType(IMCoreNotifySendConversationMessage);
  ASSERT_EQ(sends.size(), 1u);
  const auto& content = sends[0].message->content;
  EXPECT_EQ(content[kCN_SEND_CONV_MSG_CONVERSATION_ID].stringValue(), "c1");
  EXPECT_EQ(content[kCN_SEND_CONV_MSG_CONVERSATION_TYPE].stringValue(), "0");
  EXPECT_EQ(content[kCN_SEND_CONV_MSG_CONVERSATION_QOS].integerValue(), 0);
  EXPECT_EQ(message->sender->uriString(), "1000");
  // Times hold seconds in the upper 32 bits. Before the server answers, this locally stamped time
  // has nothing in the lower half.
  EXPECT_EQ(message->time & 0xFFFFFFFFu, 0u);

  ASSERT_EQ(observer->ofKind("send").size(), 1u);
  EXPECT_EQ(observer->events[0].status, IMSMessageStatusSending);
  // The message already has an id while it is being sent, before any server id exists. The cache
  // holds one entry for as long as the answer is open.
  EXPECT_NE(observer->events[0].msgId, 0u);
  EXPECT_EQ(conversation->messageDbIdCache()->count(), 1u);

  // The seconds go into the high half and 5 into the low half. The ull suffix makes the shift 64
  // bits wide; a 32-bit operand could not be shifted by 32.
  const std::uint64_t serverTime = (1767600100ull << 32) + 5;
  ASSERT_TRUE(answerSend(7, serverTime));
  settle();
  auto reported = observer->ofKind("send");
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[1].status, IMSMessageStatusDone);
  // The 7 given to answerSend() appears as message id 7000, both in the callback and in the stored
  // row.
  EXPECT_EQ(reported[1].msgId, 7000u);
  EXPECT_EQ(conversation->messageDbIdCache()->count(), 0u);

  auto stored = conversation->getMessagesBefore(nullptr, 10);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->status, IMSMessageStatusDone);
  EXPECT_EQ(stored[0]->msgId, 7000u);
  EXPECT_EQ(stored[0]->time, serverTime);
  // This compares pointers: the latest message is the very object the caller sent, not a copy read
  // back from the table.
  EXPECT_EQ(conversation->latestMessage(), message);
}

TEST_F(SendTest, AnOwnLineIsNeverStampedBeforeTheNewestLineShown) {
  auto conversation = friendConversation("c1");
  ASSERT_TRUE(conversation);
  // The friend's line carries a time an hour past this device's idea of now.
  auto theirs = textMessage("sent later by their clock");
  theirs->sender = IMSURI::initWithStringUid("2000");
  theirs->msgId = 9000;
  // Seconds are shifted into the high half, so this line is 3600 << 32 ahead of a stamp taken now.
  theirs->time = (ServerTime::time() + 3600) << 32;
  conversation->deliverReceived(theirs, IMSConversation::Delivery::Single);
  settle();
  ASSERT_EQ(conversation->latestMessage(), theirs);

  auto mine = textMessage("reply");
  conversation->sendMessage(mine);
  settle();
  // A stamp from the local clock alone would fall about an hour short. The reply must be strictly
  // later, since an equal time would not place it after the friend's line.
  EXPECT_GT(mine->time, theirs->time);
}

// Two sends get different refusals, the no-permission code and a plain 500. Both end as failed,
// but only the first posts the notification.
TEST_F(SendTest, AFailedSendEndsFailedAndNoPermissionIsAnnouncedOnce) {
  auto conversation = friendConversation("c1");
  auto observer = observe(conversation);
  int noPermission = 0;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      ConversationCoreMessageHandle::kNoPermissionNotification,
      [&](const plat::Notification&) { ++noPermission; });
  conversation->sendMessage(textMessage("a"));
  conversation->sendMessage(textMessage("b"));
  settle();
  ASSERT_TRUE(sender->answer(IMCoreNotifySendConversationMessage, nullptr,
                             ConversationCoreMessageHandle::kNoPermissionCode));
  ASSERT_TRUE(sender->answer(IMCoreNotifySendConversationMessage, nullptr, 500));
  settle();
  plat::NotificationCenter::defaultCenter()->removeObserver(token);

  EXPECT_EQ(noPermission, 1);
  auto reported = observer->ofKind("send");
  // Both messages are sent before anything is answered, so entries 0 and 1 are the sending reports
  // and entries 2 and 3 the failures.
  ASSERT_EQ(reported.size(), 4u);
  EXPECT_EQ(reported[2].status, IMSMessageStatusFailed);
  EXPECT_EQ(reported[3].status, IMSMessageStatusFailed);
  for (const auto& row : conversation->getMessagesBefore(nullptr, 10))
    EXPECT_EQ(row->status, IMSMessageStatusFailed);
  EXPECT_EQ(conversation->messageDbIdCache()->count(), 0u);
}

// The chat's table refuses the line: nothing is sent, but the line shows as failed, as one the
// network refused, each such line as its own; once the table takes rows again, resending stores
// and sends it.
TEST_F(SendTest, ALineTheStoreRefusesShowsAsFailedAndCanBeResent) {
  auto conversation = friendConversation("c1");
  ASSERT_TRUE(conversation);
  // The trigger below names this table, so the table has to exist before the trigger can be
  // created.
  ASSERT_TRUE(database->conv_isTableExistInDatabase("c1", 0));
  database->dataBaseQueue()->inDatabase([](sqlite::Database& db) {
    // The trigger aborts inserts only. Reads still work, which lets the test see that the chat has
    // no rows while the lines are refused.
    ASSERT_TRUE(db.executeStatements(
        "CREATE TRIGGER refuse BEFORE INSERT ON Msg_0_c1 BEGIN SELECT RAISE(ABORT, 'full'); END"));
  });
  auto observer = observe(conversation);
  auto first = textMessage("first words");
  auto second = textMessage("second words");
  conversation->sendMessage(first);
  conversation->sendMessage(second);
  settle();
  EXPECT_TRUE(sender->ofType(IMCoreNotifySendConversationMessage).empty());
  const auto shown = observer->ofKind("send");
  ASSERT_EQ(shown.size(), 2u) << "a refused line vanished";
  EXPECT_EQ(shown[0].message, first);
  EXPECT_EQ(shown[0].status, IMSMessageStatusFailed);
  EXPECT_EQ(shown[1].status, IMSMessageStatusFailed);
  // Without rows the two lines have no stored identity to tell them apart, yet they must not
  // compare equal, or a list that matches by equality would merge them.
  EXPECT_FALSE(first->isEqual(*second)) << "two refused lines would show as one";
  EXPECT_TRUE(conversation->getMessagesBefore(nullptr, 10).empty());

  database->dataBaseQueue()->inDatabase(
      [](sqlite::Database& db) { ASSERT_TRUE(db.executeStatements("DROP TRIGGER refuse")); });
  // Deleting must succeed although no row was ever written, because the resend that follows starts
  // with this step.
  ASSERT_TRUE(conversation->deleteMessage(first)) << "a line without a row deletes as nothing";
  conversation->sendMessage(first);
  settle();
  EXPECT_EQ(sender->ofType(IMCoreNotifySendConversationMessage).size(), 1u);
  // The last report is sending, not done, because the test gives this send no answer.
  EXPECT_EQ(observer->ofKind("send").back().status, IMSMessageStatusSending);
  ASSERT_EQ(conversation->getMessagesBefore(nullptr, 10).size(), 1u);
}

// These messages skip the table and the observers altogether. They go out with qos 1, where stored
// messages go out with 0.
TEST_F(SendTest, CustomAndEventMessagesGoAtOnceWithoutRowOrCallback) {
  auto conversation = friendConversation("c1");
  auto observer = observe(conversation);
  conversation->sendMessage(IMSCustomMessage::messageWithType("TYPING", "{}"));
  auto event = std::make_shared<IMSEventMessage>();
  event->content = IMSMessage::composeContent("event/json", "{}");
  conversation->sendMessage(event);
  settle();

  auto sends = sender->ofType(IMCoreNotifySendConversationMessage);
  ASSERT_EQ(sends.size(), 2u);
  for (const auto& s : sends) {
    EXPECT_EQ(s.message->content[kCN_SEND_CONV_MSG_CONVERSATION_QOS].integerValue(), 1);
    EXPECT_FALSE(s.success);
  }
  EXPECT_TRUE(observer->events.empty());
  EXPECT_TRUE(conversation->getMessagesBefore(nullptr, 10).empty());
}

// This is the same message class as the typing notice above. The type string alone puts it on the
// stored path, with qos 0, a row and a report; the one report is the sending one, as no answer is
// given.
TEST_F(SendTest, ShakeWindowIsStoredAndAnswered) {
  auto conversation = friendConversation("c1");
  auto observer = observe(conversation);
  conversation->sendMessage(IMSCustomMessage::messageWithType("SHAKE_WINDOW", "{}"));
  settle();
  auto sends = sender->ofType(IMCoreNotifySendConversationMessage);
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].message->content[kCN_SEND_CONV_MSG_CONVERSATION_QOS].integerValue(), 0);
  EXPECT_EQ(observer->ofKind("send").size(), 1u);
  EXPECT_EQ(conversation->getMessagesBefore(nullptr, 10).size(), 1u);
}

// The sender, the observer and the table are all checked, so the message has to be dropped before
// any of them is reached.
TEST_F(SendTest, TypesThatCannotBeSentAreNeitherStoredNorSent) {
  auto conversation = friendConversation("c1");
  auto observer = observe(conversation);
  auto system = std::make_shared<IMSSystemMessage>();
  system->content = "{}";
  conversation->sendMessage(system);
  settle();
  EXPECT_TRUE(sender->ofType(IMCoreNotifySendConversationMessage).empty());
  EXPECT_TRUE(observer->events.empty());
  EXPECT_TRUE(conversation->getMessagesBefore(nullptr, 10).empty());
}

TEST_F(SendTest, AFailedRowRewriteStillReportsSentAndLeavesTheCache) {
  auto failing = std::make_shared<RewriteFailingDB>();
  failing->setDatabaseSource(database);
  // The manager is rebuilt over the failing tables before the conversation is fetched, so that the
  // conversation works with them. They share the fixture's database, so inserts still land in real
  // tables.
  makeManager(failing);
  auto conversation = friendConversation("c1");
  auto observer = observe(conversation);
  conversation->sendMessage(textMessage("x"));
  settle();
  // 1 << 40 is 256 seconds in the high half and zero in the low half, a valid time whose exact
  // value does not matter here.
  ASSERT_TRUE(answerSend(9, 1ull << 40));
  settle();
  auto reported = observer->ofKind("send");
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[1].status, IMSMessageStatusDone);
  // The rewrite is tried twice and then given up. The message still counts as sent, since the
  // server took it, and its cache entry goes too, so it is not treated as in flight for ever.
  EXPECT_EQ(failing->updates, 2);
  EXPECT_EQ(conversation->messageDbIdCache()->count(), 0u);
}

// Deletion has to work at two stages: while the message waits in the upload queue, and after it
// has been handed to the core with its answer still open.
TEST_F(SendTest, DeletingAPendingMessageWithdrawsIt) {
  auto conversation = friendConversation("c1");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  auto waiting = textMessage("waiting");
  conversation->sendMessage(waiting);
  settle();
  ASSERT_EQ(manager->messageUploadQueue()->uploadCache().size(), 1u);
  EXPECT_TRUE(conversation->deleteMessage(waiting));
  EXPECT_TRUE(manager->messageUploadQueue()->uploadCache().empty());
  // The network comes back to prove that the message is really gone; without this step, an empty
  // sender could just mean that it was still waiting.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settle();
  EXPECT_TRUE(sender->ofType(IMCoreNotifySendConversationMessage).empty());

  // One already handed to the core is cancelled there.
  auto sent = textMessage("sent");
  conversation->sendMessage(sent);
  settle();
  ASSERT_EQ(sender->ofType(IMCoreNotifySendConversationMessage).size(), 1u);
  EXPECT_TRUE(conversation->deleteMessage(sent));
  EXPECT_EQ(sender->cancelled.size(), 1u);
  // Cancelling must also clear the handle's own record of the send, not just tell the core.
  EXPECT_EQ(manager->messageHandle()->pendingSendCount(), 0u);
}

TEST_F(SendTest, DeletingTheLastMessageRemovesTheRecentRow) {
  auto conversation = friendConversation("c1");
  auto first = textMessage("1");
  auto second = textMessage("2");
  conversation->sendMessage(first);
  // Two seconds between the sends give the second message a clearly later time, so which one is
  // the latest does not depend on a tie.
  time.advance(std::chrono::seconds(2));
  conversation->sendMessage(second);
  settle();
  ASSERT_EQ(recent->getAllRecentConversationInfos().size(), 1u);
  // Deleting the older message leaves the latest one in place. Only when the second goes as well
  // is nothing left, and the recent row is removed with it.
  EXPECT_TRUE(conversation->deleteMessage(first));
  EXPECT_EQ(conversation->latestMessage(), second);
  EXPECT_TRUE(conversation->deleteMessage(second));
  EXPECT_EQ(conversation->latestMessage(), nullptr);
  EXPECT_TRUE(recent->getAllRecentConversationInfos().empty());
}

class UploadQueueTest : public ConversationServiceTest {
 protected:
  std::vector<std::string> sentTexts() {
    std::vector<std::string> texts;
    for (const auto& s : sender->ofType(IMCoreNotifySendConversationMessage)) {
      const auto* data = s.message->content[kCN_SEND_CONV_MSG_CONVERSATION_CONTENT].asData();
      const std::string content(data->begin(), data->end());
      // The text is whatever follows the last newline of the composed content, so texts used with
      // this helper must not contain one. Without any newline, rfind gives npos, adding 1 wraps to
      // 0, and the whole content is kept.
      texts.push_back(content.substr(content.rfind('\n') + 1));
    }
    return texts;
  }
};

TEST_F(UploadQueueTest, KeepsOrderAcrossConversationsAndFailsAPictureAfterTwoTries) {
  auto one = friendConversation("c1", "2002");
  auto two = friendConversation("c2", "2003");
  auto observer = observe(one);
  one->sendMessage(textMessage("a"));
  // A picture without its picture pair cannot be uploaded.
  auto picture = std::make_shared<IMSPictureMessage>();
  picture->content = IMSMessage::composeContent("image/jpeg", "");
  one->sendMessage(picture);
  two->sendMessage(textMessage("b"));
  one->sendMessage(textMessage("c"));
  settle();

  // The order holds across both conversations: "b" from the second stays between "a" and "c" from
  // the first, and the failed picture does not hold up the lines behind it.
  EXPECT_EQ(sentTexts(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(picture->status, IMSMessageStatusFailed);
  auto failed = observer->ofKind("send");
  ASSERT_FALSE(failed.empty());
  // The reports of "a", the picture and "c" are mixed in one list, so the picture's failure is
  // searched for and not expected at a fixed index.
  bool sawFailed = false;
  for (const auto& e : failed)
    sawFailed = sawFailed || (e.message == picture && e.status == IMSMessageStatusFailed);
  EXPECT_TRUE(sawFailed);
  EXPECT_TRUE(manager->messageUploadQueue()->uploadCache().empty());
}

TEST_F(UploadQueueTest, AnUploadIsTriedTwiceWhileReachableAndWaitsWhileNot) {
  auto queue = manager->messageUploadQueue();
  auto message = std::make_shared<IMSPictureMessage>();
  message->conversationId = "c1";
  int attempts = 0;
  // The call runs on the upload queue itself, and sync waits for it, so the count can be read
  // straight after. The comma expression counts the attempt and then returns false, meaning that
  // the upload failed.
  queue->uploadQueue()->sync([&] { queue->uploadMessage(message, [&] { return ++attempts, false; }); });
  EXPECT_EQ(attempts, 2);
  settle();  // the failure is written on the main queue
  EXPECT_EQ(message->status, IMSMessageStatusFailed);

  auto later = std::make_shared<IMSPictureMessage>();
  later->conversationId = "c1";
  attempts = 0;
  queue->uploadQueue()->sync([&] {
    queue->uploadMessage(later, [&] {
      // The network goes away during the first attempt, so the failure is put down to the network:
      // there is no second try and the message is not marked as failed.
      plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
      return ++attempts, false;
    });
  });
  EXPECT_EQ(attempts, 1);
  EXPECT_NE(later->status, IMSMessageStatusFailed);
  settle();
}

TEST_F(UploadQueueTest, WaitsWhileUnreachableAndResumesOnTheReachabilityNotice) {
  auto conversation = friendConversation("c1");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  auto message = textMessage("later");
  conversation->sendMessage(message);
  settle();
  EXPECT_TRUE(sentTexts().empty());
  // A waiting message keeps the sending status; being offline is not a failure.
  EXPECT_EQ(message->status, IMSMessageStatusSending);
  // Nothing is sent again by hand. The status change alone restarts the queue, and a mobile
  // connection is enough.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWWAN);
  settle();
  EXPECT_EQ(sentTexts(), (std::vector<std::string>{"later"}));
}

TEST_F(UploadQueueTest, AMessageWithoutAnUploadRuleFailsAndTheNextMoves) {
  auto conversation = friendConversation("c1");
  auto observer = observe(conversation);
  auto queue = manager->messageUploadQueue();
  auto system = std::make_shared<IMSSystemMessage>();
  system->conversationId = "c1";
  // Handed straight to the queue, because the conversation drops this type before it gets there.
  // That is also why the conversation id is set by hand.
  queue->sendMessage(system);
  conversation->sendMessage(textMessage("next"));
  settle();
  EXPECT_EQ(system->status, IMSMessageStatusFailed);
  EXPECT_EQ(sentTexts(), (std::vector<std::string>{"next"}));
}

}  // namespace
