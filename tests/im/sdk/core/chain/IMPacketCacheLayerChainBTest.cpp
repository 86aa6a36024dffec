// The outgoing-packet cache: time-outs counted in one-second ticks, requests failed for lack of a
// connection, held packets that survive disconnections and are sent again after each sign-in,
// the resend form of a conversation message, and cancellation.
#include <gtest/gtest.h>

#include "im/sdk/core/IMCoreChainFixture.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMCoreMessageProcessChainB.h"
#include "im/sdk/core/chain/IMPacketCacheLayerChainB.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMProtocolMethods.h"

namespace {

using M = IMProtocolMethods;

IMCoreMessagePtr conversationMessage(std::int64_t qos, const std::string& text = "hello") {
  return IMCoreChainTest::message(
      IMCoreNotifySendConversationMessage,
      plat::Value::dictionary({{kCN_SEND_CONV_MSG_CONVERSATION_ID, "conv-1"},
                               {kCN_SEND_CONV_MSG_CONVERSATION_TYPE, "0"},
                               {kCN_SEND_CONV_MSG_CONVERSATION_CONTENT, plat::Data(text.begin(), text.end())},
                               {kCN_SEND_CONV_MSG_CONVERSATION_QOS, qos}}));
}

IMCoreMessagePtr markRead(const std::string& id) {
  return IMCoreChainTest::message(IMCoreNotifyMarkRead,
                                  plat::Value::dictionary({{kCN_MARK_READ_CONV_MSG_REQ_MSG_ID, id},
                                                           {kCN_MARK_READ_CONV_MSG_REQ_CONV_ID, "conv-1"}}));
}

void expectTimeOut(const plat::Error& error) {
  EXPECT_EQ(error.domain, "time out");
  EXPECT_EQ(error.code, 408);
  EXPECT_TRUE(error.userInfo.isNull());
}

class IMPacketCacheLayerChainBTest : public IMCoreChainTest {};

TEST_F(IMPacketCacheLayerChainBTest,
       ATimedRequestFailsOnTheTickItsCountdownRunsOutAndALateAnswerReachesNobody) {
  struct Case {
    const char* name;
    IMCoreMessagePtr coreMessage;
    std::int32_t method;
    int ticks;
  };
  authenticate();
  const Case cases[] = {
      {"inbox fetch",
       message(IMCoreNotifyGetInboxMessage, plat::Value::dictionary({{kCN_GET_INBOX_MSG_INBOX_MSG_ID, 500},
                                                                     {kCN_GET_INBOX_MSG_LIMIT, 100}})),
       M::kGetInboxMsg, 10},
      {"unread total",
       message(IMCoreNotifySyncUnreadTotal,
               plat::Value::dictionary({{kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE, 4}})),
       M::kSyncUnreadTotal, 60},
      {"conversation message with quality of service", conversationMessage(1), M::kSendConvMsg, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto outcome = send(c.coreMessage);
    const std::uint32_t seq = lastWritten(c.method).seq;
    tick(c.ticks - 1);
    EXPECT_EQ(outcome->calls(), 0);
    tick();
    expectTimeOut(outcome->failure());
    answer(seq);
    EXPECT_EQ(outcome->calls(), 1) << "the late answer reaches nobody";
    EXPECT_EQ(cache().timedPacketCount(), 0u);
    EXPECT_EQ(core->context()->coreMessageCount(), 0u);
    EXPECT_EQ(top().callBackCount(), 0u);
  }
}

TEST_F(IMPacketCacheLayerChainBTest, ATimedRequestSentWhileNotConnectedFailsAtOnceAndIsNotWritten) {
  for (std::int64_t status :
       {IMSocketClientBase::kStatusConnecting, IMSocketClientBase::kStatusDisconnected}) {
    SCOPED_TRACE(status);
    socket->status = status;
    auto outcome = send(message(IMCoreNotifySyncUnreadTotal,
                                plat::Value::dictionary({{kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE, 4}})));
    expectTimeOut(outcome->failure());
    EXPECT_TRUE(socket->written().empty());
    EXPECT_EQ(IMOutPacketProtobufCreatManager::sharedManager()->sendPacketCmdDic().size(), 0u);
  }
}

TEST_F(IMPacketCacheLayerChainBTest, ALostConnectionFailsEveryTimedRequestAtOnceAndKeepsTheHeldOnes) {
  authenticate();
  std::vector<std::shared_ptr<Outcome>> timed;
  for (int i = 0; i < 3; ++i)
    timed.push_back(send(message(IMCoreNotifySyncUnreadTotal,
                                 plat::Value::dictionary({{kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE, i}}))));
  auto held = send(markRead("5"));
  disconnect();
  for (auto& outcome : timed)
    expectTimeOut(outcome->failure());
  EXPECT_EQ(held->calls(), 0);
  EXPECT_EQ(cache().heldPacketCount(), 1u);
}

TEST_F(IMPacketCacheLayerChainBTest, HeldPacketsAreSentAgainAfterEachSuccessfulSignInInFirstSendOrder) {
  socket->status = IMSocketClientBase::kStatusConnecting;
  auto first = send(markRead("5"));
  auto second = send(markRead("6"));
  auto message = send(conversationMessage(0));
  // Not yet signed in, the server would refuse them, and that answer would release them.
  EXPECT_TRUE(socket->written().empty()) << "held packets wait for the sign-in";

  authenticate(-32600);
  EXPECT_TRUE(socket->written().empty()) << "a failed sign-in sends nothing";

  const std::vector<std::int32_t> order = {M::kMarkReadConvMsg, M::kMarkReadConvMsg, M::kSendConvMsg};
  authenticate();
  ASSERT_EQ(socket->writtenMethods(), order);
  const auto firstWrite = socket->written();
  disconnect();

  for (int signIn = 0; signIn < 2; ++signIn) {
    SCOPED_TRACE(signIn);
    socket->clearWritten();
    authenticate();
    const auto again = socket->written();
    ASSERT_EQ(again.size(), 3u);
    for (std::size_t i = 0; i < again.size(); ++i)
      EXPECT_EQ(again[i].seq, firstWrite[i].seq);
    disconnect();
  }
  EXPECT_EQ(first->calls() + second->calls() + message->calls(), 0);
  EXPECT_EQ(cache().heldPacketCount(), 3u);
}

TEST_F(IMPacketCacheLayerChainBTest,
       AConversationMessageSentAgainCarriesTheResendFlagWithItsFirstSequenceNumbers) {
  authenticate();
  auto outcome = send(conversationMessage(0, "hi there"));
  const auto first = lastWritten(M::kSendConvMsg).as<impb::SendConvMsgRequest>();
  EXPECT_FALSE(first.has_resendflag());
  EXPECT_EQ(first.qosflag(), 0u);

  disconnect();
  authenticate();
  const WrittenPacket againPacket = lastWritten(M::kSendConvMsg);
  const auto again = againPacket.as<impb::SendConvMsgRequest>();
  EXPECT_EQ(againPacket.seq, written(M::kSendConvMsg).front().seq);
  EXPECT_EQ(again.resendflag(), 1u);
  EXPECT_EQ(again.msgseq(), first.msgseq());
  EXPECT_EQ(again.content(), "hi there");
  EXPECT_EQ(again.qosflag(), 0u);
  EXPECT_FALSE(again.has_msgtime());

  impb::SendConvMsgResponse response;
  response.set_msgid(7);
  response.set_msgtime(123);
  answer(againPacket.seq, &response);
  EXPECT_EQ(
      outcome->success()->content[kCN_SEND_CONV_MSG_CONVERSATION_RESPONSE_MSG_ID].unsignedLongLongValue(),
      7000u);
  EXPECT_EQ(cache().heldPacketCount(), 0u);
}

TEST_F(IMPacketCacheLayerChainBTest, AConversationMessageSentWhileConnectingFirstGoesOutAtSignInAsNoResend) {
  socket->status = IMSocketClientBase::kStatusConnecting;
  send(conversationMessage(0));
  EXPECT_TRUE(written(M::kSendConvMsg).empty());
  authenticate();
  const auto packets = written(M::kSendConvMsg);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_FALSE(packets[0].as<impb::SendConvMsgRequest>().has_resendflag());

  tick(60);
  EXPECT_EQ(lastWritten(M::kSendConvMsg).as<impb::SendConvMsgRequest>().resendflag(), 1u);
}

TEST_F(IMPacketCacheLayerChainBTest, AHeldPacketGoesOutAgainEverySixtyTicksOnlyWhileConnected) {
  authenticate();
  send(markRead("5"));
  tick(59);
  EXPECT_EQ(written(M::kMarkReadConvMsg).size(), 1u);
  tick();
  EXPECT_EQ(written(M::kMarkReadConvMsg).size(), 2u);

  socket->status = IMSocketClientBase::kStatusConnecting;
  tick(120);
  EXPECT_EQ(written(M::kMarkReadConvMsg).size(), 2u) << "the countdown stands still while not connected";
  socket->status = IMSocketClientBase::kStatusConnected;
  tick(59);
  EXPECT_EQ(written(M::kMarkReadConvMsg).size(), 2u);
  tick();
  EXPECT_EQ(written(M::kMarkReadConvMsg).size(), 3u);
}

TEST_F(IMPacketCacheLayerChainBTest, ACancelledHeldPacketIsNeverSentAgainAndLeavesNothingBehind) {
  authenticate();
  auto read = markRead("5");
  auto outcome = send(read);
  const std::uint32_t seq = lastWritten(M::kMarkReadConvMsg).seq;
  core->cancelSendCoreMessage(read);
  core->cancelSendCoreMessage(message(IMCoreNotifyMarkRead));  // no packet: nothing happens
  settle();
  EXPECT_EQ(cache().heldPacketCount(), 0u);
  EXPECT_EQ(core->context()->coreMessageCount(), 0u);
  EXPECT_EQ(top().callBackCount(), 0u);
  EXPECT_EQ(IMOutPacketProtobufCreatManager::sharedManager()->sendPacketCmdDic().size(), 0u);

  disconnect();
  authenticate();
  tick(120);
  EXPECT_EQ(written(M::kMarkReadConvMsg).size(), 1u);
  answer(seq);
  EXPECT_EQ(outcome->calls(), 0);
}

TEST_F(IMPacketCacheLayerChainBTest, CancellingATimedRequestLetsItCompleteAsUsual) {
  authenticate();
  auto total =
      message(IMCoreNotifySyncUnreadTotal, plat::Value::dictionary({{kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE, 4}}));
  auto outcome = send(total);
  core->cancelSendCoreMessage(total);
  settle();
  answer(lastWritten(M::kSyncUnreadTotal).seq);
  EXPECT_EQ(outcome->success(), total);
}

TEST_F(IMPacketCacheLayerChainBTest, AnAnswerThatMatchesNothingChangesNothingAndStillClimbsTheChain) {
  authenticate();
  send(markRead("5"));
  auto total = send(message(IMCoreNotifySyncUnreadTotal,
                            plat::Value::dictionary({{kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE, 4}})));
  answer(123456);
  EXPECT_EQ(cache().heldPacketCount(), 1u);
  EXPECT_EQ(cache().timedPacketCount(), 1u);
  EXPECT_EQ(total->calls(), 0);
}

}  // namespace
