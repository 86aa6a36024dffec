#include "devbackend/DevSeed.h"

#include <gtest/gtest.h>

#include "RawImClient.h"
#include "devbackend/DevBackend.h"
#include "support/TempSandbox.h"

namespace {

TEST(DevSeedTest, TheShippedSeedHoldsTheSchoolItsUsersAndTheirConversations) {
  std::string error;
  const auto seed = DevSeed::load(DevSeed::defaultPath(), &error);
  ASSERT_TRUE(seed) << error;
  EXPECT_FALSE(seed->orgName.empty());
  ASSERT_TRUE(seed->userByLogin("alice") && seed->userByLogin("bob"));
  const auto* chat = seed->conversation("c-alice-bob");
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->first, seed->userByLogin("alice")->uid);
  EXPECT_EQ(chat->second, seed->userByLogin("bob")->uid);
  const auto* group = seed->group("g-class-1a");
  ASSERT_TRUE(group);
  EXPECT_EQ(seed->members("g-class-1a"), group->members);
  EXPECT_GE(group->members.size(), 3u);
  EXPECT_FALSE(seed->history.empty());
  ASSERT_FALSE(seed->officialAccounts.empty());
  EXPECT_FALSE(seed->officialAccounts[0].followers.empty());
}

TEST(DevSeedTest, RefusesASeedThatDoesNotHoldTogether) {
  const std::string org = R"("organization": {"org_id": 1, "org_name": "s"})";
  const std::string users =
      R"("users": [{"user_id": 1, "login_name": "a", "password": "p"},
                   {"user_id": 2, "login_name": "b", "password": "q"}])";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{"},
      {"no organisation", "{" + users + "}"},
      {"a user without a password", "{" + org + R"(, "users": [{"user_id": 1, "login_name": "a"}]})"},
      {"a repeated login name", "{" + org + R"(, "users": [{"user_id": 1, "login_name": "a", "password": "p"},
                                  {"user_id": 2, "login_name": "a", "password": "q"}]})"},
      {"a repeated mobile number", "{" + org + R"(, "users": [
                                  {"user_id": 1, "login_name": "a", "password": "p", "mobile": "138"},
                                  {"user_id": 2, "login_name": "b", "password": "q", "mobile": "138"}]})"},
      {"a friendship with a stranger",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "zed"], "conversation_id": "c"}]})"},
      {"a repeated conversation", "{" + org + "," + users +
                                      R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"},
                                {"users": ["b", "a"], "conversation_id": "c"}]})"},
      {"a group with a stranger",
       "{" + org + "," + users + R"(, "groups": [{"group_id": 9, "name": "g", "conversation_id": "g",
                                  "members": ["a", "zed"]}]})"},
      {"a group on a friendship's conversation",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"}],
                                  "groups": [{"group_id": 9, "name": "g", "conversation_id": "c",
                                  "members": ["a", "b"]}]})"},
      {"an official account whose uri is no number",
       "{" + org + "," + users + R"(, "official_accounts": [{"oa_id": 1, "oa_name": "n", "uri": "x1",
                                  "conv_id": "9"}]})"},
      {"an official account at a person's address",
       "{" + org + "," + users + R"(, "official_accounts": [{"oa_id": 1, "oa_name": "n", "uri": "700100",
                                  "conv_id": "9"}]})"},
      {"an official account at a system agent's address",
       "{" + org + "," + users + R"(, "official_accounts": [{"oa_id": 1, "oa_name": "n",
                                  "uri": "281474976720002", "conv_id": "9"}]})"},
      {"an official account followed by a stranger",
       "{" + org + "," + users +
           R"(, "official_accounts": [{"oa_id": 1, "oa_name": "n", "uri": "281474976720100",
                                  "conv_id": "9", "followers": ["zed"]}]})"},
      {"a history line from outside",
       "{" + org + "," + users + R"(, "groups": [{"group_id": 9, "name": "g", "conversation_id": "g",
                                  "members": ["a", "b"]}], "history": [{"conversation_id": "c",
                                  "from": "a", "text": "?"}]})"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DevSeed::parse(c.text, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  EXPECT_TRUE(DevSeed::parse("{" + org + "," + users + "}"));
}

TEST(DevBackendDataTest, MessagesOutliveARestartAndResetGoesBackToTheSeed) {
  TempSandbox sandbox;
  DevBackend::Options options;
  options.dataFolder = sandbox.path("devbackend/data");
  const auto seed = *DevSeed::load(DevSeed::defaultPath());
  const auto seeded = seed.history.size();
  {
    DevBackend backend(seed, options);
    RawImClient alice(backend.im().port());
    const auto token = backend.sessions().issue(1001);
    ASSERT_TRUE(alice.answer(alice.signIn(1001, RawImClient::credentials(token, backend.sessions().now()))));
    ASSERT_TRUE(alice.answer(alice.send("c-alice-bob", "kept", 1)));
  }
  {
    DevBackend backend(seed, options);
    EXPECT_EQ(backend.im().history("c-alice-bob").size(), 3u);
    EXPECT_EQ(backend.im().history("c-alice-bob").back().content, DevImWire::textContent("kept"));
  }
  options.reset = true;
  DevBackend backend(seed, options);
  std::size_t total = 0;
  for (const char* id : {"c-alice-bob", "g-class-1a", "900001"})
    total += backend.im().history(id).size();
  EXPECT_EQ(total, seeded);
}

}  // namespace
