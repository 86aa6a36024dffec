// The conversation's other server requests: recalling a sent message and asking for online state.

#include <gtest/gtest.h>

#include "ConversationServiceFixture.h"
#include "im/sdk/conversation/service/IMSOnlineInfo.h"

using namespace convtest;

namespace {

class RequestsTest : public ConversationServiceTest {};

TEST_F(RequestsTest, ARecallMarksTheRowAndTellsTheCallerOnTheMainQueue) {
  auto conversation = friendConversation("c1");
  auto observer = observe(conversation);
  auto message = textMessage("oops");
  conversation->sendMessage(message);
  settle();
  // The answer carries message id 3 * 1000 = 3000 and a time with the seconds in the high 32 bits
  // and 3 in the low ones. The recall request and the row lookup below both go by message->time,
  // so the send is answered and settled before the recall.
  ASSERT_TRUE(answerSend(3, (1767600000ull << 32) + 3));
  settle();

  int succeeded = 0, failed = 0;
  conversation->recallMessage(
      message, [&] { ++succeeded; }, [&] { ++failed; });
  auto requests = sender->ofType(IMCoreNotifyRecallMessage);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].message->content[kCN_RECALL_MESSAGE_TIME].unsignedLongLongValue(), message->time);
  // A null fill leaves the request's content as it was sent. The fake runs the success block
  // before answer() returns, so the count still being 0 shows that the conversation itself puts
  // off the caller's block.
  ASSERT_TRUE(sender->answer(IMCoreNotifyRecallMessage, nullptr));
  EXPECT_EQ(succeeded, 0);  // on the main queue, later
  settle();
  EXPECT_EQ(succeeded, 1);
  EXPECT_TRUE(message->isRecall);
  EXPECT_TRUE(messages->conv_getMessageByTime(message->time, "c1")->isRecall);
  EXPECT_EQ(observer->ofKind("recall").size(), 1u);

  conversation->recallMessage(
      message, [&] { ++succeeded; }, [&] { ++failed; });
  ASSERT_TRUE(sender->answer(IMCoreNotifyRecallMessage, nullptr, 500));
  settle();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(succeeded, 1);
}

TEST_F(RequestsTest, OnlineStateArrivesAsOneInfoPerUser) {
  auto conversation = friendConversation("c1");
  std::map<std::string, std::shared_ptr<IMSOnlineInfo>> infos;
  conversation->getOnlineInfo(
      {"2002", "2003"}, [&](const auto& answer) { infos = answer; }, nullptr);
  ASSERT_TRUE(sender->answer(IMCoreNotifyOnlineState, [](plat::Value& content) {
    plat::Value rows = plat::Value::array();
    for (const auto& [uid, platforms] : {std::pair{"2002", 1}, std::pair{"2003", 3}}) {
      // Each row is a core message of its own with its own content, not a plain dictionary.
      auto row = IMCoreMessage::initWithType(IMCoreNotifyOnlineState);
      row->content.set(kCN_ONLINEINFO_UID, uid);
      row->content.set(kCN_ONLINEINFO_PLATEFORME_TYPE, plat::Value::array({platforms}));
      row->content.set(kCN_ONLINEINFO_IOS_PUSHING, false);
      rows.push_back(row);
    }
    content.set(kCN_ONLINEINFO_RESPONSE, rows);
  }));
  settle();
  // The size is asserted first because operator[] on a missing uid would insert a null pointer.
  // Platform number 3 comes out as 4 while 1 stays 1, so the info does not simply repeat the raw
  // number.
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos["2002"]->mutlPointPlatformType(), 1);
  EXPECT_EQ(infos["2003"]->mutlPointPlatformType(), 4);
}

}  // namespace
