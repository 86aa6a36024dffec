#include "app/KQPSessionBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <regex>
#include <string>
#include <vector>

#include "net/ZXUHTTPRequestHandlePool.h"
#include "platform/base/Value.h"
#include "platform/notify/Reachability.h"
#include "rest/VXRSecurityChannel.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

class KQPSessionBridgeTest : public ::testing::Test {
 protected:
  KQPSessionBridgeTest() {
    UCManager::resetForTesting();
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    KQPSessionBridge::install();
  }
  ~KQPSessionBridgeTest() override {
    UCManager::resetForTesting();
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    plat::Reachability::resetShared();
  }

  static std::shared_ptr<UCMacToken> signIn() {
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access-7");
    token->setMacKey("mac-key-7");
    auto user = std::make_shared<UCCurrentUser>();
    user->setMacToken(token);
    UCManager::setCurrentUser(user);
    return token;
  }

  // Runs `call` with a completion and waits (through the bounded wait) until it ran.
  template <class Call>
  static bool completes(Call call) {
    auto done = std::make_shared<std::promise<void>>();
    call([done] { done->set_value(); });
    const auto ran = done->get_future();
    return support::runMainUntil(support::Pump::None, [&] {
      return ran.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
  }

  TempSandbox sandbox;
  const IMSigningRequest request{"POST", "im.signature.host", "/id=7"};
};

TEST_F(KQPSessionBridgeTest, SignsTheIMSignInWithTheSignedInUsersMacToken) {
  EXPECT_FALSE(KQPSessionBridge::signIMRequest(request)) << "no one is signed in";

  const auto token = signIn();
  const auto credentials = KQPSessionBridge::signIMRequest(request);
  ASSERT_TRUE(credentials);
  EXPECT_EQ(credentials->accessToken, "access-7");
  EXPECT_TRUE(std::regex_match(credentials->nonce, std::regex("[0-9]{13}:[A-Za-z0-9]{8}")))
      << credentials->nonce;

  // The IM server recomputes the mac over the same method, host and path with the user's key.
  const auto expected = VXRSecurityChannel::generateHMACContentWithRequest(
      plat::URLRequest(request.url(), "POST"), token->macKey(), credentials->nonce, token->accessToken(),
      UCDelegateObject::singleton()->algorithmForCalculateMAC(), VXRSecurityChannel::kOutputStyleJSON);
  ASSERT_TRUE(expected);
  EXPECT_EQ(credentials->mac, plat::Value::fromJSON(*expected)["mac"].stringValue());
}

TEST_F(KQPSessionBridgeTest, RefusedSignInsGoBackToTheUserCentre) {
  signIn();
  std::atomic<int> refreshes{0};
  UCDelegateObject::singleton()->setTokenRefresher([&](plat::Error*) {
    ++refreshes;
    return true;
  });
  KQPIMTokenRefresher refresher;
  ASSERT_TRUE(completes([&](auto done) { refresher.refreshToken("7", "access-7", done); }));
  EXPECT_EQ(refreshes, 1);
  // A sign-in made with a token the session has since replaced renews nothing.
  ASSERT_TRUE(completes([&](auto done) { refresher.refreshToken("7", "access-6", done); }));
  EXPECT_EQ(refreshes, 1);

  // An invalid-token verdict reaches the user centre's invalid-token handling, whether the
  // server sent its error body or only the code.
  std::atomic<int> invalidated{0};
  std::string invalidatedURL;
  ASSERT_TRUE(UCDelegateObject::singleton()->takeOverAuthInvalidWithHandler(
      [&](const plat::URLRequest& refused) {
        invalidatedURL = refused.url;
        ++invalidated;
      },
      "test"));
  const std::vector<std::string> verdicts{R"({"code":"UC/AUTH_INVALID_TOKEN","message":"invalid"})",
                                          "UC/AUTH_INVALID_TOKEN"};
  for (const auto& verdict : verdicts) {
    ASSERT_TRUE(completes([&](auto done) { refresher.handleAuthError("7", verdict, "access-7", done); }));
  }
  EXPECT_EQ(invalidated, 2);
  EXPECT_EQ(invalidatedURL, "http://im.signature.host/id=7");

  // A sign-in made with a token the session has since replaced says nothing of the session.
  ASSERT_TRUE(completes(
      [&](auto done) { refresher.handleAuthError("7", "UC/AUTH_INVALID_TOKEN", "access-6", done); }));
  EXPECT_EQ(invalidated, 2);

  // Any other verdict changes nothing, and the completion still runs.
  ASSERT_TRUE(
      completes([&](auto done) { refresher.handleAuthError("7", "IM/SOMETHING_ELSE", "access-7", done); }));
  EXPECT_EQ(invalidated, 2);
  EXPECT_EQ(refreshes, 1);
}

}  // namespace
