/*
 * Exercises how raw message text becomes a message object, from the header block up to the class
 * chosen, and how two messages compare. The first test calls splitContent directly and checks the
 * header and body it fills in. The fixture tests go through messageWithText, which returns a null
 * pointer when the text yields no message. That path reads the shared conversation context,
 * because a receivers header is matched against its uid, so the fixture resets the context before
 * and after each test and sets uid 1001. The identity test needs no context.
 */
#include "im/sdk/conversation/IMSMessage.h"

#include <gtest/gtest.h>

#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"

namespace {

class IMSMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IMSConversationContext::resetForTesting();
    IMSConversationContext::current().uid = 1001;
  }
  void TearDown() override { IMSConversationContext::resetForTesting(); }
};

// Leaves the other fields unset, so a row built with it also asserts that splitContent filled in
// nothing else.
IMSMessageHeader typed(std::string_view type) {
  IMSMessageHeader header;
  header.contentType = type;
  return header;
}

IMSMessageHeader encoded(std::string_view encoding) {
  IMSMessageHeader header;
  header.contentEncoding = encoding;
  return header;
}

TEST(IMSMessageHeader, GrammarOfTheHeaderBlock) {
  struct Case {
    const char* name;
    std::string text;
    IMSMessageHeader header;
    std::string body;
  };
  // Only CRLF ends a line: in the bare LF row everything after the first colon is one value, and
  // contentEncoding stays unset. Trimming also covers the non-ASCII UTF-8 spaces around a value.
  // Without a blank line there is neither header nor body, so the JSON row leaves both empty.
  const Case cases[] = {
      {"plain", "Content-Type:text/plain\r\n\r\nhi", typed("text/plain"), "hi"},
      {"trimmed", " \tContent-Type : \xE3\x80\x80text/plain\xC2\xA0 \r\n\r\nhi", typed("text/plain"), "hi"},
      {"case-sensitive name", "content-type:text/plain\r\n\r\nhi", {}, "hi"},
      {"first colon splits", "Content-Type:a:b\r\n\r\n", typed("a:b"), ""},
      {"no colon, unknown name", "garbage\r\nX-Other:1\r\nContent-Encoding:gz\r\n\r\nb", encoded("gz"), "b"},
      {"later duplicate wins", "Content-Type:a\r\nContent-Type:b\r\n\r\n", typed("b"), ""},
      {"empty later duplicate clears", "Content-Type:a\r\nContent-Type: \r\n\r\n", {}, ""},
      {"empty value is no header", "Content-Receivers:\r\nContent-Type:x\r\n\r\n", typed("x"), ""},
      {"bare LF does not end a line", "Content-Type:a\nContent-Encoding:b\r\n\r\n",
       typed("a\nContent-Encoding:b"), ""},
      {"only the first separator splits", "Content-Type:a\r\n\r\nx\r\n\r\ny", typed("a"), "x\r\n\r\ny"},
      {"no separator", "{\"a\":1}", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IMSMessageHeader header;
    std::string body;
    IMSMessage::splitContent(c.text, header, body);
    EXPECT_EQ(header.contentType, c.header.contentType);
    EXPECT_EQ(header.contentEncoding, c.header.contentEncoding);
    EXPECT_EQ(header.contentReceivers, c.header.contentReceivers);
    EXPECT_EQ(body, c.body);
  }
}

TEST_F(IMSMessageTest, ContentTypeSelectsTheClass) {
  struct Case {
    const char* text;
    std::int64_t type;  // -1: no message
  };
  // Types match exactly, so upper case or an added charset parameter gives no message, while a
  // missing type falls back to the system class. Body checks differ by class: empty plain text and
  // unclosed box XML are rejected, but tel/json accepts a body that is not JSON.
  const Case cases[] = {
      {"", -1},
      {"Content-Type:text/plain\r\n\r\nhello", IMSMessageTypeText},
      {"Content-Type:text/xml\r\n\r\n<a/>", IMSMessageTypeText},
      {"Content-Type:text/plain\r\n\r\n", -1},
      {"Content-Type:TEXT/PLAIN\r\n\r\nhello", -1},
      {"Content-Type:text/plain; charset=utf-8\r\n\r\nhello", -1},
      {"Content-Type:event/xml\r\n\r\n<event/>", -1},
      {"content-type:text/plain\r\n\r\nhello", IMSMessageTypeSystem},
      {"{\"cmd\":\"x\"}", IMSMessageTypeSystem},
      {"Content-Type:ntf/json\r\n\r\n{}", IMSMessageTypeSystem},
      {"Content-Type:ctl/json\r\n\r\n{\"cmd\":\"TYPING\"}", IMSMessageTypeCustom},
      {"Content-Type:tel/json\r\n\r\nnot json", IMSMessageTypeCustom},
      {"Content-Type:box/xml\r\n\r\n<box/>", IMSMessageTypeBox},
      {"Content-Type:box/xml\r\n\r\n<box>", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto message = IMSMessage::messageWithText(c.text);
    if (c.type < 0) {
      EXPECT_FALSE(message);
      continue;
    }
    ASSERT_TRUE(message);
    EXPECT_EQ(message->messageType, c.type);
  }
}

TEST_F(IMSMessageTest, ReceiversMatchWholeIds) {
  // The ids 21001 and 10011 both contain 1001 and are still dropped, so a substring search would
  // fail here. An empty list counts as no restriction.
  const std::pair<const char*, bool> cases[] = {
      {"1001,1002", true}, {"1002", false}, {"", true}, {"21001", false}, {"10011", false}, {"[1001]", true},
  };
  for (const auto& [receivers, kept] : cases) {
    SCOPED_TRACE(receivers);
    const std::string text =
        std::string("Content-Type:text/plain\r\nContent-Receivers:") + receivers + "\r\n\r\nhi";
    EXPECT_EQ(IMSMessage::messageWithText(text) != nullptr, kept);
  }
  // Without a uid no listed id can match, so even a list naming 1001 drops the message.
  IMSConversationContext::current().uid.reset();
  EXPECT_FALSE(IMSMessage::messageWithText("Content-Type:text/plain\r\nContent-Receivers:1001\r\n\r\nhi"));
}

TEST_F(IMSMessageTest, HeaderlessTextBecomesSystemNoticeWithWholeText) {
  const std::string text = "content-type:text/plain\r\n\r\nhello";
  const auto message = std::dynamic_pointer_cast<IMSSystemMessage>(IMSMessage::messageWithText(text));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->content, text);
  EXPECT_FALSE(message->contentType());
  EXPECT_TRUE(message->sysInfoDictionary().isNull());
  EXPECT_EQ(message->notifyType(), 0);
  message->ext["notifyType"] = 3;
  EXPECT_EQ(message->notifyType(), 3);

  const auto json =
      std::dynamic_pointer_cast<IMSSystemMessage>(IMSMessage::messageWithText("{\"isShow\":0}"));
  ASSERT_TRUE(json);
  EXPECT_EQ(json->sysInfoDictionary()["isShow"].integerValue(), 0);
  EXPECT_TRUE(json->sysInfoDictionary().isDictionary());
}

TEST(IMSMessageIdentity, EqualityFollowsClassConversationAndRow) {
  IMSTextMessage a, b;
  IMSBoxMessage box;
  IMSMessage base;
  for (IMSMessage* m :
       {static_cast<IMSMessage*>(&a), static_cast<IMSMessage*>(&b), static_cast<IMSMessage*>(&box), &base}) {
    m->conversationId = "42";
    m->dbId = 7;
  }
  // Content takes no part in equality; a and b still share class, conversation and row.
  b.content = "different";
  EXPECT_TRUE(a.isEqual(b));
  EXPECT_FALSE(a.isEqual(box));
  EXPECT_TRUE(base.isEqual(a));  // a text message is a kind of message
  EXPECT_FALSE(a.isEqual(base));
  b.dbId = 8;
  EXPECT_FALSE(a.isEqual(b));
  // With conversation 42 and row 7 this is 180388626432 ^ 7 = 180388626439.
  EXPECT_EQ(a.hash(), (42ull << 32) ^ 7u);
  // An id that is not a plain number adds nothing to the upper half, which leaves just the row 7.
  a.conversationId = "g42";
  EXPECT_EQ(a.hash(), 7u);
}

}  // namespace
