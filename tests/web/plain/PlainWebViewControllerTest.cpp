/*
 * Drives the plain web view controllers through page loads from a loopback server, which answers a
 * path with a page titled by that path, and through container links caught by a stub protocol that
 * records what it was asked to open. The first fixture swaps process-wide state (the host list,
 * the protocol manager, the toast) and puts it back when a test ends. The later tests cover
 * rotation: first the plain geometry of the region to keep, then the sequence of will rotate, will
 * animate and did rotate, with the test changing the web view's size between the first two calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/ScrollView.h"

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPProtocolManager.h"
#include "container/KQPResourceProtocol.h"
#include "container/KQPWendel.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVToastHud.h"
#include "web/kit/KQPWebTrust.h"
#include "web/plain/QYVWebViewControllerFactory.h"

namespace {

using Strings = std::vector<std::string>;

// The container's component pages: "t.x" answers a page for "cmp://t.x/ok" only.
class Pages : public KQPResourceProtocol {
 public:
  // Set-up, registration and events stay empty because the tests look at the opening of pages and
  // nothing else in this protocol.
  void initialize(const std::vector<KQPComponentEntry>&) override {}
  void afterBuild(const std::vector<KQPComponentEntry>&) override {}
  bool registerComponent(const std::shared_ptr<KQPComponentBase>&, const std::string&) override {
    return false;
  }
  void registerEvent(const std::string&, const std::string&, const std::string&) override {}
  void registerEvent(const std::string&, const std::string&, const std::string&, bool) override {}
  bool haveRegister(const std::string& id) override { return id == "t.x"; }
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    opened.push_back(uri->getPageUrl().value_or("") +
                     (param["KEY_CMP_SRC_CONTROLLER"].isObject() ? " from a page" : ""));
  }
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>&, KQPGoPageResult) override {}
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    // A uri without a page name gives an empty optional, which differs from "ok" too, so it also
    // ends in null.
    if (uri->getPageName() != std::optional<std::string>("ok")) return nullptr;
    return std::make_shared<KQPPageWrapper>(std::make_shared<plat::ViewController>());
  }
  void triggerEvent(const plat::Value&, const std::string&, const plat::Value&) override {}
  void triggerEventAsync(const plat::Value&, const std::string&, const plat::Value&) override {}
  plat::Value triggerEventSync(const plat::Value&, const std::string&, const plat::Value&) override {
    return {};
  }
  // In order of opening. The tests compare it whole, or check that its size has not grown to prove
  // that a link opened nothing.
  Strings opened;
};

// For the length of a test, the shared protocol manager is replaced by one that has the stub under
// "cmp".
class PlainWebViewControllerTest : public ScreenTest {
 protected:
  PlainWebViewControllerTest() {
    KQPWebTrust::setTrustedHosts(std::vector<std::string>{"trusted.example"});
    // Read before the replacement below, since the destructor has to hand this same manager back.
    previous_ = KQPWendel::instance()->protocolManager();
    auto manager = std::make_shared<KQPProtocolManager>(std::make_shared<KQPWendelConfig>());
    manager->addProtocol(pages, "cmp");
    KQPWendel::instance()->setProtocolManager(manager);
    QYVToastHud::resetInstance();
    // The pattern takes any GET path, so a test can make up addresses without adding routes.
    server.get("/.*", [](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
      response.contentType = "text/html";
      response.body = "<title>" + request.path + "</title>";
    });
  }
  ~PlainWebViewControllerTest() override {
    // Work still queued runs first, while the test's manager and host list are in place; after the
    // lines below it would meet the restored ones.
    plat::RunLoop::runUntilIdle();
    QYVToastHud::resetInstance();
    KQPWendel::instance()->setProtocolManager(previous_);
    KQPWebTrust::setTrustedHosts(std::nullopt);
  }
  void waitForLoad(const std::shared_ptr<QYVWebViewController>& controller) {
    // The loop is drained on each poll so that the load can move on. If the wait fails, ASSERT
    // leaves this helper alone and the calling test goes on.
    ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      plat::RunLoop::runUntilIdle();
      return !controller->webView()->isLoading();
    }));
  }
  // Asks the controller's web view to load an address, as a page link would.
  static void follow(const std::shared_ptr<QYVWebViewController>& controller, const std::string& url) {
    // Draining the loop afterwards lets the controller's decision about the link take effect
    // before the caller checks it.
    controller->webView()->loadRequest(plat::URLRequest(url));
    plat::RunLoop::runUntilIdle();
  }

  LoopbackHttpServer server;
  std::shared_ptr<Pages> pages = std::make_shared<Pages>();

 private:
  std::shared_ptr<KQPProtocolManager> previous_;
};

TEST_F(PlainWebViewControllerTest, TheCloseInstructionPopsOrDismisses) {
  auto pushed =
      QYVWebViewControllerFactory::sharedFactory().defaultWebViewControllerWithURL(server.baseUrl() + "/a");
  // A bare root goes in first, so that closing has a screen to fall back to and the stack can
  // shrink from two controllers to one.
  auto navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  navigation->pushViewController(pushed, false);
  ui.settle();
  // The page starts below the bar, where a person can read its first lines.
  const auto bar = navigation->navigationBar();
  EXPECT_DOUBLE_EQ(pushed->webView()->convertRectTo(pushed->webView()->bounds(), nullptr).minY(),
                   bar->convertRectTo(bar->bounds(), nullptr).maxY());
  waitForLoad(pushed);
  // Written in mixed case here and in lower case further down: both spellings have to work.
  follow(pushed, "WebView://Close");
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // The instruction was acted on and not loaded, so the request is still the page's own.
  EXPECT_EQ(pushed->webView()->request().url, server.baseUrl() + "/a");

  auto presented =
      QYVWebViewControllerFactory::sharedFactory().webViewOnlyControllerWithHTMLString("<p>x</p>");
  // Presented and not pushed, so the same instruction now has to dismiss the controller, as there
  // is no stack entry of its own to pop.
  navigation->presentViewController(presented, false);
  ui.settle();
  follow(presented, "webview://close");
  ui.runAnimations();
  EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

TEST_F(PlainWebViewControllerTest, TheReloadInstructionLoadsTheCurrentPageAgain) {
  auto controller =
      QYVWebViewControllerFactory::sharedFactory().webViewOnlyControllerWithURL(server.baseUrl() + "/r");
  ui.showInNavigation(controller);
  ui.settle();
  waitForLoad(controller);
  // Counted once the first load is over, so the one extra request expected below comes from the
  // reload.
  const auto before = server.requests().size();
  follow(controller, "webview://reload");
  waitForLoad(controller);
  EXPECT_EQ(server.requests().size(), before + 1);
  EXPECT_EQ(controller->webView()->request().url, server.baseUrl() + "/r");
}

TEST_F(PlainWebViewControllerTest, ContainerPageLinksOnlyWhenAllowedAndFromTrustedPages) {
  // The second argument gives the text its page address, so it counts as a page of the listed host
  // although nothing is fetched from there.
  auto controller = std::make_shared<QYVWebViewController>("<p>links</p>", "https://trusted.example/");
  ui.showInNavigation(controller);
  ui.settle();
  // Not allowed: the controller leaves the link to the web view.
  follow(controller, "cmp://t.x/ok");
  EXPECT_TRUE(pages->opened.empty());
  EXPECT_EQ(controller->webView()->request().url, "cmp://t.x/ok");

  controller->setAllowCMPJump(true);
  // The web view has moved on to the cmp address in the step above, so the page is loaded afresh;
  // without this the next link would not start from a page of the listed host.
  controller->webView()->loadHTMLString("<p>links</p>", "https://trusted.example/");
  plat::RunLoop::runUntilIdle();
  follow(controller, "cmp://t.x/ok");
  EXPECT_EQ(pages->opened, (Strings{"cmp://t.x/ok from a page"}));
  // The stub answers null for this page name, so nothing more is opened: the count stays at 1, a
  // HUD appears in the controller's view, and the web view keeps its page.
  follow(controller, "cmp://t.x/missing");
  EXPECT_EQ(pages->opened.size(), 1u);
  ASSERT_FALSE(plat::ProgressHUD::allHUDsForView(controller->view()).empty());
  EXPECT_EQ(controller->webView()->request().url, "https://trusted.example/");

  // A page of another host opens nothing.
  controller->webView()->loadHTMLString("<p>links</p>", "https://other.example/");
  plat::RunLoop::runUntilIdle();
  // Jumps are still allowed at this point and the link is the one that worked before, so the host
  // of the page alone makes the difference.
  follow(controller, "cmp://t.x/ok");
  EXPECT_EQ(pages->opened.size(), 1u);
}

TEST_F(PlainWebViewControllerTest, TextPagesLoadOnEveryAppearanceAddressesOnce) {
  auto text = std::make_shared<QYVWebViewController>("<title>T</title>", "");
  auto address =
      QYVWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL(server.baseUrl() + "/once");
  auto navigation = ui.showInNavigation(text);
  ui.settle();
  navigation->pushViewController(address, false);
  ui.settle();
  waitForLoad(address);
  // Taken after the address page has loaded, so its first request is already in the count.
  const auto requests = server.requests().size();
  // The mark lives in the document's script state: it lasts as long as the document does, and a
  // fresh load wipes it.
  text->webView()->stringByEvaluatingJavaScriptFromString("window.mark = 1;");
  navigation->popViewController(false);
  ui.settle();
  // The text page was built anew; the address page is not asked for again when shown again.
  EXPECT_EQ(text->webView()->stringByEvaluatingJavaScriptFromString("typeof window.mark"), "undefined");
  // The very same controller goes back on the stack; the local pointer kept it alive while it was
  // popped.
  navigation->pushViewController(address, false);
  ui.settle();
  EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(PlainWebViewControllerTest, TheFactoryDressesItsControllers) {
  // None of these controllers is shown. The checks read how the factory put them together.
  auto& factory = QYVWebViewControllerFactory::sharedFactory();
  EXPECT_EQ(&factory, &QYVWebViewControllerFactory::sharedFactory());
  EXPECT_EQ(factory.defaultWebViewControllerWithURL("a.example")->decoratorController(), nullptr);
  EXPECT_EQ(factory.defaultWebViewControllerWithURL("a.example")->url(), "http://a.example");

  // Passing false here leaves the action button out. Decorators form a chain that is walked
  // through previousDecorator: the content decorator comes first and the navigation bar decorator
  // lies behind it.
  auto dressed = factory.weiXinWebViewControllerWithURL("https://a.example/", false);
  auto content = std::dynamic_pointer_cast<QYVWebViewContentDecorator>(dressed->decoratorController());
  ASSERT_TRUE(content);
  auto bar = std::dynamic_pointer_cast<QYVNavigationBarDecorator>(content->previousDecorator());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->backButtonMode(), 1);
  EXPECT_FALSE(bar->showActionButton());
  EXPECT_TRUE(dressed->loadrequestHandler());

  auto only = factory.webViewOnlyControllerWithURL("https://a.example/");
  ASSERT_TRUE(std::dynamic_pointer_cast<QYVWebViewContentDecorator>(only->decoratorController()));
  // With no bar to dress, the chain ends at the content decorator. Unlike the controller above,
  // this one has no load request handler either.
  EXPECT_EQ(only->decoratorController()->previousDecorator(), nullptr);
  EXPECT_FALSE(only->loadrequestHandler());
}

TEST_F(PlainWebViewControllerTest, TheClientTypeCookieIsForTheRequestHostOnly) {
  // An empty domain in a row means that no cookie is expected: numeric hosts, IPv4 and IPv6 alike,
  // and file addresses get none.
  for (const auto& [url, domain] : std::vector<std::pair<std::string, std::string>>{
           {"https://news.campus.edu.cn/a", "news.campus.edu.cn"},
           {"https://example.com/", "example.com"},
           {"http://10.1.2.3/x", ""},
           {"http://[::1]/x", ""},
           {"file:///tmp/a.html", ""}}) {
    // Cleared for each row, as a cookie left by an earlier address would upset the count.
    plat::HTTPCookieStorage::reset();
    const plat::URLRequest request(url);
    // The request comes back with its address unchanged; the effect to check lies in the shared
    // cookie storage.
    EXPECT_EQ(QYVWebViewControllerFactory::plantClientTypeCookie(request).url, url);
    const auto cookies = plat::HTTPCookieStorage::sharedHTTPCookieStorage().cookies();
    if (domain.empty()) {
      EXPECT_TRUE(cookies.empty()) << url;
      continue;
    }
    ASSERT_EQ(cookies.size(), 1u) << url;
    EXPECT_EQ(cookies[0].name, "Client-Type");
    EXPECT_EQ(cookies[0].value, "mobile");
    EXPECT_EQ(cookies[0].domain, domain);
    EXPECT_EQ(cookies[0].path, "/");
    // 2678400 seconds are 31 days of 86400 seconds. The tolerance of 5 covers the time that passes
    // between planting the cookie and this check.
    EXPECT_NEAR(cookies[0].expiresDate.secondsSince1970 - plat::Date::now().secondsSince1970, 2678400, 5);
  }
}

TEST_F(PlainWebViewControllerTest, AThinWebViewFollowsOnlyTheWidth) {
  auto controller = std::make_shared<QYVWebViewController>("<p>x</p>", "");
  ui.show(controller);
  controller->resetWebViewAndChangeWebViewHeight();
  // The height drops to one point. As the width alone is flexible, a later resize of the parent
  // view leaves that height as it is.
  EXPECT_DOUBLE_EQ(controller->webView()->frame().height(), 1);
  EXPECT_EQ(controller->webView()->autoresizingMask(), plat::kFlexibleWidth);
  EXPECT_EQ(controller->webView()->superview(), controller->view());
}

}  // namespace

namespace {

TEST(PlainWebViewRotation, TheVisibleRegionKeptAcrossARotation) {
  struct Case {
    const char* name;
    // The values read: scroll offset, visible size, content height, top inset, whether the page is
    // dynamic, and whether the turn is to landscape.
    QYVWebViewController::VisibleRegionInput in;
    plat::Rect region;
  };
  // To portrait, a dynamic page keeps its offset and takes a height of 480, equal to its width. A
  // fixed page takes 480 * 480 / 320 = 720, centred on what was visible: offset 500 gives 500 +
  // 160 - 360 = 300. The result is then kept inside the content: offset 100 would give -100 and
  // becomes 0, 1500 would give 1300 and becomes 2000 - 720 = 1280, and the dynamic page at 1800
  // becomes 2000 - 480 = 1520.
  const plat::Size landscape{480, 320}, portrait{320, 480};
  // To landscape, a region near the end is cut short and not moved back: from 1700 of 2000, 300
  // points remain out of 480. At offset 0 an inset of 20 takes its share, 480 - 20 = 460, while a
  // page pulled down to -64 starts at 0 with the full height.
  for (const auto& c : std::vector<Case>{
           {"to portrait, dynamic", {{0, 100}, landscape, 2000, 0, true, false}, {{0, 100}, {480, 480}}},
           {"to portrait, dynamic, near the end",
            {{0, 1800}, landscape, 2000, 0, true, false},
            {{0, 1520}, {480, 480}}},
           {"to portrait, fixed, near the top",
            {{0, 100}, landscape, 2000, 0, false, false},
            {{0, 0}, {480, 720}}},
           {"to portrait, fixed, near the end",
            {{0, 1500}, landscape, 2000, 0, false, false},
            {{0, 1280}, {480, 720}}},
           {"to portrait, fixed, inside",
            {{0, 500}, landscape, 3000, 0, false, false},
            {{0, 300}, {480, 720}}},
           {"to landscape, pulled down under the bar",
            {{0, -64}, portrait, 2000, 64, false, true},
            {{0, 0}, {320, 480}}},
           {"to landscape, at the top", {{0, 0}, portrait, 2000, 20, false, true}, {{0, 0}, {320, 460}}},
           {"to landscape, near the end",
            {{0, 1700}, portrait, 2000, 0, false, true},
            {{0, 1700}, {320, 300}}},
           {"to landscape, inside", {{0, 100}, portrait, 2000, 0, true, true}, {{0, 100}, {320, 480}}},
       }) {
    const auto r = QYVWebViewController::visibleRegion(c.in);
    EXPECT_EQ(std::vector<double>({r.x(), r.y(), r.width(), r.height()}),
              std::vector<double>({c.region.x(), c.region.y(), c.region.width(), c.region.height()}))
        << c.name;
  }
  // Letter case and spaces round the equals sign do not matter. An initial scale or a ban on user
  // scaling is enough by itself, while a width in numbers or an empty viewport leaves the page
  // fixed.
  for (const auto& [viewport, dynamic] :
       std::vector<std::pair<std::string, bool>>{{"width=device-width, initial-scale=1.0", true},
                                                 {"Initial-Scale = 1", true},
                                                 {"user-scalable=no", true},
                                                 {"width=980", false},
                                                 {"", false}}) {
    EXPECT_EQ(QYVWebViewController::viewportIsDynamic(viewport), dynamic) << viewport;
  }
}

}  // namespace

namespace {

using Orientation = plat::InterfaceOrientation;

// As a vector, the four numbers can be compared in one go and gtest prints them when they differ.
std::vector<double> rectOf(const plat::Rect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

// A shown text page whose web view and page geometry the test sets as the platform would.
class PlainWebViewRotationTest : public ScreenTest {
 protected:
  std::shared_ptr<QYVWebViewController> show(const std::string& html) {
    auto controller = std::make_shared<QYVWebViewController>(html, "");
    ui.show(controller);
    // EXPECT and not ASSERT, because gtest's fatal checks cannot stand in a function that returns
    // a value.
    EXPECT_TRUE(support::runMainUntil(support::Pump::None, [&] {
      plat::RunLoop::runUntilIdle();
      return !controller->webView()->isLoading();
    }));
    return controller;
  }
  static void setGeometry(QYVWebViewController& controller, plat::Size frame, plat::Size content,
                          double offsetY, double topInset = 0) {
    const auto web = controller.webView();
    web->setFrame({{0, 0}, frame});
    web->scrollView()->setContentSize(content);
    web->scrollView()->setContentInset({.top = topInset});
    // Set last, so that the changes of frame, content size and inset cannot move the offset the
    // test asked for.
    web->scrollView()->setContentOffset({0, offsetY});
  }
  // Looks among the direct children of the controller's view and compares by identity, so a view
  // nested deeper counts as not shown.
  static bool shows(QYVWebViewController& controller, const std::shared_ptr<plat::View>& view) {
    const auto& subviews = controller.view()->subviews();
    return std::find(subviews.begin(), subviews.end(), view) != subviews.end();
  }
};

TEST_F(PlainWebViewRotationTest, AFixedWidthPageTurnsToLandscapeBehindASnapshot) {
  auto controller = show("<p>fixed</p>");
  ASSERT_NE(controller->webViewContentView(), nullptr);
  EXPECT_NE(controller->webViewContentView()->className().find("WebBrowser"), std::string::npos);
  controller->view()->setBackgroundColor(plat::Color(0, 0, 1));
  setGeometry(*controller, {300, 600}, {300, 2000}, 400);

  const auto web = controller->webView();
  // Two will-rotate calls come without a did-rotate between them, as when a turn is interrupted.
  // The second must take away the snapshot of the first.
  controller->willRotateToInterfaceOrientation(Orientation::LandscapeLeft, 0.3);
  const auto leftOver = controller->webViewRotationSnapshot();
  controller->willRotateToInterfaceOrientation(Orientation::LandscapeLeft, 0.3);
  const auto snapshot = controller->webViewRotationSnapshot();
  ASSERT_NE(snapshot, nullptr);
  EXPECT_FALSE(shows(*controller, leftOver)) << "a snapshot left over is replaced";
  const auto& subviews = controller->view()->subviews();
  const auto at = std::find(subviews.begin(), subviews.end(), web);
  ASSERT_NE(at, subviews.end());
  // Guards the dereference below in case the web view is the topmost child.
  ASSERT_NE(at + 1, subviews.end());
  EXPECT_EQ(*(at + 1), snapshot) << "just above the web view";
  EXPECT_TRUE(web->isHidden());
  EXPECT_EQ(controller->webViewState().contentOffsetY, 400);
  // The visible 300x600 of the page, at the screen's scale for a landscape target, on the view's colour.
  EXPECT_EQ(rectOf(snapshot->frame()), rectOf({{0, 0}, {300, 600}}));
  EXPECT_EQ(snapshot->contentMode(), plat::ContentMode::ScaleAspectFill);
  // 300 points at two pixels a point.
  EXPECT_EQ(snapshot->image().pixelWidth(), 600);
  EXPECT_EQ(snapshot->image().pixelAt(10, 10), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));

  // The interface turns: the page is laid out twice as wide.
  web->setFrame({{0, 0}, {600, 300}});
  web->scrollView()->setContentSize({600, 4000});
  controller->willAnimateRotationToInterfaceOrientation(Orientation::LandscapeLeft, 0.3);
  // The factor is 600 / 300 = 2, so 300x600 grows to 600x1200. Centred in the new height of 300,
  // it starts at (300 - 1200) / 2 = -450.
  EXPECT_EQ(rectOf(snapshot->frame()), rectOf({{0, -450}, {600, 1200}}));

  controller->didRotateFromInterfaceOrientation(Orientation::Portrait);
  EXPECT_FALSE(web->isHidden());
  EXPECT_EQ(controller->webViewRotationSnapshot(), nullptr);
  EXPECT_FALSE(shows(*controller, snapshot));
  // The old offset doubles to 800, and the snapshot was showing the page from 450 points further
  // down: 800 + 450 = 1250.
  EXPECT_EQ(web->scrollView()->contentOffset().y, 1250) << "the same part of the page, scaled";
  EXPECT_EQ(web->scrollView()->contentOffset().x, 0);
}

TEST_F(PlainWebViewRotationTest, ADeviceWidthPageTurnsToPortraitOnAnOlderSystem) {
  // Starting from the current facts changes the system version and leaves the rest as it was.
  auto facts = plat::Device::current();
  facts.systemVersion = "7.1";
  plat::Device::set(facts);
  auto controller = show(
      "<html><head><meta name=\"viewport\" content=\"width=device-width\"></head>"
      "<body style=\"background-color: rgb(10, 20, 30)\">x</body></html>");
  // From offset 100, a region of 600 points would end at 700, past the 650 of content, so it
  // starts at 650 - 600 = 50.
  setGeometry(*controller, {600, 300}, {600, 650}, 100, 64);

  controller->willRotateToInterfaceOrientation(Orientation::Portrait, 0.3);
  const auto snapshot = controller->webViewRotationSnapshot();
  ASSERT_NE(snapshot, nullptr);
  // Near the end of the page the region keeps the last 600 points, drawn from the bottom.
  EXPECT_EQ(rectOf(snapshot->frame()), rectOf({{0, 0}, {600, 600}}));
  EXPECT_EQ(snapshot->contentMode(), plat::ContentMode::BottomLeft);
  EXPECT_EQ(snapshot->backgroundColor(), plat::Color::rgb255(10, 20, 30));
  EXPECT_EQ(snapshot->image().pixelWidth(), 600) << "scale 1 for a portrait target";

  const auto web = controller->webView();
  web->setFrame({{0, 0}, {300, 600}});
  web->scrollView()->setContentSize({300, 1300});
  web->scrollView()->setContentInset({});
  controller->willAnimateRotationToInterfaceOrientation(Orientation::Portrait, 0.3);
  // Worked out from the controller's own view, whose width setGeometry does not touch.
  const double centred = std::floor(controller->view()->bounds().width() / 2) - 300;
  EXPECT_EQ(rectOf(snapshot->frame()), rectOf({{centred, 0}, {300, 600}}));

  // Without a zoom animation to wait for, the page comes back at once, shifted by the inset it lost.
  controller->didRotateFromInterfaceOrientation(Orientation::LandscapeLeft);
  EXPECT_FALSE(web->isHidden());
  EXPECT_EQ(controller->webViewRotationSnapshot(), nullptr);
  // The top inset went from 64 to 0 during the turn, so 100 + 64 = 164 keeps the same lines in
  // place.
  EXPECT_EQ(web->scrollView()->contentOffset().y, 164);
}

TEST_F(PlainWebViewRotationTest, AFormSheetOnATabletDoesNotTurnThePage) {
  auto facts = plat::Device::current();
  facts.idiom = plat::DeviceFacts::Idiom::Pad;
  plat::Device::set(facts);
  auto controller = show("<p>sheet</p>");
  controller->setModalPresentationStyle(plat::ModalPresentationStyle::FormSheet);
  setGeometry(*controller, {300, 600}, {300, 2000}, 400);
  // The whole sequence is still run, because the two later steps must also cope with a turn for
  // which no snapshot was taken.
  controller->willRotateToInterfaceOrientation(Orientation::LandscapeLeft, 0.3);
  controller->willAnimateRotationToInterfaceOrientation(Orientation::LandscapeLeft, 0.3);
  controller->didRotateFromInterfaceOrientation(Orientation::Portrait);
  EXPECT_EQ(controller->webViewRotationSnapshot(), nullptr);
  EXPECT_FALSE(controller->webView()->isHidden());
  EXPECT_EQ(controller->webView()->scrollView()->contentOffset().y, 400);
}

}  // namespace
