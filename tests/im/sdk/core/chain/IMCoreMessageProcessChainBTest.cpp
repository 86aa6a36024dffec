// The callback contract of the core manager: one outcome per sent core message, server errors in
// the domain of the request kind, nothing kept for core messages no element serves, and the
// sign-in bookkeeping of the low-level element.
#include <gtest/gtest.h>

#include "im/sdk/core/IMCoreChainFixture.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMCoreMessageProcessChainB.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMProtocolMethods.h"

namespace {

using M = IMProtocolMethods;

struct RequestKind {
  const char* name;
  std::int64_t notifyType;
  plat::Value content;
  std::int32_t method;
  const char* errorDomain;
};

std::vector<RequestKind> requestKinds() {
  return {
      {"recall", IMCoreNotifyRecallMessage,
       plat::Value::dictionary({{kCN_RECALL_MESSAGE_TIME, 77}, {kCN_RECALL_MESSAGE_CONV_ID, "c1"}}),
       M::kRecallMsg, "Recall Message"},
      {"online state", IMCoreNotifyOnlineState,
       plat::Value::dictionary({{kCN_GET_ONLINESTATE_UID, plat::Value::array({"7"})}}), M::kQueryOnlineInfo,
       "Online State Request"},
      {"send", IMCoreNotifySendConversationMessage,
       plat::Value::dictionary({{kCN_SEND_CONV_MSG_CONVERSATION_ID, "c1"},
                                {kCN_SEND_CONV_MSG_CONVERSATION_CONTENT, "hi"},
                                {kCN_SEND_CONV_MSG_CONVERSATION_QOS, 1}}),
       M::kSendConvMsg, "Conversation Message"},
      {"unread total", IMCoreNotifySyncUnreadTotal,
       plat::Value::dictionary({{kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE, 3}}), M::kSyncUnreadTotal,
       "Conversation Message"},
      {"mark read", IMCoreNotifyMarkRead,
       plat::Value::dictionary(
           {{kCN_MARK_READ_CONV_MSG_REQ_MSG_ID, "5"}, {kCN_MARK_READ_CONV_MSG_REQ_CONV_ID, "c1"}}),
       M::kMarkReadConvMsg, "Conversation Message"},
      {"delete push configuration", IMCoreNotifyDeleteUserConfig, plat::Value::dictionary(),
       M::kDeleteUserConfig, "UserConfig"},
  };
}

class IMCoreMessageProcessChainBTest : public IMCoreChainTest {};

TEST_F(IMCoreMessageProcessChainBTest, AServerErrorFailsInTheDomainOfTheRequestKindAndLeavesNothingBehind) {
  authenticate();
  for (const RequestKind& kind : requestKinds()) {
    SCOPED_TRACE(kind.name);
    auto outcome = send(message(kind.notifyType, kind.content));
    answer(lastWritten(kind.method).seq, nullptr, -7);
    const plat::Error error = outcome->failure();
    EXPECT_EQ(error.domain, kind.errorDomain);
    EXPECT_EQ(error.code, -7);
    EXPECT_TRUE(error.userInfo.isNull());
    EXPECT_EQ(top().callBackCount(), 0u);
    EXPECT_EQ(core->context()->coreMessageCount(), 0u);
    EXPECT_EQ(IMOutPacketProtobufCreatManager::sharedManager()->sendPacketCmdDic().size(), 0u);
  }
}

TEST_F(IMCoreMessageProcessChainBTest, AnAnswerSucceedsOnceWithTheSameCoreMessageAndADuplicateReachesNobody) {
  authenticate();
  auto recall =
      message(IMCoreNotifyRecallMessage,
              plat::Value::dictionary({{kCN_RECALL_MESSAGE_TIME, 77}, {kCN_RECALL_MESSAGE_CONV_ID, "c1"}}));
  auto outcome = send(recall);
  const std::uint32_t seq = lastWritten(M::kRecallMsg).seq;
  answer(seq);
  answer(seq);
  EXPECT_EQ(outcome->success(), recall);
  EXPECT_TRUE(observer->posted().empty()) << "answers are not posted to the core observers";
}

TEST_F(IMCoreMessageProcessChainBTest, CoreMessagesNoElementServesGetNoCallbackAndKeepNone) {
  authenticate();
  for (std::int64_t type :
       {std::int64_t{IMCoreNotifyGetMaxReadMessageId}, std::int64_t{IMCoreNotifyGetConversationMessages},
        std::int64_t{2}, std::int64_t{99}}) {
    SCOPED_TRACE(type);
    auto outcome = send(message(type));
    EXPECT_EQ(outcome->calls(), 0);
    EXPECT_EQ(top().callBackCount(), 0u);
  }
  EXPECT_TRUE(socket->written().empty());
}

TEST_F(IMCoreMessageProcessChainBTest, CoreMessageNumbersRunOnAcrossTypes) {
  const auto first = IMCoreMessage::initWithType(IMCoreNotifyOnlineState);
  const auto second = IMCoreMessage::initWithType(IMCoreNotifyKickedOffline);
  EXPECT_GT(first->seq(), 0);
  EXPECT_EQ(second->seq(), first->seq() + 1);
  EXPECT_TRUE(second->content.isDictionary());
  EXPECT_TRUE(second->content.empty());
}

TEST_F(IMCoreMessageProcessChainBTest, SignInRecordsPointIdServerClockAndTheFirstSignInTime) {
  authenticate(-32600);
  EXPECT_EQ(IMOutPacketProtobufCreatManager::sharedManager()->getPointID(), 0u);
  EXPECT_EQ(service->authTime(), 0u);

  authenticate();
  EXPECT_EQ(IMOutPacketProtobufCreatManager::sharedManager()->getPointID(), kPointId);
  EXPECT_EQ(service->authTime(), kServerTime);
  EXPECT_EQ(ServerTime::time(), kServerTime);

  authenticate(0, kServerTime + 100);
  EXPECT_EQ(service->authTime(), kServerTime) << "only the first sign-in of the manager counts";
  EXPECT_EQ(ServerTime::time(), kServerTime + 100);
}

TEST_F(IMCoreMessageProcessChainBTest, StartStopAndStatusAreTheSocketClients) {
  EXPECT_EQ(core->imstatus(), IMSocketClientBase::kStatusDisconnected);
  core->start();
  core->stop();
  EXPECT_EQ(socket->starts, 1);
  EXPECT_EQ(socket->stops, 1);
  socket->status = IMSocketClientBase::kStatusConnecting;
  EXPECT_EQ(core->imstatus(), IMSocketClientBase::kStatusConnecting);
}

}  // namespace

namespace {

TEST_F(IMCoreMessageProcessChainBTest, ARequestQueuedJustBeforeTheCoreIsLetGoStillGoesOut) {
  authenticate();
  core->sendCoreMessage(message(IMCoreNotifyDeleteUserConfig));
  core.reset();
  settle();
  EXPECT_EQ(socket->writtenMethods(), std::vector<std::int32_t>{M::kDeleteUserConfig});
}

}  // namespace
