#include "devbackend/DevSeed.h"

#include <gtest/gtest.h>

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
      {"a friendship with a stranger",
       "{" + org + "," + users + R"(, "friendships": [{"users": ["a", "zed"], "conversation_id": "c"}]})"},
      {"a repeated conversation", "{" + org + "," + users +
                                      R"(, "friendships": [{"users": ["a", "b"], "conversation_id": "c"},
                                {"users": ["b", "a"], "conversation_id": "c"}]})"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DevSeed::parse(c.text, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  EXPECT_TRUE(DevSeed::parse("{" + org + "," + users + "}"));
}

}  // namespace
