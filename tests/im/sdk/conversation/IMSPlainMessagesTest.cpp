#include <gtest/gtest.h>

#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSEventMessage.h"
#include "im/sdk/conversation/IMSStreamMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"

namespace {

TEST(IMSPlainMessages, OutgoingContentIsByteExact) {
  struct Case {
    const char* name;
    IMSMessage::Ptr message;
    std::int64_t type;
    std::int64_t status;
    std::string content;
  };
  const Case cases[] = {
      {"text keeps markup unescaped", IMSTextMessage::messageWithText("a<b>&c"), IMSMessageTypeText,
       IMSMessageStatusNew, "Content-Type:text/plain\r\n\r\na<b>&c"},
      {"box", IMSBoxMessage::messageWithText("<box data-replaceid=\"k\"/>"), IMSMessageTypeBox,
       IMSMessageStatusNew, "Content-Type:box/xml\r\n\r\n<box data-replaceid=\"k\"/>"},
      {"command by name drops its content", IMSCustomMessage::messageWithType("TYPING", "ignored"),
       IMSMessageTypeCustom, IMSMessageStatusDone,
       "Content-Type:ctl/json\r\n\r\n{\n  \"cmd\": \"TYPING\"\n}"},
      {"command by content type",
       IMSCustomMessage::messageWithContentType("tel/json",
                                                plat::Value::dictionary({{"cmd", "CALL"}, {"n", 2}})),
       IMSMessageTypeCustom, IMSMessageStatusDone,
       "Content-Type:tel/json\r\n\r\n{\n  \"cmd\": \"CALL\",\n  \"n\": 2\n}"},
      {"event escapes its texts", IMSEventMessage::messageWithName("a&b", "k<\xC3\xA9>"), IMSMessageTypeEvent,
       IMSMessageStatusDone,
       "Content-Type:event/xml\r\n\r\n<?xml version=\"1.0\"?>\n"
       "<event><name>a&amp;b</name><eventkey>k&lt;&#xE9;&gt;</eventkey></event>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.message);
    EXPECT_EQ(c.message->messageType, c.type);
    EXPECT_EQ(c.message->status, c.status);
    EXPECT_TRUE(c.message->isRead);
    EXPECT_EQ(c.message->content, c.content);
  }
}

TEST(IMSPlainMessages, ConstructorsRefuseEmptyOrUnreadableInput) {
  EXPECT_FALSE(IMSTextMessage::messageWithText(""));
  EXPECT_FALSE(IMSBoxMessage::messageWithText(""));
  EXPECT_FALSE(IMSBoxMessage::messageWithText("<box>"));  // would be lost on every reader
  EXPECT_FALSE(IMSCustomMessage::messageWithType("", "x"));
  EXPECT_FALSE(IMSCustomMessage::messageWithContentType("", plat::Value::dictionary()));
  EXPECT_FALSE(IMSEventMessage::messageWithName("a", ""));
  EXPECT_FALSE(IMSEventMessage::messageWithName("", "b"));
}

TEST(IMSPlainMessages, ReceivedBoxTakesReplaceKeyFromFirstBox) {
  const auto read = [](const std::string& body) {
    return std::dynamic_pointer_cast<IMSBoxMessage>(
        IMSMessage::messageWithText("Content-Type:box/xml\r\n\r\n" + body));
  };
  const auto two = read("<r><x><box data-replaceid=\"first\"/></x><box data-replaceid=\"second\"/></r>");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->replaceId(), "first");
  EXPECT_EQ(two->text, "<r><x><box data-replaceid=\"first\"/></x><box data-replaceid=\"second\"/></r>");
  const auto none = read("<box/>");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->replaceId(), "");
}

TEST(IMSPlainMessages, ReceivedCustomCommand) {
  const auto custom = std::dynamic_pointer_cast<IMSCustomMessage>(IMSMessage::messageWithText(
      "Content-Type:ctl/json\r\n\r\n{\"cmd\":\"RECALL_MESSAGE\",\"conv_id\":\"1\"}"));
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->customType, "RECALL_MESSAGE");
  EXPECT_EQ(custom->contentType(), "ctl/json");
  EXPECT_EQ(custom->customContent, "{\"cmd\":\"RECALL_MESSAGE\",\"conv_id\":\"1\"}");
  const auto noCmd = std::dynamic_pointer_cast<IMSCustomMessage>(
      IMSMessage::messageWithText("Content-Type:docsync/json\r\n\r\n{\"a\":1}"));
  ASSERT_TRUE(noCmd);
  EXPECT_FALSE(noCmd->customType);
}

TEST(IMSPlainMessages, StreamNoticeRules) {
  struct Case {
    const char* body;
    bool accepted;
    const char* fileName;
    bool isFile;
  };
  const Case cases[] = {
      {"<s close_reason=\"1\" action=\"recver_close\"><folder name=\"d\"/><file name=\"f\"/></s>", true, "f",
       true},
      {"<s close_reason=\"1\" action=\"recver_close\"><folder name=\"d\"/></s>", true, "d", false},
      {"<s close_reason=\"1\" action=\"recver_close\"><file/></s>", true, "", true},
      {"<s close_reason=\"2\" action=\"recver_close\"><file name=\"f\"/></s>", false, "", false},
      {"<s close_reason=\"1\" action=\"sender_close\"><file name=\"f\"/></s>", false, "", false},
      {"<s close_reason=\"1\" action=\"recver_close\"/>", false, "", false},
      {"<s", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const auto stream = std::dynamic_pointer_cast<IMSStreamMessage>(
        IMSMessage::messageWithText(std::string("Content-Type:stream/xml\r\n\r\n") + c.body));
    ASSERT_EQ(stream != nullptr, c.accepted);
    if (!stream) continue;
    EXPECT_EQ(stream->fileName, c.fileName);
    EXPECT_EQ(stream->isFile, c.isFile);
  }
}

TEST(IMSPlainMessages, XmlBodiesDoNotExpandEntities) {
  const std::string bomb =
      "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
      "<s close_reason=\"1\" action=\"recver_close\"><file name=\"&x;\"/></s>";
  const auto stream = std::dynamic_pointer_cast<IMSStreamMessage>(
      IMSMessage::messageWithText("Content-Type:stream/xml\r\n\r\n" + bomb));
  if (stream) {
    EXPECT_EQ(stream->fileName.find("root:"), std::string::npos);
  }
}

}  // namespace
