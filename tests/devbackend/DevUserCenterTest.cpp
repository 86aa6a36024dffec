// The user centre's sign-in road through the client's own session code, over real sockets.
#include "devbackend/DevUserCenter.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include "DevBackendFixture.h"
#include "rest/NSError+VXRHelper.h"
#include "usercenter/sdk/UCOrgNode.h"
#include "usercenter/sdk/UCOrganization.h"

namespace {

using DevUserCenterTest = DevBackendTest;

TEST_F(DevUserCenterTest, ASeededUserSignsInWithARealMacTokenAndSignsRequests) {
  const auto user = signIn("alice", "alice-pass");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->user()->uid(), 1001u);
  const auto token = user->macToken();
  ASSERT_TRUE(token);
  const auto issued = backend.sessions().byAccessToken(token->accessToken());
  ASSERT_TRUE(issued);
  EXPECT_EQ(issued->macKey, token->macKey());
  EXPECT_TRUE(validate());

  // The signed record of the user and its organisation node (synchronous: off the main thread).
  std::shared_ptr<UCOrgNode> node;
  std::thread([&] { node = user->user()->getOrgNode(); }).join();
  EXPECT_EQ(user->user()->uce_displayName(), "Alice");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->nodeName, "Class 1A");
  EXPECT_EQ(node->orgId, backend.seed().orgId);
  // ... and the organisation it belongs to.
  std::shared_ptr<UCOrganization> organization;
  plat::Error error;
  std::thread([&] { organization = node->getOrganizationWithError(&error); }).join();
  ASSERT_TRUE(organization) << error.localizedDescription();
  EXPECT_EQ(organization->orgId, backend.seed().orgId);
  EXPECT_EQ(organization->orgName, "demo-school");
  // ... with its members, a page at a time.
  std::int64_t members = 0;
  std::optional<UCOrganization::UserList> second;
  std::thread([&] {
    members = organization->getOrganizationAllUsersCount();
    second = organization->getAllUserWithSize(2, 1, &error);
  }).join();
  EXPECT_EQ(members, static_cast<std::int64_t>(backend.seed().users.size()));
  ASSERT_TRUE(second) << error.localizedDescription();
  ASSERT_EQ(second->size(), 2u);
}

TEST_F(DevUserCenterTest, RefusesAWrongPasswordOrAnUnknownAccountAndInstallsNothing) {
  for (const auto& [name, password, code] : {std::tuple{"alice", "bob-pass", "UC/PASSWORD_NOT_CORRECT"},
                                             std::tuple{"mallory", "x", "UC/ACCOUNT_NOT_EXIST"}}) {
    plat::Error error;
    EXPECT_FALSE(signIn(name, password, &error)) << name;
    EXPECT_TRUE(vxr_errorCodeHasSuffix(error, code)) << name << " " << error.localizedDescription();
    EXPECT_FALSE(UCManager::getCurrentUser()) << name;
  }
}

// The backend sends no SMS: the seed's one development code signs in any seeded mobile.
TEST_F(DevUserCenterTest, ASeededMobileSignsInWithTheDevelopmentSmsCode) {
  const auto& seed = backend.seed();
  const std::string mobile = seed.userByLogin("bob")->mobile;
  ASSERT_FALSE(mobile.empty());
  bool sent = false;
  plat::Error sendError;
  std::thread([&] { sent = UCManager::sendSMSCodeToUser(mobile, 0, &sendError); }).join();
  EXPECT_TRUE(sent) << sendError.localizedDescription();

  for (const auto& [number, code, refusal] :
       {std::tuple{mobile, std::string("000000"), "UC/SMS_INVALID"},
        std::tuple{std::string("19900000000"), seed.smsCode, "UC/ACCOUNT_NOT_EXIST"}}) {
    bool done = false;
    plat::Error error;
    UCManager::loginSmsCode(
        number, code, std::nullopt, [&](const auto&) { done = true; },
        [&](const plat::Error& e) { error = e, done = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return done; }));
    EXPECT_TRUE(vxr_errorCodeHasSuffix(error, refusal)) << number << " " << error.localizedDescription();
    EXPECT_FALSE(UCManager::getCurrentUser()) << number;
  }

  std::shared_ptr<UCCurrentUser> user;
  bool done = false;
  UCManager::loginSmsCode(
      mobile, seed.smsCode, std::nullopt, [&](const auto& u) { user = u, done = true; },
      [&](const plat::Error&) { done = true; });
  ASSERT_TRUE(support::runMainUntil([&] { return done; }));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->user()->uid(), 1002u);
  EXPECT_TRUE(validate());
}

TEST_F(DevUserCenterTest, AnExpiredTokenIsRenewedByTheClient) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  const auto old = UCKeyChain::lastLoginMacToken()->accessToken();
  backend.sessions().setExpiry(old, std::chrono::system_clock::now() - std::chrono::seconds(1));
  plat::Error error;
  EXPECT_FALSE(validate(&error));
  EXPECT_TRUE(vxr_errorCodeHasSuffix(error, "UC/AUTH_TOKEN_EXPIRED"));
  // The signer renewed the session on that refusal: the new token works, the old one is spent.
  const auto renewed = UCKeyChain::lastLoginMacToken()->accessToken();
  EXPECT_NE(renewed, old);
  EXPECT_FALSE(backend.sessions().byAccessToken(old));
  EXPECT_TRUE(validate());
}

TEST_F(DevUserCenterTest, AClockTenMinutesOffIsRefusedUntilTheClientResynchronises) {
  ASSERT_TRUE(signIn("alice", "alice-pass"));
  offsetSeconds = 600;
  plat::Error error;
  EXPECT_FALSE(validate(&error));
  EXPECT_TRUE(vxr_errorCodeHasSuffix(error, "UC/AUTH_INVALID_TIMESTAMP"));
  EXPECT_TRUE(validate());
}

}  // namespace

namespace {

// Bad input over plain HTTP: each gets its error answer and the server goes on.
TEST_F(DevUserCenterTest, RefusesBadInputWithItsErrorAnswer) {
  const auto port = backend.userCenter().port();
  httplib::Client client("127.0.0.1", port);
  struct Case {
    const char* name;
    std::string method;
    std::string path;
    std::string body;
    int status;
    std::string code;
  };
  const Case cases[] = {
      {"malformed JSON", "POST", "/uc/v0.93/tokens", "{\"login_name\":", 400, "UC/INVALID_ARGUMENT"},
      {"an oversized body", "POST", "/uc/v0.93/tokens", std::string(DevUserCenter::kMaxBody + 1, 'x'), 413,
       ""},
      {"an unsigned request", "GET", "/uc/v0.93/users/1001", "", 401, "UC/AUTH_INVALID_TOKEN"},
      {"a refresh token that was never issued", "POST", "/uc/v0.93/tokens/nope/actions/refresh", "", 400,
       "UC/TOKEN_REFRESH_FAILURE"},
  };
  for (const auto& c : cases) {
    const auto result =
        c.method == "GET" ? client.Get(c.path) : client.Post(c.path, c.body, "application/json");
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
    if (!c.code.empty()) {
      EXPECT_NE(result->body.find("\"" + c.code + "\""), std::string::npos) << c.name;
    }
  }
  EXPECT_TRUE(signIn("alice", "alice-pass"));
}

}  // namespace
