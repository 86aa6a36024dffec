/*
 * Sends messages through ConversationMessageStrategy and reads back what the SDK double recorded:
 * order, queue, conversation and the class of message chosen. The fixture first writes a small
 * smiley catalogue, since the choice between picture and text depends on which codes and image
 * files exist. Most tests start the component, make a strategy for a person or group conversation,
 * send, and wait for a count before reading the record, because messages are built on a serial
 * queue and not during the call. The smiley choice is checked directly through static calls, with
 * no sending.
 */
#include "ChatTestSupport.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSEventMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/chat/ConversationMessageStrategy.h"

namespace {

class ConversationMessageStrategyTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    // A catalogue with one system smiley and two cos smileys, only the first with its image.
    const auto tip = [](const char* def) {
      return std::string("<tip><def>") + def + "</def><cn>" + def + "</cn><tw>" + def + "</tw><en>" + def +
             "</en><ID>" + def + "</ID></tip>";
    };
    write("QYVSmileyBundle.bundle/QYV_sys_smiley.xml",
          R"(<root><group id="sys" ext="png"><smiley id="1" filename="smile">)" + tip("微笑") +
              "</smiley></group></root>");
    write("QYVSmileyBundle.bundle/QYV_cos_smiley.xml",
          R"(<root><group id="cos" ext="png"><smiley id="1" filename="cos1">)" + tip("cos一") +
              R"(</smiley><smiley id="2" filename="cos2">)" + tip("cos二") + "</smiley></group></root>");
    write("QYVSmileyBundle.bundle/QYV_cat_smiley.xml", "<root/>");
    write("QYVSmileyBundle.bundle/cos1.png", "png");
    // The base SetUp reset this manager before the catalogue existed. Resetting it again after the
    // files are written makes the next use start from them.
    QYVSmileyManager::resetInstance();
  }
  std::shared_ptr<ConversationMessageStrategy> strategyFor(
      const std::shared_ptr<IMSConversation>& conversation) {
    return std::make_shared<ConversationMessageStrategy>(conversation);
  }
};

// Three kinds of message are mixed, so a kind sent by another route would show up at a wrong index
// or on a wrong queue.
TEST_F(ConversationMessageStrategyTest, SendsInCallOrderOnTheSerialQueue) {
  start();
  const auto strategy = strategyFor(person());
  strategy->sendTextMessage("first");
  strategy->sendCustomMessage("SHAKE_WINDOW", "");
  strategy->sendEventMessage("menu", "k1");
  strategy->sendTextMessage("second");
  // Nothing is built on the caller's thread.
  EXPECT_TRUE(sdk->sentMessages().empty() || sdk->sentMessages().front().queue == "im_global_serial_queue");
  ASSERT_TRUE(sentCount(4));
  const auto sent = sdk->sentMessages();
  for (const auto& s : sent) {
    EXPECT_EQ(s.queue, "im_global_serial_queue");
    EXPECT_EQ(s.convId, "f2002");
  }
  EXPECT_EQ(std::dynamic_pointer_cast<IMSTextMessage>(sent[0].message)->text, "first");
  EXPECT_EQ(std::dynamic_pointer_cast<IMSCustomMessage>(sent[1].message)->customType, "SHAKE_WINDOW");
  EXPECT_TRUE(std::dynamic_pointer_cast<IMSEventMessage>(sent[2].message));
  EXPECT_EQ(std::dynamic_pointer_cast<IMSTextMessage>(sent[3].message)->text, "second");
}

TEST_F(ConversationMessageStrategyTest, BigSmileyWithItsImageGoesOutAsAPicture) {
  start();
  struct Case {
    std::string typed;
    bool picture;
  };
  // To become a picture the code must be the whole text, belong to the cos set and have its image:
  // [cos:1] has cos1.png, while cos2.png was never written.
  const std::vector<Case> cases = {{"[cos:1]", true},
                                   {"[cos:2]", false},  // no image file
                                   {"[cos:1] and more", false},
                                   {"[sys:1]", false},  // another set
                                   {"[cos:../cos:1]", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ConversationMessageStrategy::isSmileyText(c.typed), c.picture);
    const auto message = ConversationMessageStrategy::messageWithText(c.typed);
    ASSERT_TRUE(message);
    EXPECT_EQ(std::dynamic_pointer_cast<IMSPictureMessage>(message) != nullptr, c.picture);
    if (!c.picture) {
      EXPECT_EQ(std::dynamic_pointer_cast<IMSTextMessage>(message)->text, c.typed);
    }
  }
}

TEST_F(ConversationMessageStrategyTest, TextCarriesSmileyCodesWhileTheRowShowsWhatWasTyped) {
  start();
  const std::string typed = "hello [微笑]";
  const auto coded = QYVSmileyManager::decodeRichText(typed);
  ASSERT_TRUE(coded);
  // Without this check the last expectation would prove nothing: if coding left the text
  // unchanged, finding it in the content would not show that smileys were coded.
  ASSERT_NE(*coded, typed);
  const auto strategy = strategyFor(person());
  strategy->sendTextMessage(typed);
  ASSERT_TRUE(sentCount(1));
  const auto message = std::dynamic_pointer_cast<IMSTextMessage>(sdk->sentMessages()[0].message);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, typed);
  EXPECT_NE(message->content.find(*coded), std::string::npos);
}

TEST_F(ConversationMessageStrategyTest, GroupsDropCustomAndEventMessagesAndNothingBuiltSendsNothing) {
  start();
  sdk->addGroup(7, "Team");
  const auto group = strategyFor(sdk->getConversation("g7"));
  group->sendCustomMessage("SHAKE_WINDOW", "");
  group->sendEventMessage("menu", "k");
  // Constructors that answer nothing: an empty custom type, a missing recording.
  const auto personal = strategyFor(person());
  personal->sendCustomMessage("", "");
  personal->sendAudioMessage(sandbox.path("absent.amr"));
  group->sendTextMessage("after");
  // The text sent last acts as a fence: it follows the four calls that must send nothing. Draining
  // the queue afterwards gives a late message the chance to appear before the size is compared
  // with 1.
  ASSERT_TRUE(sentCount(1));
  drainSerialQueue();
  const auto sent = sdk->sentMessages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].convId, "g7");
  EXPECT_EQ(std::dynamic_pointer_cast<IMSTextMessage>(sent[0].message)->text, "after");
}

}  // namespace
