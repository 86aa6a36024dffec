/*
 * Tests the plug-in page controller from the page's side, through the global QYVPluginWebJSExport,
 * and from the native side, through calls that are queued for the page or the container. Simple
 * questions are answered within eval(), but user info, closing and native calls arrive later, so
 * those tests wait or call turn() before they look. Load errors and navigation requests are made
 * by hand and passed to the controller's methods, so no real network failure is needed.
 */
#include <gtest/gtest.h>

#include "net/dns/ZXUDNSOptimizer.h"
#include "platform/net/URLError.h"
#include "platform/ui/NavigationController.h"
#include "web/plugin/PluginFixture.h"

namespace {

using plugintest::PluginTest;

class PluginWebControllerTest : public PluginTest {
 protected:
  // The navigation controller that open() returns is not kept; a test that needs the stack builds
  // its own.
  std::shared_ptr<QYVPluginWebController> show(const std::string& html) {
    auto controller = QYVPluginWebController::create();
    controller->setStartPage(page("index.html", html));
    open(controller);
    return controller;
  }
};

TEST_F(PluginWebControllerTest, PageGlobalAnswersForTheSignedOutAndTheSignedInUser) {
  const auto controller = show("<title>Start</title>");
  EXPECT_EQ(eval(controller, "QYVPluginWebJSExport.getUserUid()"), "0");
  // String() turns the boolean into text, the form in which eval() is compared.
  EXPECT_EQ(eval(controller, "String(QYVPluginWebJSExport.isGuest())"), "true");
  // The page is not loaded again, so the new answers show that the user is looked up at each call
  // and not fixed at load time.
  signIn();
  EXPECT_EQ(eval(controller, "QYVPluginWebJSExport.getUserUid()"), "42");
  EXPECT_EQ(eval(controller, "String(QYVPluginWebJSExport.isGuest())"), "false");
  plat::Reachability::shared()->startMonitoring();
  // The status is set by hand after monitoring starts, so the answers do not depend on the network
  // of the machine.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  EXPECT_EQ(eval(controller, "String(QYVPluginWebJSExport.getNetworkAvaible())"), "false");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  EXPECT_EQ(eval(controller, "String(QYVPluginWebJSExport.getNetworkAvaible())"), "true");
}

TEST_F(PluginWebControllerTest, UserInfoFailsWithItsTextWhenSignedOutAndCarriesExactlyTheKeysWhenSignedIn) {
  // The keys are sorted before they are recorded, so the check covers which keys exist but not
  // their order.
  const auto controller = show(
      "<script>var got = []; function ok(u) { got.push(JSON.stringify(Object.keys(u).sort()) + ' ' + "
      "u.user_id + ' ' +"
      " u.user_name + ' ' + u.nick_name + ' ' + u.org_id + ' ' + JSON.stringify(u.roles) + ' ' +"
      " JSON.stringify(u.org_exinfo)); }"
      " function bad(t) { got.push('failed ' + t); }</script>");
  eval(controller, "QYVPluginWebJSExport.getUserInfo('ok', 'bad')");
  // Success and failure both add one entry to `got`, so its length tells when the answer has come:
  // 1 after the first request, 2 after the second.
  waitFor([&] { return eval(controller, "got.length") == "1"; });
  EXPECT_EQ(eval(controller, "got[0]"), "failed 获取用户信息失败");
  signIn();
  eval(controller, "QYVPluginWebJSExport.getUserInfo('ok', 'bad')");
  waitFor([&] { return eval(controller, "got.length") == "2"; });
  // signIn() sets only the id and the two names. The other keys must still be there with empty
  // values: 0 for org_id, [] for roles and {} for org_exinfo.
  EXPECT_EQ(
      eval(controller, "got[1]"),
      R"(["nick_name","node_id","node_name","org_exinfo","org_id","org_name","roles","user_id","user_name"])"
      " 42 alice Al 0 [] {}");
}

TEST_F(PluginWebControllerTest, SizesRoundUpToTheServicesSizes) {
  // A size goes up to the next one on offer: 81 and 100 give 120, 161 gives 240, and 80 and 960
  // stay as they are. Zero, negative sizes and anything above 960 give 0.
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
      {-5, 0},    {0, 0},     {1, 80},    {80, 80}, {81, 120}, {100, 120},
      {161, 240}, {500, 640}, {960, 960}, {961, 0}, {1000, 0}};
  for (const auto& [size, rounded] : cases)
    EXPECT_EQ(QYVPluginWebJSExportService::roundedSize(size), rounded) << size;
}

TEST_F(PluginWebControllerTest, PhotoAddressListsSkipEntriesWithoutIdAndKeepTheOrder) {
  const auto controller = show("<title>x</title>");
  // Text that is not JSON answers empty text, while a valid empty list answers "[]", so the page
  // can tell the two apart.
  EXPECT_EQ(eval(controller, "QYVPluginWebJSExport.getPhotoURLStringArray('not json')"), "");
  EXPECT_EQ(eval(controller, "QYVPluginWebJSExport.getPhotoURLStringArray('[]')"), "[]");
  // Of the four entries the second has no id and the third an empty one, so "b" and "a" remain in
  // that order. The last has an id but no size and is still kept.
  const std::string answer = eval(
      controller,
      R"(QYVPluginWebJSExport.getPhotoURLStringArray('[{"dentryId":"b","size":100},{"size":80},{"dentryId":""},{"dentryId":"a"}]'))");
  const plat::Value list = plat::Value::fromJSON(answer);
  ASSERT_EQ(list.size(), 2u) << answer;
  EXPECT_EQ(list[0]["dentryId"].stringValue(), "b");
  EXPECT_EQ(list[1]["dentryId"].stringValue(), "a");
  EXPECT_EQ(list[0]["url"].stringValue(), QYVPluginWebJSExportService().getPhotoURLString("b", 100));
  // Guards the comparison before it, which would also hold if both addresses were empty.
  EXPECT_NE(list[0]["url"].stringValue(), "");
  // 100 is rounded up to 120, so asking for either size gives the same address.
  EXPECT_EQ(eval(controller, "QYVPluginWebJSExport.getPhotoURLString('b', 100)"),
            QYVPluginWebJSExportService().getPhotoURLString("b", 120));
}

TEST_F(PluginWebControllerTest, ExportReachesOnlyTrustedDocuments) {
  const auto controller = show("<title>x</title>");
  EXPECT_EQ(eval(controller, "typeof QYVPluginWebJSExport"), "object");
  // The host alone is not enough: "trusted.example" is refused over plain http and accepted over
  // https. Access is decided anew for each document, as the last case gets the object back after
  // two refusals.
  for (const auto& [url, trusted] :
       std::vector<std::pair<std::string, bool>>{{"https://evil.example/a", false},
                                                 {"http://trusted.example/a", false},
                                                 {"https://trusted.example/a", true}}) {
    controller->webView()->loadHTMLString("<title>other</title>", url);
    waitFor([&] { return !controller->webView()->isLoading(); });
    EXPECT_EQ(eval(controller, "typeof QYVPluginWebJSExport"), trusted ? "object" : "undefined") << url;
  }
}

TEST_F(PluginWebControllerTest, NativeCallsReachPageFunctionsOnTheNextTurnInOrder) {
  const auto controller =
      show("<script>var got = []; function f(x) { got.push(JSON.stringify(x)); }</script>");
  // The three calls cover text, a dictionary and a null value, which reaches the function as empty
  // text. The fourth has no function name and is dropped, so three entries are expected.
  controller->JSExportOnMainThreadWithFuncName("f", plat::Value("one"));
  controller->JSExportOnMainThreadWithFuncName("f", plat::Value::dictionary({{"n", 2}}));
  controller->JSExportOnMainThreadWithFuncName("f", plat::Value());
  controller->JSExportOnMainThreadWithFuncName("", plat::Value("ignored"));
  EXPECT_EQ(eval(controller, "got.length"), "0");  // not before the main queue's turn
  turn();
  EXPECT_EQ(eval(controller, "got.join('|')"), R"("one"|{"n":2}|"")");

  // A function that the page does not define leaves the page untouched and its name in the log.
  controller->JSExportOnMainThreadWithFuncName("missing", plat::Value("x"));
  turn();
  EXPECT_EQ(eval(controller, "got.length"), "3");
  EXPECT_NE(logs.all().find("missing"), std::string::npos);
}

TEST_F(PluginWebControllerTest, CallsForAReleasedControllerAreDropped) {
  auto controller = QYVPluginWebController::create();
  controller->setStartPage(page("index.html", "<title>x</title>"));
  std::weak_ptr<QYVPluginWebController> weak = controller;
  controller->JSExportOnMainThreadWithFuncName("f", plat::Value("x"));
  controller->WendelTriggerEventOnMainThreadWithName("event_x", plat::Value());
  // Gives up the test's reference while both calls are still queued. When the queue runs they must
  // find the controller gone and do nothing, which the empty event list confirms.
  controller.reset();
  turn();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(pages->events.empty());
}

TEST_F(PluginWebControllerTest, ContainerEventsCarryTheControllerAndAnEmptyDictionaryForNoParameter) {
  const auto controller = show("<title>x</title>");
  // An event without a name is dropped, so only "event_x" is expected after the turn. Its null
  // parameter arrives as "{}".
  controller->WendelTriggerEventOnMainThreadWithName("", plat::Value());
  controller->WendelTriggerEventOnMainThreadWithName("event_x", plat::Value());
  EXPECT_TRUE(pages->events.empty());
  turn();
  EXPECT_EQ(pages->events, std::vector<std::string>{"event_x {} from a page"});
}

TEST_F(PluginWebControllerTest, TitleAndCloseFollowThePage) {
  auto controller = QYVPluginWebController::create();
  controller->setStartPage(page("index.html", "<title>Document</title>"));
  EXPECT_EQ(controller->currentWebpageTitle(), "");
  // A title set by the caller wins over the document's own, so "Fixed" must survive the load of a
  // page titled "Document".
  controller->setWebPageTitle("Fixed");
  // The page is pushed on top of another controller because closing needs one to go back to.
  auto root = std::make_shared<plat::ViewController>();
  auto navigation = ui.showInNavigation(root);
  navigation->pushViewController(controller, false);
  ui.runAnimations();
  waitLoaded(controller);
  EXPECT_EQ(controller->currentWebpageTitle(), "Fixed");
  EXPECT_EQ(controller->navigationItem().title(), "Fixed");
  eval(controller, "QYVPluginWebJSExport.closeWebView()");
  // The close request comes through the queue and only then starts the pop, so the queue has to
  // run before the animations.
  turn();
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(PluginWebControllerTest, FailedLoadsShowTheHintUnlessCancelledAndSkipTheDecoratorsForPolicyChanges) {
  const auto controller = show("<title>x</title>");
  const auto overlay = controller->refreshOverlayView();
  auto& web = *controller->webView();
  // The order of the three errors matters: nothing hides the hint between them, so the two that
  // must leave it hidden come before the one that shows it.
  controller->didFailLoadWithError(web, plat::Error(plat::kNSURLErrorDomain, plat::kURLErrorCancelled));
  EXPECT_TRUE(overlay->isHidden());
  controller->didFailLoadWithError(web, plat::Error(kWebKitErrorDomain, 102));
  EXPECT_TRUE(overlay->isHidden());
  controller->didFailLoadWithError(web, plat::Error(plat::kNSURLErrorDomain, -1009));
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_NE(logs.all().find("occur error"), std::string::npos);
}

TEST_F(PluginWebControllerTest, LanguageNameIsTheFolderOfTheStringsFile) {
  auto controller = QYVPluginWebController::create();
  EXPECT_EQ(controller->getLanguageName(), "");
  std::filesystem::create_directories(folder() + "/zh-Hans.lproj");
  std::ofstream(folder() + "/zh-Hans.lproj/Localizable.strings") << "\"a\" = \"b\";";
  // The question above was asked when there was no strings file, and that result may be cached, so
  // the cache is cleared before asking again.
  plat::LocalizedStrings::clearCache();
  EXPECT_EQ(controller->getLanguageName(), "zh-Hans");
}

TEST_F(PluginWebControllerTest, FragmentJumpsAndOtherSchemesDoNotBeginANewPage) {
  const auto controller = show("<title>x</title>");
  auto& web = *controller->webView();
  web.loadHTMLString("<title>y</title>", "https://trusted.example/p");
  waitFor([&] { return !web.isLoading(); });
  plat::URLRequest fragment("https://trusted.example/p#part");
  fragment.mainDocumentURL = fragment.url;
  // True means that the request begins a new page. The loaded address with "#part" added stays in
  // the same document and gives false; another path on the same host gives true.
  EXPECT_FALSE(
      controller->isFragementJumpWithRequest(web, fragment, plat::WebViewNavigationType::LinkClicked));
  plat::URLRequest other("https://trusted.example/q");
  other.mainDocumentURL = other.url;
  EXPECT_TRUE(controller->isFragementJumpWithRequest(web, other, plat::WebViewNavigationType::LinkClicked));
  // The same request that was just accepted as a link is refused as a back or forward step, so the
  // navigation type counts as well as the address.
  EXPECT_FALSE(controller->isFragementJumpWithRequest(web, other, plat::WebViewNavigationType::BackForward));
  plat::URLRequest file("file:///tmp/x.html");
  file.mainDocumentURL = file.url;
  EXPECT_FALSE(controller->isFragementJumpWithRequest(web, file, plat::WebViewNavigationType::LinkClicked));
}

}  // namespace

namespace {

using plugintest::PluginTest;

// Has no show() helper, so its tests write and open their pages themselves.
class PluginWebControllerPageTest : public PluginTest {};

TEST_F(PluginWebControllerPageTest, PagesMayAddOnlyServiceHostsToTheDNSList) {
  // The service hosts decide what a page may add, so they are set before the page asks.
  UCDelegateObject::singleton()->setServiceHosts({"svc.example"});
  auto controller = QYVPluginWebController::create();
  controller->setStartPage(page("index.html", "<title>x</title>"));
  open(controller);
  eval(controller, "QYVPluginWebJSExport.addDNSOptimizeURL('evil.example')");
  eval(controller, "QYVPluginWebJSExport.addDNSOptimizeURL('svc.example')");
  turn();
  EXPECT_FALSE(ZXUDNSOptimizer::isInWhiteList("evil.example"));
  EXPECT_TRUE(ZXUDNSOptimizer::isInWhiteList("svc.example"));
  // The list is reached through static functions and is not reset by the fixture, so the test
  // takes its entry out again.
  ZXUDNSOptimizer::removeDNSOptimizeURL("svc.example");
}

TEST_F(PluginWebControllerPageTest, TappingTheHintReloadsThePage) {
  auto controller = QYVPluginWebController::create();
  controller->setStartPage(
      page("index.html", "<script>var loads = (window.name || 0);</script><title>x</title>"));
  open(controller);
  controller->didFailLoadWithError(*controller->webView(), plat::Error(plat::kNSURLErrorDomain, -1009));
  ui.settle();
  ASSERT_FALSE(controller->refreshOverlayView()->isHidden());
  // A variable set in the running document is lost when a new one replaces it, which tells a real
  // reload from a hint that was merely hidden.
  eval(controller, "var marker = 1;");
  ASSERT_TRUE(ui.tap(controller->refreshOverlayView())) << ui.lastFailure();
  waitLoaded(controller);
  EXPECT_EQ(eval(controller, "typeof marker"), "undefined");  // a new document
  EXPECT_TRUE(controller->refreshOverlayView()->isHidden());
}

}  // namespace
