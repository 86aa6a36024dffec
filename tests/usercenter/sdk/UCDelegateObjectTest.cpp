#include "usercenter/sdk/UCDelegateObject.h"

#include <gtest/gtest.h>

#include <regex>

#include "datalayer/VXRMemberWrapper.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "support/ManualClockFixture.h"
#include "usercenter/sdk/UCClock.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using namespace std::chrono_literals;

class UCDelegateObjectTest : public ManualClockTest {
 protected:
  void SetUp() override {
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    UCDelegateObject::resetForTesting();
    signer = UCDelegateObject::singleton();
    signer->setServiceHosts({"127.0.0.1"});
    signer->setCurrentUserSource([this] { return user; });
  }
  void TearDown() override {
    ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
    UCDelegateObject::resetForTesting();
    VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr);
  }
  void signIn() {
    user = std::make_shared<UCCurrentUser>();
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access");
    token->setMacKey("key");
    user->setMacToken(token);
  }
  // The nonce of an Authorization header value.
  static std::string nonceOf(const std::string& header) {
    std::smatch m;
    static const std::regex re(R"(nonce="([^"]*)\")");
    return std::regex_search(header, m, re) ? m[1].str() : "";
  }

  std::shared_ptr<UCDelegateObject> signer;
  std::shared_ptr<UCCurrentUser> user;
};

TEST_F(UCDelegateObjectTest, RegistersOnceInThePoolAndAsTheMember) {
  UCDelegateObject::registerSigner();
  UCDelegateObject::registerSigner();
  EXPECT_EQ(ZXUHTTPRequestHandlePool::sharedPool().handlers().size(), 1u);
  EXPECT_FALSE(signer->isLogin());
  EXPECT_EQ(signer->memberSeq(), "");
  signIn();
  auto account = std::make_shared<UCUser>();
  account->setUid(18446744073709551615ull);
  user->setUser(account);
  auto& member = VXRMemberWrapper::sharedInstance();
  EXPECT_TRUE(member.isLogin());
  EXPECT_EQ(member.memberSeq(), "18446744073709551615");
  user->setUser(nullptr);
  EXPECT_EQ(member.memberSeq(), "");
  UCDelegateObject::unregisterSigner();
  EXPECT_TRUE(ZXUHTTPRequestHandlePool::sharedPool().handlers().empty());
}

TEST_F(UCDelegateObjectTest, SignsOnlySignedInRequestsToServiceHosts) {
  struct Case {
    const char* name;
    bool signedIn;
    const char* url;
    bool expectAuthorization;
  } const cases[] = {
      {"signed out", false, "http://127.0.0.1:8080/v0.93/users/1", false},
      {"service host", true, "http://127.0.0.1:8080/v0.93/users/1", true},
      {"outside host", true, "http://example.invalid/steal", false},
      {"no host", true, "not a url", false},
  };
  for (const auto& c : cases) {
    user = nullptr;
    if (c.signedIn) signIn();
    plat::URLRequest request(c.url);
    signer->HandleBeforeRequest(request);
    EXPECT_EQ(request.valueForHTTPHeaderField("vqj_security_channel"), "enable") << c.name;
    EXPECT_EQ(request.hasHTTPHeaderField("Authorization"), c.expectAuthorization) << c.name;
  }
}

TEST_F(UCDelegateObjectTest, SendTimeSigningNeedsTheMarkerAndAServiceHost) {
  signIn();
  plat::URLRequest unmarked("http://127.0.0.1/x");
  signer->handleWillSendRequest(unmarked);
  EXPECT_FALSE(unmarked.hasHTTPHeaderField("Authorization"));

  // A page can set the marker itself: that alone never signs a request to its own host.
  plat::URLRequest foreign("http://example.invalid/x");
  foreign.setValue("enable", "vqj_security_channel");
  signer->handleWillSendRequest(foreign);
  EXPECT_FALSE(foreign.hasHTTPHeaderField("Authorization"));

  plat::URLRequest marked("http://127.0.0.1/x");
  marked.setValue("enable", "vqj_security_channel");
  signer->handleWillSendRequest(marked);
  EXPECT_TRUE(marked.valueForHTTPHeaderField("Authorization").starts_with("MAC "));
}

TEST_F(UCDelegateObjectTest, NonceFollowsTheServerClockOnBootTime) {
  signIn();
  const plat::Date server{1'800'000'000.25};
  signer->clock().setCurrentTime(server);
  time.advance(5s);
  plat::URLRequest request("http://127.0.0.1/x");
  signer->HandleBeforeRequest(request);
  const auto nonce = nonceOf(request.valueForHTTPHeaderField("Authorization"));
  EXPECT_TRUE(std::regex_match(nonce, std::regex(R"(\d{13}:[A-Za-z0-9]{8})"))) << nonce;
  EXPECT_EQ(nonce.substr(0, 13), "1800000005250");

  // A cleared clock falls back to the device date.
  signer->clock().setCurrentTime(std::nullopt);
  const auto json = signer->generateMACContentWithRequest(request, 1);
  const auto expected = std::to_string(static_cast<long long>(plat::Date::now().secondsSince1970 * 1000));
  EXPECT_NE(json.find("\"" + expected + ":"), std::string::npos) << json;
}

}  // namespace
