// The user centre's sign-in road through the client's own session code, over real sockets.
#include "devbackend/DevUserCenter.h"

#include <gtest/gtest.h>

#include "DevBackendFixture.h"
#include "rest/NSError+VXRHelper.h"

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
