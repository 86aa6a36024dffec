// Conversations over the wire: sends and their answers, the upload queue with the content service,
// arrivals with their acknowledgements, read state, recalls and conversation resolution, all
// through a real service manager against the scripted access server.

#include <gtest/gtest.h>

#include "ConversationEndToEndFixture.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/conversation/IMSEventMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"
#include "im/sdk/core/chain/IMPacketUserConfigChainB.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMMsgDataBaseManager.h"
#include "platform/files/UserDefaults.h"
#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"

#include <map>
#include <set>
#include <thread>

using namespace conve2e;
using convtest::textMessage;

namespace {

plat::Image testImage(int width, int height) {
  plat::Data rgba(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = static_cast<std::uint8_t>(i * 13);
  return plat::Image::fromPixels(width, height, std::move(rgba));
}

using ConversationWireTest = ConversationEndToEndTest;

TEST_F(ConversationWireTest, ASendIsReportedSendingThenSentWithTheServerIdAndTimeOrFailed) {
  signIn();
  auto c1 = conversation("c1");
  ASSERT_TRUE(c1);
  auto watcher = observe(c1);
  // The answers wait until the first notice was seen: the observers read the live message.
  const FakeImServer::Rule held = acceptSends(FakeImServer::Mode::Withhold);
  auto answerWhenSeen = [&](std::size_t sends) {
    ASSERT_TRUE(
        support::runMainUntil(support::Pump::Settle, [&] { return watcher->count("send") == sends; }));
    ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, 1));
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return server.withheldCount() == 1; }));
    EXPECT_EQ(server.releaseWithheld(), 1u);
  };

  server.scriptRule(FakeImServer::kSendConvMsgMethod, held);
  auto message = textMessage("hello");
  c1->sendMessage(message);
  answerWhenSeen(1);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return watcher->count("send") == 2; }));
  const auto sends = watcher->events("send");
  EXPECT_EQ(sends[0].status, IMSMessageStatusSending);
  EXPECT_NE(sends[0].msgId, 0u);  // provisional
  EXPECT_EQ(sends[1].status, IMSMessageStatusDone);
  EXPECT_EQ(sends[1].msgId, 1000u);
  EXPECT_EQ(sends[1].time, (kServerSeconds << 32) + 1);
  EXPECT_TRUE(sends[0].onMain && sends[1].onMain);

  const auto request = server.requests(FakeImServer::kSendConvMsgMethod).at(0);
  EXPECT_EQ(request.conversationId, "c1");
  EXPECT_EQ(FakeImServer::bytesField(request.payload, 1), message->content);
  EXPECT_EQ(FakeImServer::numberField(request.payload, 2), 0u);  // answered, sent again after a loss
  auto stored = rows("c1");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->msgId, 1000u);
  EXPECT_EQ(stored[0]->status, IMSMessageStatusDone);
  EXPECT_EQ(stored[0]->time, (kServerSeconds << 32) + 1);

  // An answer the server repeats is taken once.
  FakeImServer::Rule twice;
  twice.mode = FakeImServer::Mode::Duplicate;
  twice.payload = [](const FakeImServer::Request&) {
    return FakeImServer::sendAnswer(50, kServerSeconds << 32);
  };
  server.scriptRule(FakeImServer::kSendConvMsgMethod, twice);
  c1->sendMessage(textMessage("once"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return watcher->count("send") == 4; }));
  tick();
  EXPECT_EQ(watcher->count("send"), 4u);
  EXPECT_EQ(watcher->events("send")[3].msgId, 50'000u);

  FakeImServer::Rule refuse;
  refuse.mode = FakeImServer::Mode::Withhold;
  refuse.errCode = -32604;
  server.scriptRule(FakeImServer::kSendConvMsgMethod, refuse);
  auto refused = textMessage("not allowed");
  c1->sendMessage(refused);
  answerWhenSeen(5);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return watcher->count("send") == 6; }));
  EXPECT_EQ(watcher->events("send")[4].status, IMSMessageStatusSending);
  EXPECT_EQ(watcher->events("send")[5].status, IMSMessageStatusFailed);
  ASSERT_EQ(rows("c1").size(), 3u);
  EXPECT_EQ(rowOf(refused)->status, IMSMessageStatusFailed);
}

TEST_F(ConversationWireTest, CustomAndEventMessagesGoWithQosOneWithoutRowOrCallback) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  c1->sendMessage(IMSCustomMessage::messageWithType("TYPING", "{}"));
  auto event = std::make_shared<IMSEventMessage>();
  event->content = IMSMessage::composeContent("event/json", "{}");
  c1->sendMessage(event);
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, 2));
  ASSERT_TRUE(roundTrip());  // any answer to them has been handled
  for (const auto& request : server.requests(FakeImServer::kSendConvMsgMethod)) {
    EXPECT_EQ(request.conversationId, "c1");
    EXPECT_EQ(FakeImServer::numberField(request.payload, 2), 1u);
  }
  EXPECT_EQ(watcher->total(), 0u);
  EXPECT_TRUE(rows("c1").empty());
}

TEST_F(ConversationWireTest, TheUploadQueueSendsInOrderAcrossConversationsAndFailsAfterTwoUploads) {
  signIn();
  auto c1 = conversation("c1");
  auto c2 = conversation("c2");
  auto watcher = observe(c1);

  auto picture = IMSPictureMessage::messageWithImage(testImage(12, 8));
  ASSERT_TRUE(picture);
  c1->sendMessage(picture);
  c2->sendMessage(textMessage("after the picture"));
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, 2));
  auto sent = server.requests(FakeImServer::kSendConvMsgMethod);
  ASSERT_EQ(cs.files().size(), 1u);
  EXPECT_EQ(sent[0].conversationId, "c1");
  // The picture goes out naming the file the content service now holds.
  EXPECT_NE(FakeImServer::bytesField(sent[0].payload, 1)->find("src=\"" + cs.files()[0].dentryId + "\""),
            std::string::npos);
  EXPECT_EQ(sent[1].conversationId, "c2");
  EXPECT_EQ(sentText(sent[1]), "after the picture");
  ASSERT_TRUE(heardSent(*watcher, picture));
  EXPECT_NE(rowOf(picture)->content.find(cs.files()[0].dentryId), std::string::npos);
  // The conversation keeps the content session the upload obtained for its next pictures.
  auto sessionRequests = [&] {
    std::size_t n = 0;
    for (const auto& r : cs.requests())
      n += r.path.find("/content/session") != std::string::npos;
    return n;
  };
  EXPECT_EQ(sessionRequests(), 1u);
  auto second = IMSPictureMessage::messageWithImage(testImage(9, 9));
  c1->sendMessage(second);
  ASSERT_TRUE(heardSent(*watcher, second));
  EXPECT_EQ(cs.files().size(), 2u);
  EXPECT_EQ(sessionRequests(), 1u);

  cs.failUploads(500, FakeContentService::errorBody("CS/INTERNAL"));
  const std::size_t uploadsBefore = cs.requests("POST", "/v0.1/upload").size();
  auto doomed = IMSPictureMessage::messageWithImage(testImage(6, 6));
  c1->sendMessage(doomed);
  c2->sendMessage(textMessage("after the failure"));
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, 4));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    for (const auto& e : watcher->events("send"))
      if (e.message == doomed && e.status == IMSMessageStatusFailed) return true;
    return false;
  }));
  EXPECT_EQ(cs.requests("POST", "/v0.1/upload").size() - uploadsBefore, 2u);
  EXPECT_EQ(sentText(server.requests(FakeImServer::kSendConvMsgMethod)[3]), "after the failure");
  ASSERT_TRUE(rowOf(doomed));
  EXPECT_EQ(rowOf(doomed)->status, IMSMessageStatusFailed);
  EXPECT_TRUE(layer()->conversationManager()->messageUploadQueue()->uploadCache().empty());
}

TEST_F(ConversationWireTest, TheUploadQueueWaitsWhileUnreachableAndResumesOnTheNotice) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  auto deleted = textMessage("never mind");
  c1->sendMessage(deleted);
  auto message = textMessage("later");
  c1->sendMessage(message);
  settle();  // the connection closed before the sends: they wait in the queue
  EXPECT_EQ(layer()->conversationManager()->messageUploadQueue()->uploadCache().size(), 2u);
  EXPECT_TRUE(server.requests(FakeImServer::kSendConvMsgMethod).empty());
  // Deleting a message that waits takes it out of the queue.
  EXPECT_TRUE(c1->deleteMessage(deleted));

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  EXPECT_TRUE(tickUntil([&] { return !server.requests(FakeImServer::kSendConvMsgMethod).empty(); }));
  EXPECT_TRUE(heardSent(*watcher, message));
  tick();
  // The send races the reconnect: the connection core sends a held message again after the
  // sign-in when its answer has not come yet, so the server may see it twice (marked as a
  // resend). The deleted message never goes out and the one that waited is stored once.
  const auto sent = server.requests(FakeImServer::kSendConvMsgMethod);
  ASSERT_FALSE(sent.empty());
  for (const auto& request : sent)
    EXPECT_EQ(sentText(request), "later");
  EXPECT_EQ(rows("c1").size(), 1u);
}

TEST_F(ConversationWireTest, ASendWhoseAnswerWasLostInADropIsSentAgainAndReportedOnce) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  server.scriptRule(FakeImServer::kSendConvMsgMethod, acceptSends(FakeImServer::Mode::Withhold));
  auto message = textMessage("across the drop");
  c1->sendMessage(message);
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, 1));
  ASSERT_TRUE(reconnectAfterDrop());
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, 2));
  ASSERT_TRUE(heardSent(*watcher, message));
  tick();
  const auto sends = watcher->events("send");
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].status, IMSMessageStatusSending);
  EXPECT_EQ(sends[1].status, IMSMessageStatusDone);
  ASSERT_EQ(rows("c1").size(), 1u);
  EXPECT_EQ(rows("c1")[0]->msgId, message->msgId);
  EXPECT_EQ(rows("c1")[0]->status, IMSMessageStatusDone);
}

// After a cut the send goes again on a connection with a new point, and the server's copy of the
// message (named from the old point, so not an echo of this one) can come before or after the
// answer. The sender keeps one row either way; a message of the same text sent from another
// device meanwhile stays a message of its own.
TEST_F(ConversationWireTest, AMessageResentAfterACutIsKeptOnceWhicheverOfCopyAndAnswerComesFirst) {
  constexpr std::uint64_t kTime = (kServerSeconds << 32) + 1;
  const struct {
    const char* order;
    bool copyFirst;
    std::uint64_t copyId;  // the copy's server id; another than the answer's is another message
    std::size_t rows;
  } cases[] = {
      {"copy before answer", true, 1, 1},
      {"answer before copy", false, 1, 1},
      {"the same text from another device while sending", true, 2, 2},
  };
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  FakeImServer::Rule held;
  held.mode = FakeImServer::Mode::Withhold;
  std::uint64_t answerId = 0;
  held.payload = [&](const FakeImServer::Request&) {
    return FakeImServer::sendAnswer(answerId, kTime + answerId);
  };
  server.setRule(FakeImServer::kSendConvMsgMethod, held);
  const support::StopOnExit stopFirst(server);
  std::uint64_t inboxId = 0;
  std::uint64_t point = 9001;
  std::size_t sendsSoFar = 0;
  for (const auto& c : cases) {
    ASSERT_TRUE(c1->deleteAllMessages()) << c.order;
    answerId += 10;
    auto message = textMessage(std::string("across the cut, ") + c.order);
    c1->sendMessage(message);
    ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, sendsSoFar + 1)) << c.order;
    server.scriptAuth(FakeImServer::AuthAnswer::success(++point, kServerSeconds));
    ASSERT_TRUE(reconnectAfterDrop()) << c.order;
    ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, sendsSoFar + 2)) << c.order;
    sendsSoFar += 2;

    auto copy = entry("c1", kUid, c.copyId == 1 ? answerId : answerId + 1, ++inboxId);
    copy.content = message->content;
    copy.senderPoint = point - 1;  // the connection the message first went out on
    copy.senderPlatform = 2;
    const auto received = watcher->count("received");
    const auto answer = [&] {
      EXPECT_GE(server.releaseWithheld(), 1u) << c.order;
      ASSERT_TRUE(heardSent(*watcher, message)) << c.order;
    };
    if (!c.copyFirst) answer();
    server.sendInboxNotice(copy);
    ASSERT_TRUE(barrier()) << c.order;
    if (c.copyFirst) answer();
    ASSERT_TRUE(barrier()) << c.order;
    EXPECT_TRUE(tickUntil([&] { return lastAck() == inboxId; })) << c.order;

    const auto stored = rows("c1");
    ASSERT_EQ(stored.size(), c.rows) << c.order;
    EXPECT_EQ(rowOf(message)->msgId, answerId * 1000) << c.order;
    EXPECT_EQ(rowOf(message)->time, kTime + answerId) << c.order;
    EXPECT_EQ(rowOf(message)->status, IMSMessageStatusDone) << c.order;
    // Only the other device's message is shown as an arrival.
    EXPECT_EQ(watcher->count("received") - received, c.rows - 1) << c.order;
  }
}

// The copy of a message still being sent is acknowledged only once it is stored, as every arrival:
// a store that fails leaves it unacknowledged for the catch-up, and a copy acknowledged survives an
// exit before the answer. The answer then meets it by the server's id.
TEST_F(ConversationWireTest, ACopyOfAMessageBeingSentIsStoredBeforeItIsAcknowledged) {
  constexpr std::uint64_t kCopyId = 40;
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  const auto execute = [&](const std::string& sql) {
    bool done = false;
    layer()->messageDB()->databaseSource()->dataBaseQueue()->inDatabase(
        [&](sqlite::Database& d) { done = d.executeUpdate(sql, {}); });
    return done;
  };
  const auto stored = [&](std::uint64_t msgId) {
    for (const auto& row : rows("c1"))
      if (row->msgId == msgId && row->status == IMSMessageStatusDone) return true;
    return false;
  };
  FakeImServer::Rule held;
  held.mode = FakeImServer::Mode::Withhold;
  held.payload = [](const FakeImServer::Request&) {
    return FakeImServer::sendAnswer(kCopyId, (kServerSeconds << 32) + kCopyId);
  };
  server.setRule(FakeImServer::kSendConvMsgMethod, held);
  auto message = textMessage("stored before acknowledged");
  c1->sendMessage(message);
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, 1));
  auto copy = entry("c1", kUid, kCopyId, 1);
  copy.content = message->content;
  copy.senderPoint = 7;  // the connection it first went out on, before a cut
  copy.senderPlatform = 2;

  ASSERT_TRUE(execute("CREATE TRIGGER refuse BEFORE INSERT ON \"Msg_0_c1\" WHEN NEW.messageId = " +
                      std::to_string(kCopyId * 1000) + " BEGIN SELECT RAISE(ABORT, 'full'); END"));
  ASSERT_TRUE(arriveAndWaitTwoTicks(copy));
  EXPECT_TRUE(acks().empty());
  EXPECT_FALSE(stored(kCopyId * 1000));

  ASSERT_TRUE(execute("DROP TRIGGER refuse"));
  server.sendInboxNotice(copy);  // fetched again
  ASSERT_TRUE(tickUntil([&] { return lastAck() == 1; }));
  EXPECT_TRUE(stored(kCopyId * 1000));
  EXPECT_EQ(watcher->count("received"), 0u);  // shown only if the answer proves it another message

  // The app ends before the answer: the copy is kept, and the send reads failed as any unanswered one.
  IMSManager::currentManager().terminateIM();
  settle();
  IMSManager::resetCurrentManager();
  settle();
  observer->clear();
  signIn();
  EXPECT_TRUE(stored(kCopyId * 1000));
  EXPECT_EQ(rows("c1").size(), 2u);
}

// The access server closes a connection whose frame is longer than it takes: such a message is
// never written (it would go again after every sign-in and hold up the rest) but fails at once,
// told to the chat page, and the message after it goes out.
TEST_F(ConversationWireTest, AMessageLongerThanTheServerTakesFailsAndTheNextOneGoesOut) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  std::vector<std::string> tooLong;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      ConversationCoreMessageHandle::kMessageTooLongNotification,
      [&](const plat::Notification& n) { tooLong.push_back(n.userInfo["conversationId"].stringValue()); });
  std::string emoji;
  for (int i = 0; i < 300'000; ++i)
    emoji += "\xF0\x9F\x98\x80";
  auto huge = textMessage(emoji);
  auto small = textMessage("after the long one");
  c1->sendMessage(huge);
  c1->sendMessage(small);
  ASSERT_TRUE(heardSent(*watcher, small));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !tooLong.empty(); }));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
  EXPECT_EQ(tooLong, std::vector<std::string>{"c1"});
  EXPECT_EQ(rowOf(huge)->status, IMSMessageStatusFailed);
  EXPECT_EQ(huge->status, IMSMessageStatusFailed);
  const auto sent = server.requests(FakeImServer::kSendConvMsgMethod);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sentText(sent[0]), "after the long one");
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(ConversationWireTest, AMessageSentWhileTheServerIsAwayGoesOutAfterTheNextSignIn) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  server.setRefusing(true);
  const auto losses = lossesHandled();
  server.dropClient();
  ASSERT_TRUE(server.waitForClientGone());
  ASSERT_TRUE(waitForLoss(losses));
  auto message = textMessage("while away");
  c1->sendMessage(message);
  advance(std::chrono::seconds(1));  // the first attempt is refused
  ASSERT_TRUE(waitForLoss(losses + 1));
  EXPECT_TRUE(server.requests(FakeImServer::kSendConvMsgMethod).empty());

  server.setRefusing(false);
  advance(std::chrono::seconds(2));  // the second comes 1 to 2 s after the refusal
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return server.connections() == 2 && coreStatus() == 1; }));
  ASSERT_TRUE(tickUntil([&] { return hasHeardSent(*watcher, message); }));
  EXPECT_EQ(sentText(server.requests(FakeImServer::kSendConvMsgMethod).at(0)), "while away");
  EXPECT_EQ(watcher->count("send"), 2u);
  EXPECT_EQ(rowOf(message)->status, IMSMessageStatusDone);
}

TEST_F(ConversationWireTest, AnAnswerArrivingAfterTheConversationWasClearedChangesNothing) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  server.scriptRule(FakeImServer::kSendConvMsgMethod, acceptSends(FakeImServer::Mode::Withhold));
  auto message = textMessage("regretted");
  c1->sendMessage(message);
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kSendConvMsgMethod, 1));
  ASSERT_TRUE(c1->deleteAllMessages());
  EXPECT_EQ(server.releaseWithheld(), 1u);
  ASSERT_TRUE(barrier());
  tick();
  EXPECT_TRUE(rows("c1").empty());
  EXPECT_EQ(watcher->count("send"), 1u);  // only the stored-for-sending notice
  EXPECT_FALSE(c1->latestMessage());
}

TEST_F(ConversationWireTest, ArrivalsAreStoredDeliveredOnMainAndAcknowledgedOnceASecondByTheHighestId) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  for (auto [id, inboxId] : {std::pair{1, 10}, {3, 12}, {2, 11}})
    server.sendInboxNotice(entry("c1", kFriend, id, inboxId, "m" + std::to_string(id)));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return watcher->count("received") == 3; }));
  for (const auto& e : watcher->events("received")) {
    EXPECT_TRUE(e.onMain);
    EXPECT_EQ(e.message->conversationId, "c1");
  }
  const auto stored = rows("c1");
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0]->msgId, 3000u);  // newest first, by time
  EXPECT_EQ(stored[2]->msgId, 1000u);
  EXPECT_EQ(c1->unreadMessageAmount(), 3);

  EXPECT_TRUE(acks().empty());
  tick();
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kAckInboxMethod, 1));
  EXPECT_EQ(acks(), (std::vector<std::uint64_t>{12}));
  tick();
  // A repeat (same sender and id) and a lower inbox id: nothing new to acknowledge, nothing shown.
  ASSERT_TRUE(arriveAndWaitTwoTicks(entry("c1", kFriend, 2, 11, "m2")));
  EXPECT_EQ(acks(), (std::vector<std::uint64_t>{12}));
  EXPECT_EQ(watcher->count("received"), 3u);
  EXPECT_EQ(rows("c1").size(), 3u);
}

TEST_F(ConversationWireTest, AnAcknowledgementDueWhileTheConnectionIsDownReachesTheServerAfterSignIn) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  ASSERT_TRUE(arrive(watcher, entry("c1", kFriend, 1, 5), 1));
  const auto losses = lossesHandled();
  server.dropClient();
  ASSERT_TRUE(server.waitForClientGone());
  ASSERT_TRUE(waitForLoss(losses));
  // The acknowledgement falls due, and the first reconnection after it.
  tick();
  const int signedInAgain = 2;
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle, [&] { return server.connections() == signedInAgain && coreStatus() == 1; }));
  EXPECT_TRUE(tickUntil([&] {
    for (const auto& r : server.requests(FakeImServer::kAckInboxMethod))
      if (r.connection == signedInAgain && FakeImServer::numberField(r.payload, 1) == 5u) return true;
    return false;
  }));
}

TEST_F(ConversationWireTest, EchoesOtherDevicesAndUnshownArrivalsAreFiledAsTheyShouldBe) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  // This very device's own message comes back: the sent copy stays the only one.
  auto echo = entry("c1", kUid, 1, 1, "echo");
  echo.senderPoint = 9001;
  echo.senderPlatform = 2;
  server.sendInboxNotice(echo);
  // Sent by the user from the desktop: kept, already read.
  auto desktop = entry("c1", kUid, 2, 2, "from my desktop");
  desktop.senderPoint = 7;
  server.sendInboxNotice(desktop);
  // Content of no known type, and a conversation of type 2 (kept like any other).
  auto unknown = entry("c1", kFriend, 3, 3);
  unknown.content = "Content-Type:x/unknown\r\n\r\nzzz";
  server.sendInboxNotice(unknown);
  auto t2 = conversation("t2");
  ASSERT_FALSE(t2);  // not known before the server names its type
  server.sendInboxNotice(entry("t2", kFriend, 1, 4, "passing by", 2));
  ASSERT_TRUE(tickUntil([&] { return lastAck() == 4; }));

  ASSERT_EQ(watcher->count("received"), 1u);
  EXPECT_EQ(watcher->events("received")[0].msgId, 2000u);
  const auto stored = rows("c1");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(stored[0]->isRead);
  EXPECT_EQ(c1->unreadMessageAmount(), 0);
  ASSERT_TRUE(conversation("t2"));
  EXPECT_EQ(conversation("t2")->latestMessage()->msgId, 1000u);
  EXPECT_EQ(rows("t2", 2).size(), 1u);
}

TEST_F(ConversationWireTest, ContainerEventsComeOnlyFromServerIdsAndOnlyWhenAllowed) {
  constexpr std::uint64_t kSystemId = 281474976720002;
  IMConversationServiceLayer::install([dir = directory](IMServiceManager&) { return dir; }, {"refresh"});
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  auto event = [&](std::uint64_t from, std::uint64_t id, const std::string& name) {
    auto e = entry("c1", from, id, id);
    e.ack = false;
    e.content = "Content-Type:event/json\r\n\r\n{\"event_name\":\"" + name + "\",\"isShow\":1}";
    server.sendInboxNotice(e);
  };
  event(kFriend, 1, "refresh");    // a person: shown as it is, no effect
  event(kSystemId, 2, "refresh");  // the server, and on the list
  event(kSystemId, 3, "signout");  // the server, but not on the list
  ASSERT_TRUE(barrier());
  EXPECT_EQ(directory->triggered, (std::vector<std::string>{"refresh"}));
  EXPECT_EQ(directory->noticesHandled, 2);
  EXPECT_EQ(watcher->count("received"), 1u);
}

TEST_F(ConversationWireTest, AnArrivalThatCouldNotBeStoredIsNeitherDeliveredNorAcknowledged) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  ASSERT_TRUE(arrive(watcher, entry("c1", kFriend, 1, 10), 1));
  tick();
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kAckInboxMethod, 1));

  // The table now refuses every new row, as a full disk would.
  bool refusing = false;
  ASSERT_TRUE(layer()->messageDB()->databaseSource()->dataBaseQueue()->inDatabase([&](sqlite::Database& db) {
    refusing = db.executeUpdate(
        "CREATE TRIGGER refuse BEFORE INSERT ON \"Msg_0_c1\" BEGIN SELECT RAISE(ABORT, 'full'); END", {});
  }));
  ASSERT_TRUE(refusing);
  ASSERT_TRUE(arriveAndWaitTwoTicks(entry("c1", kFriend, 2, 11)));
  EXPECT_EQ(acks(), (std::vector<std::uint64_t>{10}));
  EXPECT_EQ(watcher->count("received"), 1u);
  EXPECT_EQ(rows("c1").size(), 1u);
}

TEST_F(ConversationWireTest, ReadStateFollowsTheUserTheServerAndTheReadCursors) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  server.sendInboxNotice(entry("c1", kFriend, 1, 1));
  ASSERT_TRUE(arrive(watcher, entry("c1", kFriend, 2, 2), 2));
  EXPECT_EQ(c1->unreadMessageAmount(), 2);

  // Read here: the server is told the id read, unscaled.
  EXPECT_TRUE(c1->setMessageRead(watcher->events("received")[0].message));
  ASSERT_TRUE(server.waitForRequests(FakeImServer::kMarkReadMethod, 1));
  const auto mark = server.requests(FakeImServer::kMarkReadMethod)[0];
  EXPECT_EQ(mark.conversationId, "c1");
  EXPECT_EQ(FakeImServer::numberField(mark.payload, 1), 1u);
  EXPECT_EQ(c1->unreadMessageAmount(), 1);

  // Read on another device: the server says so and nothing goes back.
  ASSERT_TRUE(arrive(watcher, entry("c1", kFriend, 3, 3), 3));
  EXPECT_EQ(c1->unreadMessageAmount(), 2);
  server.sendReadNotice("c1", 3);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return watcher->count("read") == 1; }));
  EXPECT_TRUE(watcher->events("read")[0].onMain);
  EXPECT_EQ(c1->unreadMessageAmount(), 0);
  EXPECT_EQ(layer()->messageDB()->conv_getUnreadMessageAmount("c1", 0), 0);
  EXPECT_EQ(server.requests(FakeImServer::kMarkReadMethod).size(), 1u);

  // After the sign-in push, the server's read cursors count: c2 was read up to id 1 elsewhere.
  FakeImServer::Rule cursors;
  cursors.payload = [](const FakeImServer::Request&) { return FakeImServer::readCursors({{"c2", 1}}); };
  server.setRule(FakeImServer::kReadCursorBatchMethod, cursors);
  auto c2 = conversation("c2");
  auto c2Watcher = observe(c2);
  server.sendInboxBatch({entry("c2", kOtherFriend, 1, 4), entry("c2", kOtherFriend, 2, 5)}, 0, 5);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return c2Watcher->count("unread") == 1; }));
  EXPECT_EQ(c2Watcher->count("received"), 2u);
  EXPECT_EQ(c2->unreadMessageAmount(), 1);
  EXPECT_EQ(layer()->messageDB()->conv_getUnreadMessageAmount("c2", 0), 1);
}

TEST_F(ConversationWireTest, ARecallCountsOnlyInItsConversationAndFromTheSender) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  ASSERT_TRUE(arrive(watcher, entry("c1", kFriend, 1, 1, "oops"), 1));
  const std::uint64_t time = (kServerSeconds << 32) + 1;

  auto recall = [&](const std::string& in, std::uint64_t from, std::uint64_t id) {
    auto notice = entry(in, from, id, id);
    notice.content = FakeImServer::recallContent("c1", time);
    server.sendInboxNotice(notice);
  };
  recall("c2", kOtherFriend, 2);  // from another conversation
  recall("c1", kOtherFriend, 3);  // from someone who did not send it
  ASSERT_TRUE(tickUntil([&] { return lastAck() == 3; }));
  EXPECT_EQ(watcher->count("recall"), 0u);
  EXPECT_EQ(rows("c1").at(0)->messageType, IMSMessageTypeText);

  recall("c1", kFriend, 4);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return watcher->count("recall") == 1; }));
  EXPECT_TRUE(watcher->events("recall")[0].onMain);
  const auto stored = rows("c1");
  ASSERT_EQ(stored.size(), 1u);  // the notices themselves are not kept
  EXPECT_TRUE(stored[0]->isRecall);
  EXPECT_EQ(stored[0]->messageType, 0);
  ASSERT_TRUE(c1->latestMessage());
  EXPECT_TRUE(c1->latestMessage()->isRecall);

  // The user's own recall goes to the server with the message's time.
  auto mine = textMessage("take back");
  c1->sendMessage(mine);
  ASSERT_TRUE(heardSent(*watcher, mine));
  bool recalled = false;
  c1->recallMessage(
      mine, [&] { recalled = true; }, [] {});
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return recalled && watcher->count("recall") == 2; }));
  const auto request = server.requests(FakeImServer::kRecallMethod).at(0);
  EXPECT_EQ(request.conversationId, "c1");
  EXPECT_EQ(FakeImServer::numberField(request.payload, 1), mine->time);

  // The user's desktop may recall what this device sent.
  auto another = textMessage("also take back");
  c1->sendMessage(another);
  ASSERT_TRUE(heardSent(*watcher, another));
  auto fromDesktop = entry("c1", kUid, 9, 9);
  fromDesktop.senderPoint = 7;
  fromDesktop.content = FakeImServer::recallContent("c1", another->time);
  server.sendInboxNotice(fromDesktop);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return watcher->count("recall") == 3; }));
  EXPECT_TRUE(rowOf(another)->isRecall);
}

TEST_F(ConversationWireTest, SendsFromSeveralThreadsWhileMessagesArriveAreEachSentAndStoredOnce) {
  constexpr int kThreads = 4, kEach = 25, kArrivals = 100;
  signIn();
  const std::vector<std::string> ids = {"c1", "c2", "g1", "c1"};
  std::vector<std::shared_ptr<IMSConversation>> targets;
  for (const auto& id : ids)
    targets.push_back(conversation(id));
  std::vector<std::vector<IMSMessage::Ptr>> sent(kThreads);
  {
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
      senders.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i) {
          auto m = textMessage("t" + std::to_string(t) + "-" + std::to_string(i));
          sent[t].push_back(m);
          targets[t]->sendMessage(m);
        }
      });
    for (int id = 1; id <= kArrivals; ++id)
      server.sendInboxNotice(entry("c1", kFriend, 1000 + id, id, "in" + std::to_string(id)));
    for (auto& s : senders)
      s.join();
  }
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle,
      [&] {
        for (const auto& list : sent)
          for (const auto& m : list)
            if (m->status != IMSMessageStatusDone) return false;
        return true;
      },
      std::chrono::seconds(30)));

  // Each thread's messages left in the order it sent them, each once.
  std::map<std::string, int> seen;
  std::vector<int> next(kThreads, 0);
  for (const auto& request : server.requests(FakeImServer::kSendConvMsgMethod)) {
    const std::string text = sentText(request);
    ++seen[text];
    const int t = text[1] - '0';
    EXPECT_EQ(text, "t" + std::to_string(t) + "-" + std::to_string(next[t]));
    EXPECT_EQ(request.conversationId, ids[t]);
    ++next[t];
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach));
  std::set<std::uint64_t> serverIds;
  for (const auto& list : sent)
    for (const auto& m : list)
      serverIds.insert(m->msgId);
  EXPECT_EQ(serverIds.size(), static_cast<std::size_t>(kThreads * kEach));

  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return rows("c1").size() == 2 * kEach + kArrivals; }));
  EXPECT_EQ(rows("c2").size(), static_cast<std::size_t>(kEach));
  EXPECT_EQ(rows("g1", 1).size(), static_cast<std::size_t>(kEach));
  EXPECT_EQ(conversation("c1")->unreadMessageAmount(), kArrivals);
  EXPECT_EQ(layer()->messageDB()->conv_getUnreadMessageAmount("c1", 0), kArrivals);
}

TEST_F(ConversationWireTest, PushSettingsAreAwaitedOnlyAwayFromTheMainThread) {
  constexpr std::int32_t kSetUserConfig = 0xD100;
  EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value("push-token"),
                                                        IMPacketUserConfigChainB::kAPNSTokenDefaultsKey));
  signIn();
  const auto settings = plat::Value::dictionary(
      {{"startHour", 22}, {"startMinute", 0}, {"endHour", 7}, {"endMinute", 30}, {"token", "push-token"}});
  // Away from the main thread the caller waits for the server's answer.
  std::atomic<int> result{-1};
  std::thread worker([&] { result = current()->serviceLayer()->setAPNSSettings(settings) ? 1 : 0; });
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return result.load() != -1; }));
  worker.join();
  EXPECT_EQ(result.load(), 1);
  // The settings are answered once written; the server may read them a moment later.
  EXPECT_TRUE(server.waitForRequests(kSetUserConfig, 1));
  EXPECT_EQ(server.requests(kSetUserConfig).size(), 1u);
  // On the main thread nothing waits.
  EXPECT_FALSE(current()->serviceLayer()->setAPNSSettings(settings));
}

TEST_F(ConversationWireTest, TheNextSignInListsTheConversationsAsTheyWereLeft) {
  signIn();
  auto c1 = conversation("c1");
  auto watcher = observe(c1);
  server.sendInboxNotice(entry("c1", kFriend, 1, 1, "first"));
  ASSERT_TRUE(arrive(watcher, entry("g1", kOtherFriend, 1, 2, "group", 1), 1));
  auto reply = textMessage("reply");
  c1->sendMessage(reply);
  ASSERT_TRUE(heardSent(*watcher, reply));
  ASSERT_TRUE(tickUntil([&] { return lastAck() == 2; }));
  ASSERT_EQ(c1->latestMessage()->msgId, reply->msgId);

  IMSManager::currentManager().terminateIM();
  settle();
  // Signed out: nothing of the user is left for the message model.
  const auto& context = IMSConversationContext::current();
  EXPECT_EQ(context.uid, std::nullopt);
  EXPECT_EQ(context.userFolder, "");
  EXPECT_FALSE(context.conversationLookup);
  IMSManager::resetCurrentManager();
  settle();
  observer->clear();
  signIn();
  EXPECT_EQ(context.uid, kUid);
  std::map<std::string, std::shared_ptr<IMSConversation>> listed;
  for (const auto& c : layer()->conversationManager()->getAllConversations())
    listed[c->conversationID()] = c;
  ASSERT_EQ(listed.size(), 2u);
  ASSERT_TRUE(listed.at("c1")->latestMessage());
  EXPECT_EQ(listed.at("c1")->latestMessage()->time, reply->time);
  EXPECT_EQ(listed.at("c1")->latestMessage()->msgId, reply->msgId);
  ASSERT_TRUE(listed.at("g1")->latestMessage());
  EXPECT_EQ(listed.at("g1")->latestMessage()->msgId, rows("g1", 1).front()->msgId);
  EXPECT_NE(listed.at("g1")->latestMessage()->msgId, 0u);
  EXPECT_EQ(listed.at("c1")->latestMessage()->status, IMSMessageStatusDone);
  EXPECT_EQ(listed.at("c1")->unreadMessageAmount(), 1);
  EXPECT_EQ(listed.at("g1")->entityGroupType(), 1);
  EXPECT_EQ(listed.at("g1")->unreadMessageAmount(), 1);
  // The user's own reply is not counted as unread.
  EXPECT_EQ(listed.at("c1")->getUnreadMessageAmount(), 1);
}

TEST_F(ConversationWireTest, ConversationsResolveByTypeAndTheManagerListsThem) {
  signIn();
  server.sendInboxNotice(entry("c1", kFriend, 1, 1));
  server.sendInboxNotice(entry("g1", kOtherFriend, 1, 2, "to the group", 1));
  server.sendInboxNotice(entry("e5", kOtherFriend, 1, 3, "entity group", 5));
  server.sendInboxNotice(entry("nobody", 4004, 1, 4));  // no such friend: dropped
  ASSERT_TRUE(tickUntil([&] { return lastAck() == 4; }));

  std::map<std::string, std::shared_ptr<IMSConversation>> listed;
  for (const auto& c : layer()->conversationManager()->getAllConversations())
    listed[c->conversationID()] = c;
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed.at("c1")->entityGroupType(), 0);
  ASSERT_TRUE(listed.at("c1")->contactURI());
  EXPECT_EQ(listed.at("c1")->contactURI()->uriString(), std::to_string(kFriend));
  EXPECT_EQ(listed.at("g1")->entityGroupType(), 1);
  EXPECT_EQ(listed.at("g1")->groupId(), 77u);
  EXPECT_EQ(listed.at("e5")->entityGroupType(), 5);
  EXPECT_EQ(rows("g1", 1).size(), 1u);
  EXPECT_EQ(rows("e5", 5).size(), 1u);
  EXPECT_FALSE(layer()->conversationManager()->getCacheConversation("nobody"));

  // A group message goes to the group's conversation and its own table.
  auto toGroup = textMessage("hello all");
  const auto groupWatcher = observe(listed.at("g1"));
  listed.at("g1")->sendMessage(toGroup);
  ASSERT_TRUE(heardSent(*groupWatcher, toGroup));
  EXPECT_EQ(toGroup->entityGroupType, 1);
  EXPECT_EQ(server.requests(FakeImServer::kSendConvMsgMethod).at(0).conversationId, "g1");
  EXPECT_EQ(rows("g1", 1).size(), 2u);
}

}  // namespace
