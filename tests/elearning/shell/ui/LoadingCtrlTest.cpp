// The start screen against a loopback account service: every path ends on the sign-in screen.

#include <gtest/gtest.h>

#include "AccountScreenTest.h"
#include "appframework/TipCenter.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/LoadingCtrl.h"
#include "platform/app/Device.h"
#include "platform/base/ClassFactory.h"

namespace {

// Stands in for the account module's sign-in screen.
class FakeLoginScreen : public plat::ViewController {
 public:
  std::string className() const override { return "LoginController"; }
};

// Registers the fake screen under the class name LoadingCtrl uses, so the real account module is
// not needed. The class registry is shared by the whole process, so the destructor takes the entry
// out again.
class LoadingCtrlTest : public AccountScreenTest {
 protected:
  // Member initialisers run before this body, so the shared LoadingCtrl already exists when the
  // class is registered. What matters is that the registration precedes start().
  LoadingCtrlTest() {
    plat::ClassFactory::shared().registerClass<FakeLoginScreen>(LoadingCtrl::kLoginControllerClass);
  }
  ~LoadingCtrlTest() override {
    plat::ClassFactory::shared().unregisterClass(LoadingCtrl::kLoginControllerClass);
  }

  // Sid, account and the waiting flag have to be set before this call, because showing the screen
  // is what sets the sign-in going.
  std::shared_ptr<plat::NavigationController> start() {
    nav = ui.showInNavigation(loading);
    ui.settle();
    return nav;
  }
  // Tests for null first, since nav stays empty until start() has run.
  bool onLoginScreen() const {
    return nav && std::dynamic_pointer_cast<FakeLoginScreen>(nav->topViewController());
  }

  std::shared_ptr<LoadingCtrl> loading = LoadingCtrl::shareInstance();
  std::shared_ptr<plat::NavigationController> nav;
};

// Without a ticket or an account to wait for, the screen moves on while it settles: no clock is
// advanced and no request reaches the service. The stack then holds the start screen with the
// sign-in screen above it.
TEST_F(LoadingCtrlTest, WithoutAStoredTokenTheSignInScreenFollowsAtOnce) {
  start();
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_TRUE(loading->navigationView()->isHidden());
  EXPECT_EQ(loading->defaultImagaView()->image().name(), "Default");
  ASSERT_TRUE(onLoginScreen()) << ui.describe();
  EXPECT_EQ(loading->loginCtrl(), nav->topViewController());
  EXPECT_TRUE(server.requests().empty());
  // Pushed without animation.
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// Builds a LoadingCtrl of its own, because the shared one was created with the fixture, before the
// screen height was changed to 568.
TEST_F(LoadingCtrlTest, AFourInchScreenShowsTheTallLaunchPicture) {
  auto facts = plat::Device::current();
  facts.screenHeight = 568;
  plat::Device::set(facts);
  auto screen = std::make_shared<LoadingCtrl>();
  ui.showInNavigation(screen);
  EXPECT_EQ(screen->defaultImagaView()->image().name(), "Default-568h");
}

// A successful ticket passes through two stages: the login mark and the account name are stored
// first, and the sign-in screen opens 300 milliseconds later. The checks between the stages pin
// down that order.
TEST_F(LoadingCtrlTest, ATicketSignInRemembersTheAccountAndOpensTheSignInScreenAfterAPause) {
  serveSignIn();
  loading->setIsWaiting(true);
  loading->setSid("ticket-1");
  loading->setAccount("alice");
  start();
  EXPECT_TRUE(loading->isLogining());
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "登录过程中，稍候...");
  // A second ticket while the first runs is ignored.
  loading->loginWithSID("ticket-2");

  // The answer arrives over a real loopback connection, so the test has to wait for it. The tip
  // must be gone by then, while the sign-in screen must not be up yet.
  ASSERT_TRUE(waitFor([&] { return defaults()->boolForKey(LoadingCtrl::kUserLoginKey); }));
  EXPECT_EQ(defaults()->stringForKey(BaseModel::kLastLoginAccountKey), "alice");
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip());
  EXPECT_FALSE(onLoginScreen());
  time.advance(std::chrono::milliseconds(300));
  ui.settle();
  EXPECT_TRUE(onLoginScreen());
  EXPECT_FALSE(loading->isLogining());

  const auto tokens = requestsTo("/v1/oauth/token");
  // One request carrying ticket-1 proves that the second ticket was dropped, not queued.
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].param("third_token"), "ticket-1");
  EXPECT_EQ(tokens[0].param("solution"), LoadingCtrl::kThirdTokenSolution);
}

// On refusal the service's own message is passed on to the user, and the test advances no clock
// itself before the sign-in screen appears. The login mark stays unset, which is how the failure
// can be told from a success.
TEST_F(LoadingCtrlTest, ARefusedTicketShowsTheServiceMessageOverTheSignInScreen) {
  answer("POST", "/v1/oauth/token", R"({"Code": 400100, "Message": "票据无效"})");
  loading->setIsWaiting(true);
  loading->setSid("ticket-1");
  start();
  ASSERT_TRUE(waitFor([&] { return onLoginScreen(); }));
  EXPECT_FALSE(loading->isLogining());
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提示");
  EXPECT_EQ(alert->message, "票据无效");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"确定"}));
  EXPECT_FALSE(defaults()->boolForKey(LoadingCtrl::kUserLoginKey));
}

// Two things together spare the request: the account equals the one stored from the last login,
// and the keychain holds a usable token. This one is created now and runs for 7200 seconds. Both
// must be stored before start().
TEST_F(LoadingCtrlTest, TheSameAccountWithAGoodTokenSkipsTheService) {
  EXPECT_TRUE(defaults()->setObject(plat::Value("alice"), BaseModel::kLastLoginAccountKey));
  OZBTokenObject token;
  token.accessToken = "acc-0";
  token.refreshToken = "ref-0";
  token.expireIn = 7200;
  token.createTimestamp = nowSeconds();
  // The token is put in the keychain as the bytes of its property list text, the form in which it
  // is expected to be read back.
  const std::string xml = token.archive().toPropertyList();
  EXPECT_TRUE(plat::Keychain::shared()->set(OZBSDKSettings::current().keychainService, OZBSDK::kTokenItemName,
                                            plat::Data(xml.begin(), xml.end())));
  loading->setIsWaiting(true);
  loading->setAccount("alice");
  start();
  // The mark is set during start() itself, with no service to wait for, but the 300 millisecond
  // pause before the sign-in screen still applies.
  EXPECT_TRUE(defaults()->boolForKey(LoadingCtrl::kUserLoginKey));
  EXPECT_FALSE(onLoginScreen());
  time.advance(std::chrono::milliseconds(300));
  ui.settle();
  EXPECT_TRUE(onLoginScreen());
  EXPECT_TRUE(server.requests().empty());
}

// A matching account name is not enough. Without a token the sign-in screen comes up immediately,
// with no pause and no login mark.
TEST_F(LoadingCtrlTest, TheSameAccountWithoutATokenGoesToTheSignInScreen) {
  EXPECT_TRUE(defaults()->setObject(plat::Value("alice"), BaseModel::kLastLoginAccountKey));
  loading->setIsWaiting(true);
  loading->setAccount("alice");
  start();
  EXPECT_TRUE(onLoginScreen());
  EXPECT_FALSE(defaults()->boolForKey(LoadingCtrl::kUserLoginKey));
}

}  // namespace
