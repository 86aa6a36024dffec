// Outside-platform sign-in: the injected ability, the exchange at "third_tokens" and the marked
// account names it is filed under.
#include <gtest/gtest.h>

#include "UCManagerTestSupport.h"
#include "rest/VXRExtraErrorInfo.h"
#include "support/LogCapture.h"
#include "usercenter/sdk/UCThirdAuthorizationHelper.h"
#include "usercenter/sdk/UCThirdPartyLoginAbility.h"

namespace {

using plat::Value;

// Answers every authorisation with a fixed result.
class FakeAbility : public UCThirdPartyLoginAbility {
 public:
  bool handleOpenURL(const std::string& url) override { return url.starts_with("wx"); }
  // Completes before it returns, with a copy of `result` stamped with the platform type that was
  // asked for, so one prepared result serves every platform and the test's own copy stays as it
  // was set.
  void authorize(const UCThirdLoginParam& param, AuthorizationCompletion completion) override {
    ++authorizations;
    auto answer = result;
    answer.thirdPlatformType = param.thirdPlatformType;
    completion(answer);
  }
  // Drops the completion unanswered, so a sign-in in these tests can only finish by way of
  // `authorize`.
  void thirdLoginWithParam(const UCThirdLoginParam&, AuthorizationCompletion) override {}
  void getUserInfo(const UCThirdLoginParam&, std::function<void(const Value&)> completion) override {
    completion(Value("info"));
  }
  UCThirdAuthrizationResult result;
  int authorizations = 0;
};

// Starts each test with a parameter, an ability and a server answer that together make a QQ
// sign-in succeed; a test then spoils the one piece it is about. The ability is not injected here,
// because some tests need the state before any injection.
class UCThirdLoginTest : public UCManagerTestBase {
 protected:
  UCThirdLoginTest() {
    ability->result.isAuthorized = true;
    ability->result.openId = "open-1";
    ability->result.accessToken = "third-secret";
    param.appKey = "app-1";
    param.thirdPlatformType = UCThirdPlatformTypeQQ;
    // The user id 10086 answered here is the number that later appears inside the marked account
    // name.
    server.respond("POST", apiPath() + "/third_tokens", 201, tokenJSON(10086, "acc-3rd", "ref-3rd"));
  }
  struct Outcome {
    std::vector<std::string> calls;
    plat::Error error;
    std::shared_ptr<UCCurrentUser> user;
  };
  // Runs the authorised sign-in and waits for its last callback.
  Outcome thirdLogin(bool withAuthorizeBlock = true) {
    // The callbacks write to these locals by reference, so the method must pump the main queue
    // until one of them sets `done` before it returns.
    Outcome o;
    bool done = false;
    UCManager::AuthorizeCompletion authorize;
    if (withAuthorizeBlock)
      authorize = [&](std::uint64_t type, const plat::Error& e) {
        // An entry reads "authorize 1" on success and "authorize 1 QQDomain" on an error, so
        // comparing `calls` checks the order, the platform type and the error's domain at once.
        o.calls.push_back("authorize " + std::to_string(type) + (e ? " " + e.domain : ""));
        // Only an error ends the wait here: after a good authorisation the exchange still has to
        // report success or failure.
        if (e) o.error = e, done = true;
      };
    UCManager::thirdLogin(
        param, authorize, [&](const auto& u) { o.calls.push_back("success"), o.user = u, done = true; },
        [&](const plat::Error& e) { o.calls.push_back("failure"), o.error = e, done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    return o;
  }

  std::shared_ptr<FakeAbility> ability = std::make_shared<FakeAbility>();
  UCThirdLoginParam param;
};

TEST_F(UCThirdLoginTest, AccountNamesAreMarkedAndPlatformsHaveServerTexts) {
  const auto name =
      UCThirdAuthorizationHelper::getThirdPlatformAccountNameForUserId(10086, UCThirdPlatformTypeQQ);
  EXPECT_EQ(name, "$#*!!!_qq_10086_!!!*#$");
  EXPECT_TRUE(UCThirdAuthorizationHelper::isThirdLoginAccount(name));
  EXPECT_FALSE(UCThirdAuthorizationHelper::isThirdLoginAccount("alice"));
  const char* texts[] = {"sinawb", "qq", "weixin", "facebook", "twitter"};
  // The loop index is the platform type itself, so the order of `texts` matters: type 1 is "qq"
  // and type 2 is "weixin".
  for (std::uint64_t type = 0; type < 5; ++type)
    EXPECT_EQ(UCThirdAuthorizationHelper::getThirdPlatformServerDefinition(type), texts[type]);
  EXPECT_EQ(UCThirdAuthorizationHelper::serverDefinition(7), std::nullopt);
}

TEST_F(UCThirdLoginTest, TheAbilityIsInjectedOnce) {
  // Capturing has to begin before the first `thirdLoginer()` call, which writes the line looked
  // for below.
  LogCapture log;
  EXPECT_EQ(UCManager::thirdLoginer(), nullptr);
  EXPECT_NE(log.all().find(UCManager::kNoThirdLoginAbilityLog), std::string::npos);
  // False although the fake accepts addresses starting with "wx": nothing has been injected to ask
  // yet.
  EXPECT_FALSE(UCManager::handleOpenURL("wx://x"));
  // A null ability is refused without using up the single injection, as the next line shows.
  EXPECT_FALSE(UCManager::injectThirdLoginAbility(nullptr));
  EXPECT_TRUE(UCManager::injectThirdLoginAbility(ability));
  EXPECT_FALSE(UCManager::injectThirdLoginAbility(std::make_shared<FakeAbility>()));
  EXPECT_EQ(UCManager::currentThirdLoginAblilityInjecter(), ability);
  EXPECT_TRUE(UCManager::handleOpenURL("wx://x"));
  Value info;
  UCManager::getThirdLoginUserInfo(param, [&](const Value& v) { info = v; });
  EXPECT_EQ(info, "info");
}

TEST_F(UCThirdLoginTest, AnAuthorisedSignInIsExchangedAndFiledUnderAMarkedName) {
  UCManager::injectThirdLoginAbility(ability);
  param.organizationName = "school";
  param.imei = "imei-1";
  LogCapture log;
  const auto o = thirdLogin();
  // The authorise block hears of the good authorisation first, and success follows only after the
  // exchange.
  EXPECT_EQ(o.calls, (std::vector<std::string>{"authorize 1", "success"}));
  ASSERT_TRUE(o.user);
  EXPECT_EQ(o.user->user()->uid(), 10086u);
  const auto posts = requestsTo("POST", apiPath() + "/third_tokens");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(Value::fromJSON(posts[0].body), Value::dictionary({{"open_id", "open-1"},
                                                               {"app_id", "app-1"},
                                                               {"source_plat", "qq"},
                                                               {"third_access_token", "third-secret"},
                                                               {"org_name", "school"},
                                                               {"imei", "imei-1"}}));
  EXPECT_EQ(UCKeyChain::lastLoginAccount(), "$#*!!!_qq_10086_!!!*#$");
  EXPECT_EQ(UCKeyChain::lastLoginAccountType(), 3);
  EXPECT_TRUE(UCManager::isThirdpartyLogin());
  // The marked name is kept as the last login account, yet it is not offered as a recent account.
  EXPECT_EQ(UCManager::recentLoginAccount(), "");
  // The capture spans the whole sign-in, so the platform's access token must not reach the log at
  // any step of it.
  EXPECT_EQ(log.all().find("third-secret"), std::string::npos);
}

TEST_F(UCThirdLoginTest, EveryPathAnswersItsCaller) {
  // Without an ability.
  auto o = thirdLogin();
  // With an authorise block present, an error before the exchange goes to that block alone; the
  // failure callback stays silent.
  EXPECT_EQ(o.calls, std::vector<std::string>{"authorize 1 " +
                                              std::string(UCManager::kThirdAuthorizationErrorDomain)});

  UCManager::injectThirdLoginAbility(ability);
  const struct {
    const char* what;
    std::function<void()> setUp;
    bool withAuthorizeBlock;
    std::vector<std::string> calls;
    std::string domain;
  } cases[] = {
      {"no app key", [&] { param.appKey = ""; }, true, {"authorize 1 UCErrorDomain"}, kUCErrorDomain},
      {"no app key, no authorise block", [&] { param.appKey = " "; }, false, {"failure"}, kUCErrorDomain},
      {"unknown platform",
       [&] { param.thirdPlatformType = 7; },
       true,
       {"authorize 7 UCErrorDomain"},
       kUCErrorDomain},
      {"refused, no error of its own",
       [&] { ability->result.isAuthorized = false; },
       true,
       {"authorize 1 " + std::string(UCManager::kThirdAuthorizationErrorDomain)},
       UCManager::kThirdAuthorizationErrorDomain},
      {"refused with the platform's error",
       [&] {
         ability->result.isAuthorized = false;
         // An error supplied by the ability reaches the caller unchanged, in place of the general
         // authorisation error expected in the case above.
         ability->result.authError = plat::Error("QQDomain", 3);
       },
       true,
       {"authorize 1 QQDomain"},
       "QQDomain"},
      {"refused at the exchange",
       [&] { server.respond("POST", apiPath() + "/third_tokens", 400, errorJSON("UC/LOGIN_FAILURE")); },
       true,
       {"authorize 1", "failure"},
       kVXRErrorDomain},
  };
  // Each round restores the fields an earlier case may have spoiled. The server's answer is not
  // restored, so the case that replaces it stands last.
  for (const auto& c : cases) {
    param.appKey = "app-1";
    param.thirdPlatformType = UCThirdPlatformTypeQQ;
    ability->result.isAuthorized = true;
    ability->result.authError = plat::Error();
    c.setUp();
    o = thirdLogin(c.withAuthorizeBlock);
    EXPECT_EQ(o.calls, c.calls) << c.what;
    EXPECT_EQ(o.error.domain, c.domain) << c.what;
  }
  EXPECT_EQ(UCManager::getCurrentUser(), nullptr);
}

TEST_F(UCThirdLoginTest, AKnownOpenIdSignsInDirectly) {
  std::shared_ptr<UCCurrentUser> user;
  // Takes the platform as its server text instead of a type number, and needs no injected ability.
  // The missing token is sent as an empty string, while the organisation and device entries are
  // left out of the body.
  UCManager::thirdLoginWithOpenID(
      std::string("open-2"), std::string("app-2"), std::string("weixin"), std::nullopt,
      [&](const auto& u) { user = u; }, [](const auto&) { FAIL(); });
  ASSERT_TRUE(support::runMainUntil([&] { return user != nullptr; }));
  EXPECT_EQ(Value::fromJSON(requestsTo("POST", apiPath() + "/third_tokens").at(0).body),
            Value::dictionary({{"open_id", "open-2"},
                               {"app_id", "app-2"},
                               {"source_plat", "weixin"},
                               {"third_access_token", ""}}));
  EXPECT_EQ(UCKeyChain::lastLoginAccount(), "$#*!!!_weixin_10086_!!!*#$");
  EXPECT_EQ(UCKeyChain::lastLoginAccountType(), 4);

  plat::Error error;
  UCManager::thirdLoginWithOpenID(
      std::string("o"), std::string("a"), std::string("myspace"), std::string("t"),
      [](const auto&) { FAIL(); }, [&](const plat::Error& e) { error = e; });
  // An unknown platform text is refused during the call itself, so the error can be read here
  // without running the main queue.
  EXPECT_EQ(error.localizedDescription(), UCinvalidArgument.descriptionString());
}

}  // namespace
