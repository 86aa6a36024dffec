// The IM tool service's conversation lookups: a client drops the messages of a conversation it
// cannot place, so each of the signed-in user's conversations must be placed, and nobody else's.
// The same host answers the tool service's authorities and served menus, to signed requests only.
#include "devbackend/DevToolRoutes.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "DevBackendFixture.h"
#include "devbackend/DevDirectory.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

using json = nlohmann::json;

class DevToolRoutesTest : public DevBackendTest {
 protected:
  // A GET to the tool service (beside the session service), signed with the signed-in key
  // unless `sign` is false.
  httplib::Result get(const std::string& target, bool sign = true) {
    const auto base = json::parse(backend.endpoints())["im_services"]["core_tool"].get<std::string>();
    const auto port = static_cast<std::uint16_t>(std::stoi(base.substr(base.rfind(':') + 1)));
    return signedCall(port, "GET", target, {}, signingOf(false, sign));
  }

  json items(const std::string& target) {
    const auto answer = get(target);
    EXPECT_TRUE(answer) << target;
    if (!answer) return json::array();
    EXPECT_EQ(answer->status, 200) << target << ": " << answer->body;
    return json::parse(answer->body)["items"];
  }
};

TEST_F(DevToolRoutesTest, PlacesEachConversationOfTheSignedInUserAndNoOneElses) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto group = items("/v0.2/api/groups?convid=g-class-1a");
  ASSERT_EQ(group.size(), 1u);
  EXPECT_EQ(group[0]["gid"], 5001);
  EXPECT_EQ(group[0]["grouptype"], 1);
  // A friendship is no entity group.
  EXPECT_TRUE(items("/v0.2/api/groups?convid=c-alice-bob").empty());

  const auto byConversation = items("/v0.2/api/group_p2p?convid=c-alice-bob");
  ASSERT_EQ(byConversation.size(), 1u);
  EXPECT_EQ(byConversation[0]["member1"], "1001");
  EXPECT_EQ(byConversation[0]["member2"], "1002");
  const auto gid = byConversation[0]["gid"].get<std::uint64_t>();
  EXPECT_GE(gid, DevToolRoutes::kP2PGroupBase);
  EXPECT_EQ(items("/v0.2/api/group_p2p?to_uri=1002"), byConversation);
  EXPECT_EQ(items("/v0.2/api/group_p2p?gid=" + std::to_string(gid)), byConversation);
  EXPECT_TRUE(items("/v0.2/api/group_p2p?convid=c-bob-dave").empty());
  // Dave is no friend of hers: the pair has its own conversation, found by each key; the pair of
  // two others is not hers to find.
  const auto stranger = items("/v0.2/api/group_p2p?to_uri=1004");
  ASSERT_EQ(stranger.size(), 1u);
  EXPECT_EQ(stranger[0]["convid"], DevDirectory::strangerConversation(1001, 1004));
  EXPECT_EQ(stranger[0]["member2"], "1004");
  EXPECT_EQ(items("/v0.2/api/group_p2p?convid=" + DevDirectory::strangerConversation(1001, 1004)), stranger);
  EXPECT_EQ(items("/v0.2/api/group_p2p?gid=" + std::to_string(stranger[0]["gid"].get<std::uint64_t>())),
            stranger);
  EXPECT_TRUE(items("/v0.2/api/group_p2p?convid=" + DevDirectory::strangerConversation(1002, 1004)).empty());
  EXPECT_TRUE(items("/v0.2/api/group_p2p?to_uri=4242").empty());
  // And she has one with the file assistant.
  const auto assistant =
      items("/v0.2/api/group_p2p?to_uri=" + std::to_string(DevDirectory::kFileAssistantUid));
  ASSERT_EQ(assistant.size(), 1u);
  EXPECT_EQ(assistant[0]["convid"], DevDirectory::fileAssistantConversation(1001));
  // And one with the group agent, where the group notices for her alone come, by each key; not
  // another user's.
  const auto agent = items("/v0.2/api/group_p2p?to_uri=" + std::to_string(DevDirectory::kGroupAgentUid));
  ASSERT_EQ(agent.size(), 1u);
  EXPECT_EQ(agent[0]["convid"], DevDirectory::groupNoticeConversation(1001));
  EXPECT_EQ(agent[0]["member2"], std::to_string(DevDirectory::kGroupAgentUid));
  EXPECT_EQ(items("/v0.2/api/group_p2p?convid=" + DevDirectory::groupNoticeConversation(1001)), agent);
  EXPECT_TRUE(items("/v0.2/api/group_p2p?convid=" + DevDirectory::groupNoticeConversation(1002)).empty());

  EXPECT_TRUE(
      items("/v0.2/api/conversations/policies/nodisturb?update_time=0&%24offset=0&%24limit=200").empty());
  EXPECT_TRUE(items("/v0.2/api/conversations/c-alice-bob/policies/nodisturb").empty());
}

TEST_F(DevToolRoutesTest, AGroupIsPlacedOnlyForItsMembers) {
  ASSERT_TRUE(signIn("bob", "bob-pass"));
  EXPECT_EQ(items("/v0.2/api/groups?convid=g-class-1a").size(), 1u);
  EXPECT_TRUE(items("/v0.2/api/groups?convid=g-teachers").empty());
}

TEST_F(DevToolRoutesTest, RefusesUnsignedLookupsAndAskingByTwoKeys) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto refused = get("/v0.2/api/group_p2p?convid=c-alice-bob", false);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 401);
  const auto both = get("/v0.2/api/group_p2p?convid=c-alice-bob&to_uri=1002");
  ASSERT_TRUE(both);
  EXPECT_EQ(both->status, 400);
}

}  // namespace

TEST_F(DevToolRoutesTest, TheToolServiceAnswersAuthoritiesAndMenusOnlyWhenSigned) {
  ASSERT_EQ(json::parse(backend.endpoints())["im_services"]["tool"],
            json::parse(backend.endpoints())["im_services"]["core_tool"]);
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto authorities = get("/v0.1/api/authorities");
  ASSERT_TRUE(authorities);
  ASSERT_EQ(authorities->status, 200) << authorities->body;
  EXPECT_EQ(json::parse(authorities->body)["PHONE_CALL"], "0");
  EXPECT_TRUE(items("/v0.1/menus?platform=4").empty());
  EXPECT_TRUE(items("/v0.1/group_menus?platform=4").empty());
  const auto refused = get("/v0.1/menus?platform=4", false);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 401);
}

TEST_F(DevToolRoutesTest, AScannedSignInChannelNamesItsApplicationToSignedRequestsAndTakesWhoScanned) {
  const auto endpoints = json::parse(backend.endpoints());
  ASSERT_EQ(endpoints["im_services"]["qr_code"], endpoints["im_services"]["core_tool"]);
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto apps = get("/v2.0/api/channels/web-42/apps");
  ASSERT_TRUE(apps);
  ASSERT_EQ(apps->status, 200) << apps->body;
  const auto listed = json::parse(apps->body);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["channel_id"], "web-42");
  EXPECT_EQ(listed[0]["app_name"], DevToolRoutes::kSignInAppName);
  const auto unsigned_ = get("/v2.0/api/channels/web-42/apps", false);
  ASSERT_TRUE(unsigned_);
  EXPECT_EQ(unsigned_->status, 401);

  const auto base = endpoints["im_services"]["qr_code"].get<std::string>();
  httplib::Client client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  const auto scanned = client.Patch("/v2.0/api/channels/web-42", R"({"user_id":"1001","nick_name":"Alice"})",
                                    "application/json");
  ASSERT_TRUE(scanned);
  EXPECT_EQ(scanned->status, 200);
  const auto garbled = client.Patch("/v2.0/api/channels/web-42", "not json", "application/json");
  ASSERT_TRUE(garbled);
  EXPECT_EQ(garbled->status, 400);
  // An id of other characters is no channel.
  const auto odd = client.Patch("/v2.0/api/channels/web%2F42", "{}", "application/json");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->status, 404);
}
