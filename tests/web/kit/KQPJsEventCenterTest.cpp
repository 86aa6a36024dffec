#include "web/kit/KQPJsEventCenter.h"

#include <thread>

#include "WebKitFixture.h"

namespace {

using plat::Value;

class KQPJsEventCenterTest : public WebKitTest {
 protected:
  void SetUp() override {
    webView = KQPUIWebView::webviewWithContainer(nullptr);
    show(webView, "https://trusted.example/", "<script>var hits = [];</script>");
    centre = KQPJsEventCenter::jsEventCenterWithWebview(webView);
  }
  std::shared_ptr<KQPUIWebView> webView;
  std::shared_ptr<KQPJsEventCenter> centre;
};

TEST_F(KQPJsEventCenterTest, ListenersRunOnceEachWithTheParameterAsCompactJSON) {
  logEverything();
  centre->registerListener("e", "hits.push('==param==');");
  centre->registerListener("e", "hits.push('==param==');");
  centre->registerListener("e", "hits.push(==param==.a + 1);");
  centre->triggerEvent("e", Value::dictionary({{"a", 1}, {"b", "x y"}}));
  EXPECT_EQ(eval(webView, "hits.join('|')"), R"({"a":1,"b":"x y"}|2)");

  // Removing the only listener keeps an empty list: nothing runs and nothing is logged.
  centre->unRegisterListener("e", "hits.push('==param==');");
  centre->unRegisterListener("e", "hits.push(==param==.a + 1);");
  ASSERT_TRUE(centre->listeners("e").has_value());
  EXPECT_TRUE(centre->listeners("e")->empty());
  centre->triggerEvent("e", Value::dictionary());
  centre->triggerEvent(" ", Value::dictionary());
  centre->triggerEvent("never", Value::dictionary());
  EXPECT_EQ(eval(webView, "hits.length"), "2");
  const std::string all = logs.all();
  EXPECT_EQ(all.find("no listener found for evnet:【e】"), std::string::npos);
  EXPECT_NE(all.find("no listener found for evnet:【never】"), std::string::npos);
  EXPECT_NE(all.find("event name:【 】 is empty, just return"), std::string::npos);
}

// App events reach every live page's centre, on the main thread whatever thread raised them.
TEST_F(KQPJsEventCenterTest, TheManagerFansOutToLivePagesOnTheMainThread) {
  auto& manager = KQPJsEventCenterManager::sharedManager();
  centre->registerListener("app", "hits.push('==param==');");
  manager.registerEventCenter(centre);
  manager.registerEventCenter(centre);
  {
    auto closed = KQPJsEventCenter::jsEventCenterWithWebview(webView);
    manager.registerEventCenter(closed);
  }
  EXPECT_EQ(manager.count(), 1u);
  std::thread([&] { manager.triggerEvent("app", Value::dictionary({{"n", 1}})); }).join();
  EXPECT_EQ(eval(webView, "hits.length"), "0");
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(eval(webView, "hits.join()"), R"({"n":1})");
}

// App events reach only pages showing a trusted document; a page's own events are its own.
TEST_F(KQPJsEventCenterTest, UntrustedPagesHearNoAppEvent) {
  auto& manager = KQPJsEventCenterManager::sharedManager();
  const struct {
    const char* url;
    bool hears;
  } cases[] = {
      {"https://trusted.example/", true},
      {"http://trusted.example/", false},
      {"https://evil.example/", false},
      {"https://trusted.example.evil.example/", false},
      {"about:blank", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto page = KQPUIWebView::webviewWithContainer(nullptr);
    show(page, c.url, "<script>var hits = [];</script>");
    auto own = KQPJsEventCenter::jsEventCenterWithWebview(page);
    own->registerListener("app", "hits.push('==param==');");
    manager.registerEventCenter(own);
    manager.triggerEvent("app", Value::dictionary({{"secret", 1}}));
    std::thread([&] { manager.triggerEvent("app", Value::dictionary({{"secret", 2}})); }).join();
    plat::RunLoop::runUntilIdle();
    EXPECT_EQ(eval(page, "hits.length"), c.hears ? "2" : "0");
    own->triggerEvent("app", Value::dictionary());
    EXPECT_EQ(eval(page, "hits.length"), c.hears ? "3" : "1");
    manager.unRegisterEventCenter(own);
  }
  // A page that moved to an untrusted document after the event was raised hears nothing.
  manager.registerEventCenter(centre);
  centre->registerListener("app", "hits.push('==param==');");
  std::thread([&] { manager.triggerEvent("app", Value::dictionary()); }).join();
  show(webView, "https://evil.example/", "<script>var hits = [];</script>");
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(eval(webView, "hits.length"), "0");
}

// A page's listeners, registered and triggered through "iOSInterface", and which module an
// entry name reaches.
TEST_F(KQPJsEventCenterTest, PagesListenThroughTheBridgeAndTheLatestModuleOfANameAnswers) {
  KQPWebViewContainer::injectToJs(taggedEcho(2), "echo");  // process-wide
  auto container = KQPWebViewContainer::webViewContainerWithViewController(nullptr);
  container->injectedBridges()["echo"] = taggedEcho(1);
  container->injectedBridges()["sys"] = taggedEcho(9);
  const auto page = webViewOf(container);
  KQPWebViewContainer::injectToJs(taggedEcho(3), "late");  // after the web view exists
  show(page, "https://trusted.example/",
       R"(<script src="http://localhost/JsBridge.js"></script><script>var heard = [];
          Bridge.on('ping', function (p) { heard.push(p.v); }); Bridge.on('ping', function () { heard.push('again'); });
          var tag = function (entry) { return JSON.parse(iOSInterface.invokeMethod(entry, 'echo', '{}')).tag; };</script>)");
  eval(page, "Bridge.trigger('ping', {v: 'one'});");
  EXPECT_EQ(eval(page, "heard.join()"), "one,again");
  EXPECT_EQ(container->getEventCenter()->listeners("ping")->size(), 1u);

  EXPECT_EQ(eval(page, "tag('echo')"), "2");  // process-wide over the container's
  EXPECT_EQ(eval(page, "tag('sys')"), "9");   // the container's over the built-in
  EXPECT_EQ(eval(page, "iOSInterface.invokeMethod('late', 'echo', '{}')"), "{}");
  std::dynamic_pointer_cast<KQPDefJsBridge>(page->getJsBridge())->injectToJs(taggedEcho(4), "echo");
  EXPECT_EQ(eval(page, "tag('echo')"), "4");  // the page controller's, merged last
  auto later = webViewOf(KQPWebViewContainer::webViewContainerWithViewController(nullptr));
  EXPECT_EQ(std::dynamic_pointer_cast<KQPDefJsBridge>(later->getJsBridge())->jsBridges().count("late"), 1u);
}

}  // namespace
