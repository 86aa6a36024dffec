/*
 * Drives a live web page controller inside a navigation controller, against pages from a loopback
 * server, and checks address cleaning, loading, failures, bar state and colour parsing. The
 * fixture points the main bundle at a sandbox copy before a test builds its controller; `open`
 * then links a recorder into the decorator chain and shows the page. `waitForLoad` drains the run
 * loop until loading stops, so page state is read only after it. The last test subclasses the
 * controller to log its extension points, and feeds them first by a real load and then by direct
 * delegate calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/Bundle.h"
#include "platform/net/URLError.h"
#include "platform/ui/NavigationController.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "web/component/KQPPureWebViewController.h"
#include "web/kit/KQPJsEventCenter.h"
#include "web/kit/KQPWebKitHelper.h"
#include "web/kit/KQPWebKitURLProtocol.h"
#include "web/kit/KQPWebTrust.h"
#include "web/kit/KQPWebViewContainer.h"

namespace {

using Strings = std::vector<std::string>;

// Hears the failures that reach the chain.
class FailureRecorder : public KQPWebViewDecorator {
 public:
  // Notes the failure as "domain code", then passes it to the base class so that recording does
  // not replace the base's own handling.
  void didFailLoadWithError(plat::WebView& webView, const plat::Error& error) override {
    heard.push_back(error.domain + " " + std::to_string(error.code));
    KQPWebViewDecorator::didFailLoadWithError(webView, error);
  }
  Strings heard;
};

class PureWebViewControllerTest : public ScreenTest {
 protected:
  PureWebViewControllerTest() {
    // Read before the path is redirected; afterwards the main bundle would name the sandbox
    // folder, which has nothing to copy yet.
    const std::filesystem::path shipped = plat::Bundle::main().resourcePath();
    plat::Bundle::main().setResourcePath(sandbox.path("bundle"));
    // The recursive copy creates only the last folder of its target, so the parent has to exist
    // first.
    std::filesystem::create_directories(sandbox.path("bundle"));
    std::filesystem::copy(shipped / "KQPWebKitBundle.bundle",
                          std::filesystem::path(sandbox.path("bundle")) / "KQPWebKitBundle.bundle",
                          std::filesystem::copy_options::recursive);
    // The title and the body colour are what the load test reads back: rgb(10, 20, 30) becomes
    // 10/255, 20/255, 30/255 with alpha 1.
    server.get("/news", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
      response.contentType = "text/html";
      response.body =
          "<title>News</title><body style=\"background-color: rgb(10, 20, 30)\"><p>today</p></body>";
    });
  }
  // Queued work runs first, while the shared script data, bridges and event centres are still in
  // place. The resets then keep one test's registrations from reaching the next. Members are
  // destroyed after this body.
  ~PureWebViewControllerTest() override {
    plat::RunLoop::runUntilIdle();
    KQPWebKitURLProtocol::resetScriptData();
    KQPWebViewContainer::resetInjectionBridges();
    KQPJsEventCenterManager::sharedManager().reset();
  }
  // The chain is set before the controller is shown, so the recorder already listens when the
  // first load begins. The load may still be running on return. An empty address opens the
  // controller with nothing to load.
  std::shared_ptr<KQPPureWebViewController> open(const std::string& url) {
    auto controller = KQPPureWebViewController::webViewControllerWithURL(url);
    recorder = std::make_shared<FailureRecorder>();
    controller->setDecoratorController(kqp_linkDecorators<KQPWebViewDecorator>(
        std::static_pointer_cast<KQPPureWebViewControllerBase>(controller),
        {std::static_pointer_cast<KQPWebViewDecorator>(recorder)}));
    navigation = ui.showInNavigation(controller);
    ui.settle();
    return controller;
  }
  // ASSERT_TRUE needs a void function and returns only from this helper: if the wait gives up, the
  // test is marked failed but the caller's next lines still run. The predicate drains the run loop
  // itself at each poll.
  void waitForLoad(const std::shared_ptr<KQPPureWebViewController>& controller) {
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      plat::RunLoop::runUntilIdle();
      return !controller->webView()->isLoading();
    }));
  }

  // Destroyed in reverse order: navigation and recorder go first, then the server, and the sandbox
  // folder last.
  TempSandbox sandbox;
  LoopbackHttpServer server;
  std::shared_ptr<FailureRecorder> recorder;
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(PureWebViewControllerTest, AddressesWithoutSchemeGetHttp) {
  for (const auto& [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"www.campus.example/a", "http://www.campus.example/a"},
           {"https://a.example/", "https://a.example/"},
           {"file:///tmp/x.html", "file:///tmp/x.html"},
           {"", ""}}) {
    EXPECT_EQ(KQPPureWebViewController::cleanURL(in), out);
  }
}

TEST_F(PureWebViewControllerTest, ThePageLoadsWhenShownAndTracksItsAddress) {
  auto controller = open(server.baseUrl() + "/news");
  waitForLoad(controller);
  EXPECT_EQ(controller->webView()->request().url, server.baseUrl() + "/news");
  EXPECT_EQ(controller->currentWebpageTitle(), "News");
  EXPECT_EQ(controller->webViewPageBackgroundColor(), plat::Color(10 / 255.0, 20 / 255.0, 30 / 255.0, 1));
  EXPECT_FALSE(controller->shouldAutorotate());

  // The very text the controller holds loads nothing; an equal text loads again.
  const auto requests = server.requests().size();
  // The count was taken before both calls, so the final "+ 1" proves that this call fetched
  // nothing and the next fetched once. Building a new std::string below gives equal text in a
  // different object, which is what sets the load off.
  controller->setUrl(controller->urlText());
  EXPECT_FALSE(controller->webView()->isLoading());
  controller->setUrl(std::string(controller->url()));
  waitForLoad(controller);
  EXPECT_EQ(server.requests().size(), requests + 1);

  // Which navigations begin a new page.
  auto web = controller->webView();
  const std::string page = web->request().url;
  struct Case {
    std::string url;
    std::string main;
    plat::WebViewNavigationType type;
    bool newPage;
  };
  // Rows one and three differ only in the navigation type, and rows one and five only in the
  // scheme, so each pair isolates one condition. The "#part" row stays on the current page, and
  // the frame row has a main document other than its own address.
  for (const auto& c : std::vector<Case>{
           {"https://a.example/x", "https://a.example/x", plat::WebViewNavigationType::LinkClicked, true},
           {page + "#part", page + "#part", plat::WebViewNavigationType::LinkClicked, false},
           {"https://a.example/x", "https://a.example/x", plat::WebViewNavigationType::BackForward, false},
           {"https://a.example/frame", page, plat::WebViewNavigationType::Other, false},
           {"ftp://a.example/x", "ftp://a.example/x", plat::WebViewNavigationType::LinkClicked, false},
       }) {
    plat::URLRequest request(c.url);
    request.mainDocumentURL = c.main;
    EXPECT_EQ(controller->isFragementJumpWithRequest(*web, request, c.type), c.newPage) << c.url;
  }
}

TEST_F(PureWebViewControllerTest, FailuresShowTheOverlayAndReachTheChainByKind) {
  // Opened without an address so that no load of its own adds failures; the errors below are
  // handed straight to the delegate method.
  auto controller = open("");
  auto web = controller->webView();
  struct Case {
    plat::Error error;
    bool overlay;
    bool chain;
  };
  // Three outcomes: the first two errors are swallowed, the next two reach the chain without an
  // overlay, and the last does both.
  for (const auto& c : std::vector<Case>{{plat::Error(kWebKitErrorDomain, 204), false, false},
                                         {plat::Error(kWebKitErrorDomain, 102), false, false},
                                         {plat::Error(kWebKitErrorDomain, 101), false, true},
                                         {plat::Error(plat::kNSURLErrorDomain, -999), false, true},
                                         {plat::Error(plat::kNSURLErrorDomain, -1004), true, true}}) {
    SCOPED_TRACE(c.error.domain + " " + std::to_string(c.error.code));
    // Each row starts with the hint hidden and the recorder empty, so no result carries over from
    // the row before.
    controller->refreshOverlayView()->showHintMessageLabel(false);
    recorder->heard.clear();
    controller->didFailLoadWithError(*web, c.error);
    EXPECT_EQ(!controller->refreshOverlayView()->isHidden(), c.overlay);
    EXPECT_EQ(recorder->heard.size(), c.chain ? 1u : 0u);
  }

  // Nothing to reload: the overlay's hint shows; a tap on it tries again, now with an address.
  controller->refreshOverlayView()->showHintMessageLabel(false);
  controller->reloadPage();
  EXPECT_FALSE(controller->refreshOverlayView()->isHidden());
  controller->setUrl(server.baseUrl() + "/news");
  waitForLoad(controller);
  EXPECT_TRUE(controller->refreshOverlayView()->isHidden());  // a finished load hides it
  // The finished load hid the overlay, so it is shown again by hand to give the tap a target.
  controller->refreshOverlayView()->showHintMessageLabel(true);
  ASSERT_TRUE(ui.tap(controller->refreshOverlayView()));
  waitForLoad(controller);
  EXPECT_TRUE(controller->refreshOverlayView()->isHidden());
}

TEST_F(PureWebViewControllerTest, ThePageShowsTheNavigationBarAndGivesBackItsStateOnLeaving) {
  // A local that shadows the fixture's member: this test needs a plain root controller under the
  // page, to have something to pop back to.
  auto navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  // Hidden beforehand, because the test is whether the page shows the bar and then restores this
  // state.
  navigation->setNavigationBarHidden(true);
  ui.settle();
  auto controller = KQPPureWebViewController::webViewControllerWithURL(server.baseUrl() + "/news");
  navigation->pushViewController(controller, false);
  ui.settle();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  // The page starts below the bar, where a person can read its first lines.
  const auto bar = navigation->navigationBar();
  const auto web = controller->webView();
  // A null target converts both rectangles into one common space, so edges of views with different
  // parents can be compared.
  EXPECT_DOUBLE_EQ(web->convertRectTo(web->bounds(), nullptr).minY(),
                   bar->convertRectTo(bar->bounds(), nullptr).maxY());
  EXPECT_DOUBLE_EQ(web->convertRectTo(web->bounds(), nullptr).maxY(),
                   controller->view()->convertRectTo(controller->view()->bounds(), nullptr).maxY());
  waitForLoad(controller);
  navigation->popViewController(false);
  ui.settle();
  EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(PureWebViewControllerTest, ComputedBackgroundColours) {
  const auto white = plat::Color::whiteColor();
  // Channels are divided by 255 while alpha is taken as written, so "rgba(255, 0, 0, 0.5)" gives
  // (1, 0, 0, 0.5). Zero alpha, too few channels and empty text all fall back to white.
  for (const auto& [text, colour] : std::vector<std::pair<std::string, plat::Color>>{
           {"rgb(10, 20, 30)", plat::Color(10 / 255.0, 20 / 255.0, 30 / 255.0, 1)},
           {"rgba(0, 0, 0, 0)", white},
           {"rgba(255, 0, 0, 0.5)", plat::Color(1, 0, 0, 0.5)},
           {"rgba(0, 0, 255, 1)", plat::Color(0, 0, 1, 1)},
           {"transparent", white},
           {"rgb(1, 2)", white},
           {"", white}}) {
    EXPECT_EQ(kqp_colorFromComputedStyle(text), colour) << text;
  }
}

}  // namespace

namespace {

// Tells what reached the extension points.
class PointsRecorder : public KQPPureWebViewController {
 public:
  using KQPPureWebViewController::KQPPureWebViewController;
  // The address is logged before the answer, so refused requests appear in the list too. Only an
  // address containing "refused" is turned down.
  bool shouldStartDecidePolicy(const plat::URLRequest& request) override {
    heard.push_back("decide " + request.url);
    return request.url.find("refused") == std::string::npos;
  }
  void didStartNavigation() override { heard.push_back("start"); }
  // The error may be null, which is logged as "none".
  void failLoadOrNavigation(const plat::URLRequest&, const plat::Error* error) override {
    heard.push_back("fail " + (error ? std::to_string(error->code) : std::string("none")));
  }
  void finishLoadOrNavigation(const plat::URLRequest& request) override {
    heard.push_back("finish " + request.url);
  }
  Strings heard;
};

TEST_F(PureWebViewControllerTest, BothWebViewKindsReachTheExtensionPoints) {
  const std::string page = server.baseUrl() + "/news";
  auto controller = std::make_shared<PointsRecorder>(page);
  navigation = ui.showInNavigation(controller);
  ui.settle();
  waitForLoad(controller);
  // The first appearance hands the page over once: one fetch, one decision.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(controller->heard, (Strings{"decide " + page, "start", "finish " + page}));

  controller->heard.clear();
  auto& web = *controller->webView();
  // Calling through the delegate interface takes the path a web view of that kind would use, while
  // `web` still holds the page loaded above.
  plat::WebNavigationDelegate& newer = *controller;
  EXPECT_TRUE(newer.decidePolicyForNavigation(web, plat::URLRequest("https://a.example/"),
                                              plat::WebViewNavigationType::LinkClicked));
  EXPECT_FALSE(newer.decidePolicyForNavigation(web, plat::URLRequest("https://a.example/refused"),
                                               plat::WebViewNavigationType::LinkClicked));
  newer.didStartProvisionalNavigation(web);
  newer.didCommitNavigation(web);
  newer.didFailProvisionalNavigation(web, plat::makeURLError(-1009, "https://a.example/"));
  newer.didFailNavigation(web, plat::makeURLError(-1001, "https://a.example/"));
  newer.didFinishNavigation(web);
  // Committing adds no entry, and both failure calls end in the same extension point. The finish
  // entry names the served page, because a.example was only asked about and never loaded into the
  // web view.
  EXPECT_EQ(controller->heard, (Strings{"decide https://a.example/", "decide https://a.example/refused",
                                        "start", "fail -1009", "fail -1001", "finish " + page}));
}

}  // namespace
