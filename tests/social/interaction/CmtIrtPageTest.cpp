// Pages reach "social.interaction" through the shipped bridge script: a trusted page reads a
// comment page, an untrusted one is refused before anything is sent.

#include "social/interaction/CmtIrtEnvironment.h"
#include "social/interaction/CmtIrtJsBridge.h"
#include "support/LoopbackHttpServer.h"
#include "web/kit/WebKitFixture.h"

namespace {

using plat::Value;

// The page collects successes and errors alike in got, so a test can wait for its length to become
// 1 whatever the outcome. Nothing is requested on loading; a test starts the call with list().
constexpr const char* kPage = R"(<html><head><script src="http://localhost/JsBridge.js"></script>
  <script>
    var got = [];
    var irt = Bridge.require('social.interaction');
    function list() {
      irt.getCommentList({biz_type: 'FORUM', object_id: 'p1', size: 5},
                         {success: function (r) { got.push(r.result); }, fail: function (e) { got.push(e); }});
    }
  </script></head><body></body></html>)";

class CmtIrtPageTest : public WebKitTest {
 protected:
  void SetUp() override {
    server.respond("GET", ".*", 200,
                   R"({"count": 1, "items": [{"id": "c1", "cmt_id": 5, "content": "hi"}]})");
    CmtIrtEnvironment::setBaseAddressOfEnvironment(CmtIrtEnvironment::kProduction,
                                                   server.baseUrl() + "/v0.1/");
  }
  // Builds a container with the module injected and shows the page at the given address, which is
  // what the trust decision depends on.
  std::shared_ptr<KQPUIWebView> pageAt(const std::string& url) {
    auto container = KQPWebViewContainer::webViewContainerWithViewController(nullptr);
    // Must precede show(), because the page calls Bridge.require for this name while it loads.
    container->injectedBridges()[CmtIrtJsBridge::kName] = std::make_shared<CmtIrtJsBridge>();
    // Holds the container until the test ends, since only the web view is returned.
    containers.push_back(container);
    const auto webView = webViewOf(container);
    show(webView, url, kPage);
    return webView;
  }

  LoopbackHttpServer server;
  std::vector<std::shared_ptr<KQPWebViewContainer>> containers;
};

TEST_F(CmtIrtPageTest, ATrustedPageReadsACommentPage) {
  const auto webView = pageAt("https://trusted.example/comments.html");
  eval(webView, "list()");
  waitFor([&] { return eval(webView, "got.length") == "1"; });
  // The collected result is JSON text and has to be parsed.
  const Value list = Value::fromJSON(eval(webView, "got[0]"));
  EXPECT_EQ(list["count"], Value(1));
  EXPECT_EQ(list["items"].arrayItems().at(0)["content"], Value("hi"));
  ASSERT_EQ(server.requestCount(), 1u);
  // The size of 5 given by the page replaces the default limit.
  EXPECT_EQ(server.requests().back().target, "/v0.1/comments/list/toobj/FORUM/p1?%24count=true&%24limit=5");
}

TEST_F(CmtIrtPageTest, AnUntrustedPageIsRefusedAndNothingIsSent) {
  // One address has a foreign host, the other the trusted host without https.
  for (const char* url : {"https://evil.example/comments.html", "http://trusted.example/comments.html"}) {
    const auto webView = pageAt(url);
    eval(webView, "list()");
    // A fail answer or the log line of the refusal ends the wait.
    waitFor([&] {
      return eval(webView, "got.length") == "1" ||
             logs.all().find("page call refused: module social.interaction") != std::string::npos;
    });
  }
  // Lets work still queued on the main loop run before the requests are counted.
  plat::RunLoop::runUntilIdle();
  EXPECT_NE(logs.all().find("page call refused: module social.interaction method getCommentList"),
            std::string::npos);
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
