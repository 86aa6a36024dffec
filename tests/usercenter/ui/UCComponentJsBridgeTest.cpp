// The page-script module "UC" as pages reach it through the bridge web view: its checks in order
// with their texts, the signed value, and the refusals of untrusted pages and foreign hosts.
#include "usercenter/ui/UCComponentJsBridge.h"

#include <gtest/gtest.h>

#include <regex>

#include "UCComponentFixture.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPUIWebView.h"
#include "web/kit/KQPWebTrust.h"
#include "web/kit/KQPWebViewContainer.h"

namespace {

using plat::Value;

class UCComponentJsBridgeTest : public UCComponentTest {
 protected:
  UCComponentJsBridgeTest() { KQPWebTrust::setTrustedHosts(std::vector<std::string>{"trusted.example"}); }
  ~UCComponentJsBridgeTest() override { KQPWebTrust::setTrustedHosts(std::nullopt); }

  // A bridge web view showing a page at `url`; the module is registered by the started component.
  std::shared_ptr<KQPUIWebView> page(const std::string& url) {
    containers_.push_back(KQPWebViewContainer::webViewContainerWithViewController(nullptr));
    auto webView = std::dynamic_pointer_cast<KQPUIWebView>(containers_.back()->getWebview());
    webView->loadHTMLString("<html></html>", url);
    EXPECT_TRUE(support::runMainUntil([&] { return !webView->isLoading(); }));
    return webView;
  }
  static Value call(const std::shared_ptr<KQPUIWebView>& webView, const std::string& param) {
    const auto answer =
        webView->getJsBridge()->invokeMethod(std::string("UC"), std::string("getMACContent"), param);
    return answer ? Value::fromJSON(*answer) : Value();
  }
  static Value failure(const char* message, const char* suggestion) {
    return Value::dictionary({{"message", message}, {"recoverySuggestion", suggestion}, {"result", false}});
  }
  std::string serviceURL(const std::string& path = "/uc/v0.93/users/42") const {
    return server.baseUrl() + path;
  }

 private:
  std::vector<std::shared_ptr<KQPWebViewContainer>> containers_;
};

TEST_F(UCComponentJsBridgeTest, ChecksComeInOrderWithTheirTexts) {
  start();
  signIn();
  const auto webView = page("https://trusted.example/app");
  const auto mustProvide = failure("invild param", "must provide param:url&method");
  const auto badMethod = failure(
      "invild param:method", "allow method:GET,POST,PUT,DELETE,HEAD,OPTIONS,PATCH,DEPRECATED_GET_OR_POST");
  const std::string url = serviceURL();
  struct Case {
    std::string param;
    Value answer;
  };
  const Case cases[] = {
      {"", mustProvide},
      {"{}", mustProvide},
      {R"({"method": "GET"})", mustProvide},
      {R"({"url": " ", "method": "GET"})", mustProvide},
      {R"({"url": ")" + url + R"(", "method": "\n"})", mustProvide},
      {R"({"url": ")" + url + R"(", "method": "get"})", badMethod},
      {R"({"url": "not a url at all", "method": "TRACE"})", badMethod},  // the method is checked first
      {R"({"url": "not a url at all", "method": "GET"})",
       failure("invild param", "must provide an ISO3986 url")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(call(webView, c.param), c.answer) << c.param;
}

TEST_F(UCComponentJsBridgeTest, ASignedInUserGetsTheAuthorizationValue) {
  start();
  signIn();
  const auto webView = page("https://trusted.example/app");
  for (const char* method : {"GET", "DEPRECATED_GET_OR_POST"}) {
    const Value answer =
        call(webView, R"({"url": ")" + serviceURL() + R"(", "method": ")" + method + R"("})");
    EXPECT_EQ(answer["result"], true) << method;
    const std::string value = answer["returnMessage"].stringValue();
    EXPECT_TRUE(std::regex_match(
        value, std::regex(R"re(MAC id="acc-1",nonce="\d+:[A-Za-z0-9]{8}",mac="[A-Za-z0-9+/=]+")re")))
        << value;
  }
}

TEST_F(UCComponentJsBridgeTest, NobodySignedInGetsNoValue) {
  start();
  const auto webView = page("https://trusted.example/app");
  EXPECT_EQ(call(webView, R"({"url": ")" + serviceURL() + R"(", "method": "POST"})"),
            failure("generateMacContent fail", "please retry"));
}

TEST_F(UCComponentJsBridgeTest, UntrustedPagesAndForeignHostsAreRefused) {
  start();
  signIn();
  // Another host's page never reaches the module.
  const auto foreign = page("https://evil.example/steal");
  const Value refused = call(foreign, R"({"url": ")" + serviceURL() + R"(", "method": "GET"})");
  EXPECT_NE(refused["result"], true);
  EXPECT_FALSE(refused.contains("returnMessage"));

  // Nor does the module sign for another host, even for a trusted page.
  const auto trusted = page("https://trusted.example/app");
  for (const std::string& target :
       {std::string("https://evil.example/collect"), std::string("http://127.0.0.2:1/uc")})
    EXPECT_EQ(call(trusted, R"({"url": ")" + target + R"(", "method": "GET"})"),
              failure("invild param:url", "url must be on a user-centre service host"))
        << target;
}

TEST_F(UCComponentJsBridgeTest, TheModuleItselfRefusesAContextOfAnUntrustedPage) {
  start();
  signIn();
  UCComponentJsBridge module;
  const auto foreign = page("https://evil.example/steal");
  const auto context = KQPNativeContext::nativeContextWithWithViewController(nullptr, std::nullopt, foreign);
  const Value answer =
      module.getMACContent(Value(context), Value::dictionary({{"url", serviceURL()}, {"method", "GET"}}));
  EXPECT_EQ(answer, failure("permission denied", "the page is not trusted"));
  EXPECT_EQ(module.allowMethod().size(), 8u);
}

TEST_F(UCComponentJsBridgeTest, NewWebViewsGetTheVettedUserCentreObjectOnly) {
  start();
  auto container = KQPWebViewContainer::webViewContainerWithViewController(nullptr);
  const auto webView = container->getWebview();
  EXPECT_EQ(webView->evaluateScript("typeof UCManager"), "object");
  EXPECT_EQ(webView->evaluateScript("typeof UCManager.getCurrentLoginInfo"), "function");
  EXPECT_EQ(webView->evaluateScript("typeof UCManager.logoutWithError"), "undefined");
  EXPECT_EQ(webView->evaluateScript("typeof UCManager.generateMACContentWithRequestOutputStyle"),
            "undefined");
}

}  // namespace
