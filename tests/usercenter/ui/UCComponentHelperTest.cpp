// The helpers every user-centre page shares: error texts, full login names, the search for the
// controller on top, the outside-platform token exchange and the identity-selection flag.
#include "usercenter/ui/UCComponentHelper.h"

#include <gtest/gtest.h>

#include "UCComponentFixture.h"
#include "rest/VXRExtraErrorInfo.h"
#include "usercenter/ui/UCCThirdLoginHandler.h"

namespace {

using plat::Value;

plat::Error serverError(const std::string& code) {
  const auto body = VXRExtraErrorInfo::fromJSONValue(Value::dictionary({{"code", code}, {"message", "m"}}));
  return plat::Error(kVXRErrorDomain, 400, Value::dictionary({{kVXRErrorResponseKey, Value(body)}}));
}

class UCComponentHelperTest : public UCComponentTest {};

TEST_F(UCComponentHelperTest, ErrorsBecomeTheTextsAPageShows) {
  writeText("UCC_Msg_NoNetwork", "No network");
  writeText("UCC_Msg_UnknownError", "Unknown error (%@)");
  writeText("UC/PASSWORD_NOT_CORRECT", "Wrong password");
  start();
  struct Case {
    plat::Error error;
    std::string text;
  };
  const Case cases[] = {
      {plat::Error("NSURLErrorDomain", -1009), "No network"},
      {plat::Error("NSURLErrorDomain", -1005), "No network"},
      {plat::Error("NSURLErrorDomain", -1004), "No network"},
      {plat::Error("AnyDomain", -1003), "No network"},  // whatever the domain
      {serverError("UC/PASSWORD_NOT_CORRECT"), "Wrong password"},
      {serverError("UC/ORG_NOT_EXIST"), "Unknown error (UC/ORG_NOT_EXIST)"},
      {plat::Error::withDescription("NSURLErrorDomain", -1001, "The request timed out."),
       "The request timed out."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UCComponentHelper::parseError(c.error), c.text) << c.error;
}

TEST_F(UCComponentHelperTest, LoginNamesAreCompletedWithTheOrganisation) {
  start(R"([{"name": "org", "value": "X"}])");
  EXPECT_EQ(UCComponentHelper::orgName(), "X");
  EXPECT_EQ(UCComponentHelper::fullLoginName(std::string("alice")), "alice@X");
  EXPECT_EQ(UCComponentHelper::fullLoginName(std::string("alice@Y")), "alice@Y");
  EXPECT_EQ(UCComponentHelper::fullLoginName(std::string(" ")), " ");
  EXPECT_EQ(UCComponentHelper::fullLoginName(std::nullopt), "");
}

TEST_F(UCComponentHelperTest, ABlankOrganisationLeavesTheNameAsTyped) {
  for (const std::string& properties :
       {std::string(R"([{"name": "org", "value": "  "}])"), std::string("[]")}) {
    KQPWendel::resetInstance();
    start(properties);
    EXPECT_EQ(UCComponentHelper::fullLoginName(std::string("alice")), "alice") << properties;
  }
}

TEST_F(UCComponentHelperTest, TheTopControllerIsSoughtInTheNormalLevelWindow) {
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  EXPECT_EQ(ucc_getTopMostViewController(), home);

  const auto modal = std::make_shared<plat::ViewController>();
  home->presentViewController(modal, false);
  ui.settle();
  EXPECT_EQ(ucc_getTopMostViewController(), modal);
  EXPECT_EQ(ucc_topViewController(home), modal);
  EXPECT_EQ(ucc_topViewController(modal), modal);

  // An alert-level key window: the search starts from the first normal-level window.
  auto alertWindow = std::make_shared<plat::Window>();
  alertWindow->setWindowLevel(2000);
  alertWindow->setRootViewController(std::make_shared<plat::ViewController>());
  alertWindow->makeKeyAndVisible();
  EXPECT_EQ(ucc_getTopMostViewController(), modal);
  alertWindow->setVisible(false);
}

TEST_F(UCComponentHelperTest, ASubviewOfTheWindowItselfIsSkipped) {
  // A bare view whose next responder is the window, then the root controller's view.
  auto bare = std::make_shared<plat::View>();
  window->addSubview(bare);
  window->sendSubviewToBack(bare);
  const auto home = ui.show(std::make_shared<plat::ViewController>());
  EXPECT_EQ(ucc_getTopMostViewController(), home);
}

TEST_F(UCComponentHelperTest, OutsideTokenExchangeReportsItsOutcome) {
  start();
  server.respond("POST", apiPath() + "/third_tokens", 201, tokenJSON(10086, "acc-3rd", "ref-3rd"));
  UCCThirdLoginHandler::thirdLoginWithInfo(Value::dictionary(
      {{"open_id", "open-2"}, {"app_id", "app-2"}, {"source_plat", "weixin"}, {"third_access_token", "t"}}));
  ASSERT_TRUE(
      support::runMainUntil([&] { return listener()->last("exchange_thirdparty_token_done") != nullptr; }));
  EXPECT_EQ(listener()->last("exchange_thirdparty_token_done")->param,
            Value::dictionary({{"goPage", UCCURIThirdLoginSuccess}, {"result", true}}));
  EXPECT_TRUE(UCManager::isAuthenticated());

  listener()->entries.clear();
  UCCThirdLoginHandler::thirdLoginWithInfo(Value::dictionary({{"open_id", "o"}, {"source_plat", "nowhere"}}));
  ASSERT_TRUE(
      support::runMainUntil([&] { return listener()->last("exchange_thirdparty_token_done") != nullptr; }));
  EXPECT_EQ(listener()->last("exchange_thirdparty_token_done")->param,
            Value::dictionary({{"result", false}}));
}

}  // namespace
