// How a conversation applies the messages it is given: unread counts, the latest message, the
// do-not-disturb notice, and paging that hands out the live object of a message in flight.

#include <gtest/gtest.h>

#include "ConversationServiceFixture.h"
#include "im/sdk/conversation/IMSSystemMessage.h"

using namespace convtest;

namespace {

class ConversationStateTest : public ConversationServiceTest {
 protected:
  void SetUp() override {
    ConversationServiceTest::SetUp();
    conversation = friendConversation("c1");
    ASSERT_TRUE(conversation);
  }

  IMSMessage::Ptr withTime(IMSMessage::Ptr message, std::uint64_t time, bool read) {
    message->time = time;
    message->isRead = read;
    message->conversationId = "c1";
    return message;
  }

  std::shared_ptr<IMSConversation> conversation;
};

TEST_F(ConversationStateTest, ReceivedMessagesMoveTheUnreadCountAndTheLatestMessage) {
  auto unread = withTime(textMessage("u"), 10, false);
  conversation->updateConversation(unread);
  EXPECT_EQ(conversation->unreadMessageAmount(), 1);
  EXPECT_EQ(conversation->latestMessage(), unread);

  // An older message does not replace the latest one.
  conversation->updateConversation(withTime(textMessage("old"), 5, false));
  EXPECT_EQ(conversation->unreadMessageAmount(), 2);
  EXPECT_EQ(conversation->latestMessage(), unread);

  // A read custom message never clears the count nor becomes the latest; a shake does become it.
  conversation->updateConversation(withTime(IMSCustomMessage::messageWithType("TYPING", "{}"), 20, true));
  EXPECT_EQ(conversation->unreadMessageAmount(), 2);
  EXPECT_EQ(conversation->latestMessage(), unread);
  auto shake = withTime(IMSCustomMessage::messageWithType("SHAKE_WINDOW", "{}"), 21, true);
  conversation->updateConversation(shake);
  EXPECT_EQ(conversation->latestMessage(), shake);

  // A newer read message (my other device) clears the count.
  conversation->updateConversation(withTime(textMessage("mine"), 30, true));
  EXPECT_EQ(conversation->unreadMessageAmount(), 0);
}

TEST_F(ConversationStateTest, TheUnreadCountStopsAtItsLargestValue) {
  conversation->setUnreadMessageAmount(65534);
  conversation->updateConversation(withTime(textMessage("a"), 10, false));
  EXPECT_EQ(conversation->unreadMessageAmount(), 65535);
  conversation->updateConversation(withTime(textMessage("b"), 11, false));
  EXPECT_EQ(conversation->unreadMessageAmount(), 65535);
}

TEST_F(ConversationStateTest, ANoDisturbNoticeChangesOnlyItsOwnConversation) {
  auto notice = [](const std::string& convId, int noDisturb) {
    auto message = std::make_shared<IMSSystemMessage>();
    message->content = "{\"convid\":\"" + convId + "\",\"no_disturb\":" + std::to_string(noDisturb) + "}";
    message->ext.set("notifyType", 41);
    message->time = 50;
    return message;
  };
  conversation->updateConversation(notice("other", 1));
  EXPECT_FALSE(conversation->isMuteNotification());
  conversation->updateConversation(notice("c1", 1));
  EXPECT_TRUE(conversation->isMuteNotification());
  EXPECT_TRUE(mutes->getNoDisturbSetting("c1"));
  // Not shown: neither counted nor the latest message.
  EXPECT_EQ(conversation->unreadMessageAmount(), 0);
  EXPECT_EQ(conversation->latestMessage(), nullptr);
}

TEST_F(ConversationStateTest, PagingHandsOutTheLiveObjectOfAMessageInFlight) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  auto waiting = textMessage("in flight");
  conversation->sendMessage(waiting);
  settle();
  auto page = conversation->getMessagesBefore(nullptr, 10);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0], waiting);
  EXPECT_EQ(page[0]->status, IMSMessageStatusSending);
  EXPECT_EQ(conversation->getMessagesFrom(nullptr, waiting).size(), 0u);
}

}  // namespace
