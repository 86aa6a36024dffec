#include "web/kit/KQPWebKitURLProtocol.h"

#include "WebKitFixture.h"

namespace {

using plat::URLRequest;

class KQPWebKitURLProtocolTest : public WebKitTest {};

TEST_F(KQPWebKitURLProtocolTest, OnlyTheBridgeScriptAddressIsAnswered) {
  const KQPWebKitURLProtocol protocol;
  URLRequest marked("http://localhost/JsBridge.js");
  marked.setProperty(KQPWebKitURLProtocol::kHandledKey, true);
  struct Case {
    URLRequest request;
    bool answered;
  };
  for (const auto& c : std::vector<Case>{{URLRequest("http://localhost/JsBridge.js"), true},
                                         {URLRequest("HTTP://LOCALHOST/JSBRIDGE.JS"), true},
                                         {URLRequest("http://localhost/JsBridge.js?v=1"), false},
                                         {URLRequest("https://localhost/JsBridge.js"), false},
                                         {marked, false}})
    EXPECT_EQ(protocol.canInitWithRequest(c.request), c.answered) << c.request.url;
}

TEST_F(KQPWebKitURLProtocolTest, TheAnswerCarriesTheScriptOrAnEmptyStatus) {
  KQPWebKitURLProtocol protocol;
  URLRequest get("http://localhost/JsBridge.js");
  get.setValue("secret-cookie", "Cookie");
  auto answer = protocol.serveRequest(get);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->response.statusCode, 200);
  EXPECT_EQ(answer->response.headers.at("Content-Type"), "application/javascript");
  EXPECT_FALSE(answer->response.headers.count("Cookie"));
  EXPECT_NE(std::string(answer->data.begin(), answer->data.end()).find("invokeCallExec"), std::string::npos);

  std::filesystem::remove_all(std::filesystem::path(bundle()) / "KQPWebKitBundle.bundle");
  resetWebKit();
  answer = protocol.serveRequest(get);
  EXPECT_EQ(answer->response.statusCode, 404);
  EXPECT_TRUE(answer->data.empty());
  EXPECT_EQ(answer->response.headers.at("Content-Type"), "application/javascript");
  EXPECT_EQ(protocol.serveRequest(URLRequest("http://localhost/JsBridge.js", "POST"))->response.statusCode,
            204);
}

// A page's request for the script re-injects "iOSInterface" into every live bridge web view
// before the script runs; with the last web view the protocol goes.
TEST_F(KQPWebKitURLProtocolTest, LiveWebViewsAreReinjectedAndTheProtocolLeavesWithTheLast) {
  auto first = KQPUIWebView::webviewWithContainer(nullptr);
  auto second = KQPUIWebView::webviewWithContainer(nullptr);
  show(second, "https://trusted.example/second", "<html></html>");
  for (const auto& w : {first, second}) {
    eval(w, "delete this.iOSInterface;");
    ASSERT_EQ(eval(w, "typeof iOSInterface"), "undefined");
  }
  show(
      first, "https://trusted.example/first",
      R"(<script>var before = typeof iOSInterface;</script><script src="http://localhost/JsBridge.js"></script>
          <script>var during = typeof iOSInterface;</script>)");
  EXPECT_EQ(eval(first, "before + ' ' + during"), "undefined object");
  EXPECT_EQ(eval(second, "typeof iOSInterface"), "object");
  EXPECT_EQ(eval(first, "typeof FaviconsInstance.getAll"), "function");

  EXPECT_TRUE(plat::URLProtocol::serve(URLRequest("http://localhost/JsBridge.js")).has_value());
  first.reset();
  EXPECT_TRUE(KQPUIWebViewManager::sharedManager().hasBridgeInjectProtocol());
  second.reset();
  EXPECT_FALSE(KQPUIWebViewManager::sharedManager().hasBridgeInjectProtocol());
  EXPECT_FALSE(plat::URLProtocol::serve(URLRequest("http://localhost/JsBridge.js")).has_value());
}

}  // namespace
