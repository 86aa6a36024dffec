#include "platform/web/WebView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/dispatch/RunLoop.h"
#include "platform/files/UserDefaults.h"
#include "platform/net/URLProtocol.h"
#include "platform/web/ScriptContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using plat::URLRequest;
using plat::WebView;

class RecordingDelegate : public plat::WebViewDelegate {
 public:
  bool shouldStartLoadWithRequest(WebView&, const URLRequest& request,
                                  plat::WebViewNavigationType type) override {
    asked.push_back(request.url + " for " + request.mainDocumentURL + " type " +
                    std::to_string(static_cast<int>(type)));
    return request.url.rfind("blocked:", 0) != 0;
  }
  void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
  void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
  void didFailLoadWithError(WebView&, const plat::Error& error) override {
    events.push_back("fail " + std::to_string(error.code));
  }
  std::vector<std::string> asked;
  std::vector<std::string> events;
};

// Serves one address locally, as the app's own resources are served.
class LocalScript : public plat::URLProtocol {
 public:
  bool canInitWithRequest(const URLRequest& request) const override {
    return request.url == "http://local.test/a.js";
  }
  void startLoading(URLRequest&) override {}
  std::optional<plat::URLProtocolAnswer> serveRequest(const URLRequest&) override {
    ++served;
    const std::string body = "var served = 'yes';";
    return plat::URLProtocolAnswer{{}, plat::Data(body.begin(), body.end())};
  }
  int served = 0;
};

class WebViewTest : public ::testing::Test {
 protected:
  void load(const std::function<void()>& start) {
    start();
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      plat::RunLoop::runUntilIdle();
      return !webView->isLoading();
    }));
  }
  TempSandbox sandbox;
  std::shared_ptr<WebView> webView = std::make_shared<WebView>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(WebViewTest, APageIsBuiltFromItsTextAndRunsItsScriptsInOrder) {
  webView->setDelegate(delegate);
  auto local = std::make_shared<LocalScript>();
  plat::URLProtocol::registerClass(local);
  load([&] {
    webView->loadHTMLString(
        R"(<html><head><title> Hello </title><meta name="viewport" content="width=device-width">
      <script>var order = ['inline'];</script><script src="http://local.test/a.js"></script>
      <script>order.push(served); window.addEventListener('load', function () { order.push(document.readyState); });</script>
      </head><body style="color: red; background-color: #ff0000"></body></html>)",
        "https://page.example/dir/index.html");
  });
  plat::URLProtocol::unregisterClass(local);
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(webView->request().url, "https://page.example/dir/index.html");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "Hello");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("order.join(',')"), "inline,yes,complete");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(
                "document.getElementsByTagName('meta')[0].getAttribute('content')"),
            "width=device-width");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(
                "window.getComputedStyle(document.body,null).getPropertyValue('background-color');"),
            "#ff0000");
  EXPECT_EQ(local->served, 1);

  // A new document has a new context: the old page's globals are gone.
  load([&] { webView->loadHTMLString("<html></html>", ""); });
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("typeof order"), "undefined");
  EXPECT_TRUE(webView->canGoBack());
}

TEST_F(WebViewTest, TheDelegateDecidesAndHearsOfSubFrames) {
  webView->setDelegate(delegate);
  load([&] { webView->loadRequest(URLRequest("blocked:page")); });
  EXPECT_TRUE(delegate->events.empty());

  load([&] {
    webView->loadHTMLString(R"(<script>window.addEventListener('load', function () {
        var f = document.createElement('iframe'); f.style.display = 'none';
        f.src = 'webviewprogress:///complete'; document.body.appendChild(f); });</script>)",
                            "https://page.example/");
  });
  EXPECT_EQ(delegate->asked.back(), "webviewprogress:///complete for https://page.example/ type 5");
  // The frame starts while the page's load event runs, before the page's own finish.
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "start", "finish", "finish"}));
}

TEST_F(WebViewTest, PagesComeFromFilesAndTheNetworkWithTheRegisteredUserAgent) {
  plat::UserDefaults::standard()->registerDefaults(plat::Value::dictionary({{"UserAgent", "Campus/1"}}));
  auto registered = std::make_shared<WebView>();
  registered->setDelegate(delegate);
  LoopbackHttpServer server;
  server.get("/page", [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
    response.contentType = "text/html";
    response.body = "<title>" + request.header("User-Agent") + "</title>";
  });
  webView = registered;
  load([&] { webView->loadRequest(URLRequest(server.baseUrl() + "/page")); });
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "Campus/1");
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("navigator.userAgent"), "Campus/1");

  const auto file = sandbox.path("page.html");
  std::ofstream(file) << "<title>from disk</title>";
  load([&] { webView->loadRequest(URLRequest("file://" + file)); });
  EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "from disk");
  load([&] { webView->loadRequest(URLRequest("file://" + sandbox.path("missing.html"))); });
  EXPECT_EQ(delegate->events.back(), "fail -1100");
  EXPECT_EQ(std::make_shared<WebView>()->userAgent(), "Campus/1");
}

}  // namespace
