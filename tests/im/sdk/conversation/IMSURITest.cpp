#include "im/sdk/conversation/IMSURI.h"

#include <gtest/gtest.h>

#include "im/sdk/conversation/IMSConversationContext.h"
#include "platform/base/Value.h"

namespace {

IMSAgentUser agent(std::string uri, std::string kind = "", std::string user = "", std::string name = "") {
  IMSAgentUser record;
  record.uri = std::move(uri);
  record.agent = std::move(kind);
  record.agentUser = std::move(user);
  record.cacheName = std::move(name);
  return record;
}

class IMSURITest : public ::testing::Test {
 protected:
  void SetUp() override {
    IMSConversationContext::resetForTesting();
    IMSConversationContext::current().agentLookup =
        [this](const std::string& uri) -> std::shared_ptr<IMSAgentUser> {
      lookups.push_back(uri);
      if (uri == "300000000000000") return std::make_shared<IMSAgentUser>(agent(uri, "PSP", "77", "News"));
      if (uri == "300000000000001") return std::make_shared<IMSAgentUser>(agent(uri, "BOT", "", ""));
      return nullptr;
    };
  }
  void TearDown() override { IMSConversationContext::resetForTesting(); }
  std::vector<std::string> lookups;
};

TEST_F(IMSURITest, ClassifiesAcrossTheIdBoundaries) {
  struct Case {
    const char* text;
    std::int64_t type;
    bool looksUp;
    bool hasRecord;
  };
  const Case cases[] = {
      {"", 0, false, false},
      {"abc", 0, false, false},
      {"0", 0, false, false},
      {"-5", 0, false, false},
      {"1", 1, false, false},
      {"481036337150", 1, false, false},
      {"481036337150xyz", 1, false, false},
      {"481036337151", 0, false, false},
      {"281474976710656", 0, false, false},
      {"281474976710657", 7, true, false},
      {"4222124650659839", 7, true, false},
      {"4222124650659840", 0, false, false},
      {"99999999999999999999999", 0, false, false},
      {"281474976720001", 2, false, true},
      {"281474976720002", 3, false, true},
      {"281474976720009", 4, false, true},
      {"281474976720003", 8, false, true},
      {"0281474976720001", 7, true, false},
      {"300000000000000", 5, true, true},
      {"300000000000001", 6, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    lookups.clear();
    IMSURI uri(c.text);
    EXPECT_EQ(uri.uriType(), 0);
    EXPECT_EQ(uri.getURIType(), c.type);
    EXPECT_EQ(!lookups.empty(), c.looksUp);
    EXPECT_EQ(uri.agentUser() != nullptr, c.hasRecord);
  }
}

// The rules by which a notice takes effect. An id with no stored type is classified first, so a
// fixed id or an agent with a record counts as a server's; of those only the system's fixed ids
// speak for the system.
TEST_F(IMSURITest, ServerSendersAreTheSystemIdsAndTheAgentsWithARecord) {
  struct Case {
    const char* text;
    std::int64_t storedType;
    bool serverSender;
    bool systemSender;
  };
  const Case cases[] = {
      {"10001", 0, false, false},
      {"", 0, false, false},
      {"481036337151", 0, false, false},
      {"281474976720001", 0, true, true},
      {"281474976720002", 0, true, true},
      {"281474976720009", 0, true, true},
      {"281474976720003", 0, true, false},   // the file assistant
      {"300000000000000", 0, true, false},   // official account
      {"300000000000001", 0, true, false},   // another agent
      {"281474976710700", 0, false, false},  // agent range, no record
      {"281474976720002", IMSURITypePerson, false, false},
      {"300000000000000", IMSURITypeUnknownAgent, false, false},
      {"10001", IMSURITypeSystem, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " stored " + std::to_string(c.storedType));
    IMSURI uri(c.text);
    uri.setUriType(c.storedType);
    EXPECT_EQ(uri.isServerSender(), c.serverSender);
    EXPECT_EQ(uri.isSystemSender(), c.systemSender);
  }
}

TEST_F(IMSURITest, FixedIdRecordCarriesOnlyTheUri) {
  IMSURI uri("281474976720001");
  const auto record = uri.getAgentUser();
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, (agent("281474976720001", "", "", "")));
}

TEST_F(IMSURITest, UnknownAgentIsLookedUpAgainUntilFound) {
  IMSURI uri("281474976710700");
  EXPECT_EQ(uri.getURIType(), IMSURITypeUnknownAgent);
  EXPECT_EQ(uri.getURIType(), IMSURITypeUnknownAgent);  // a stored type is final for getURIType
  EXPECT_EQ(lookups.size(), 1u);

  auto& context = IMSConversationContext::current();
  context.agentLookup = [](const std::string& text) -> std::shared_ptr<IMSAgentUser> {
    return std::make_shared<IMSAgentUser>(agent(text, "PSP", "", ""));
  };
  ASSERT_TRUE(uri.getAgentUser());
  EXPECT_EQ(uri.uriType(), IMSURITypeOfficialAccount);
}

// A lookup that could not answer without the server (on the main thread) leaves the id open: it
// is neither taken for an agent without a record nor for a server sender, and the next use once
// the record is held classifies it. Only agent-range ids that are no fixed id are looked up.
TEST_F(IMSURITest, AnAgentNotYetKnownStaysUnclassifiedUntilItsRecordIsHeld) {
  auto& context = IMSConversationContext::current();
  bool known = false;
  context.agentLookup = [&](const std::string& text) -> IMSConversationContext::AgentAnswer {
    if (!known) return IMSConversationContext::AgentAnswer::asked();
    return std::make_shared<IMSAgentUser>(agent(text, "PSP", "", ""));
  };
  IMSURI uri("300000000000005");
  EXPECT_EQ(uri.getURIType(), IMSURITypeUnknown);
  EXPECT_FALSE(uri.isServerSender());
  EXPECT_FALSE(uri.agentUser());
  known = true;
  EXPECT_EQ(uri.getURIType(), IMSURITypeOfficialAccount);

  EXPECT_TRUE(IMSURI::isLookedUpAgent("281474976710657"));
  EXPECT_TRUE(IMSURI::isLookedUpAgent("4222124650659839"));
  for (const char* text : {"281474976710656", "4222124650659840", "1001", "281474976720001",
                           "281474976720002", "281474976720009", "281474976720003", ""})
    EXPECT_FALSE(IMSURI::isLookedUpAgent(text)) << text;
}

TEST_F(IMSURITest, AvatarUrlIsBuiltOnceAndEmptyWithoutUri) {
  int built = 0;
  IMSConversationContext::current().agentServiceHost = "agents";
  IMSConversationContext::current().resourceURL = [&](const std::string& path) {
    ++built;
    return "http://127.0.0.1:9" + path;
  };
  IMSAgentUser empty;
  EXPECT_EQ(empty.avatarUrl(), "");
  IMSAgentUser user = agent("300000000000000", "PSP");
  EXPECT_EQ(user.avatarUrl(), "http://127.0.0.1:9/agents/agent_user_avatar/300000000000000.jpg");
  EXPECT_EQ(user.avatarUrl(), "http://127.0.0.1:9/agents/agent_user_avatar/300000000000000.jpg");
  EXPECT_EQ(built, 1);
}

TEST(IMSAgentUserJSON, ReadsDeclaredKeysAndRefusesWrongTypes) {
  IMSAgentUser user;
  ASSERT_TRUE(
      user.readJSON(plat::Value::fromJSON(R"({"uri":"3","agent":"PSP","agentuser":"9","cachename":"N"})")));
  EXPECT_EQ(user, (agent("3", "PSP", "9", "N")));
  EXPECT_FALSE(user.readJSON(plat::Value::fromJSON(R"({"uri":5})")));
  EXPECT_EQ(user.uri, "3");
  IMSAgentUser back;
  ASSERT_TRUE(back.readJSON(user.toJSON()));
  EXPECT_EQ(back, user);
}

}  // namespace
