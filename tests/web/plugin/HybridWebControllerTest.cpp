/*
 * Drives a hybrid page and its native controller from both ends: a script in the page sends
 * commands, and the tests read the outcome from native objects and from the page's `got` array.
 * showHybrid() opens the page and fills `navigation`, which top() reads, so it has to come first.
 * A command passes through queued work and may then animate, so send() finishes both before it
 * returns. `got` belongs to one document: it grows over the commands of a test and starts empty in
 * a child page. Some tests skip the page and call the dispatcher, the decorators or the navigation
 * check directly.
 */
#include <gtest/gtest.h>

#include <future>

#include "platform/app/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "support/Gate.h"
#include "uikit/QYVPullToRefresh.h"
#include "web/plugin/PluginFixture.h"

namespace {

using plugintest::PluginTest;

// A hybrid page: its functions record their calls in `got`; send(args) sends the hybrid command.
constexpr const char* kHybridPage =
    "<title>Hybrid</title><script>var got = [];"
    "function send(args) { PluginRuntime.exec(null, null, 'QYVCommonServicePlugin', 'commonServicePlugin', "
    "args); }"
    "function onLoad(x) { got.push('onLoad ' + x); } function back(x) { got.push('back ' + x); }"
    "window.onWebviewWillUpdate = function () { got.push('update'); };"
    "window.startPullDownToRefresh = function () { got.push('start'); };"
    "window.onPullDownToRefresh = function () { got.push('pulled'); };"
    "window.onPullUpToRefresh = function () { got.push('more'); };</script>";

class HybridWebControllerTest : public PluginTest {
 protected:
  // The base constructor has already created the start-page folder, so the file can be written
  // here. Jumps to "index.html" load this same file, which gives a child page the same recording
  // functions.
  HybridWebControllerTest() { page("index.html", kHybridPage); }
  std::shared_ptr<QYVHybridWebController> showHybrid() {
    auto controller = QYVHybridWebController::create();
    controller->setStartPage("index.html");
    navigation = open(controller);
    return controller;
  }
  // `args` is pasted into the script without quotes, so it must be a JavaScript expression: a list
  // in brackets arrives as an array, and text needs quotes of its own. turn() comes before
  // runAnimations() because an animation can only be finished once the queued command has started
  // it.
  void send(const std::shared_ptr<QYVHybridWebController>& controller, const std::string& args) {
    eval(controller, "send(" + args + ")");
    turn();
    ui.runAnimations();
  }
  // Null when the top controller is of another type, such as the plain view controllers some tests
  // push.
  std::shared_ptr<QYVHybridWebController> top() const {
    return std::dynamic_pointer_cast<QYVHybridWebController>(navigation->topViewController());
  }
  std::shared_ptr<plat::NavigationController> navigation;
};

// All steps share one controller and one page, so the expected values add up: the toast count
// stays at 1 from the first command on, and `got` holds the entries of the earlier steps too.
TEST_F(HybridWebControllerTest, CommandsDispatchToTheirActions) {
  const auto controller = showHybrid();
  send(controller, R"(["action_toast", {"msg": "saved"}])");
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 1u);
  // A number under "msg" and a bare text in place of the dictionary are both ignored, which leaves
  // the queue at the one toast from before.
  send(controller, R"(["action_toast", {"msg": 5}])");
  send(controller, R"(["action_toast", "saved"])");
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 1u);

  EXPECT_FALSE(controller->isAllowURLJump());
  send(controller, R"(["action_allowURLJump"])");
  EXPECT_TRUE(controller->isAllowURLJump());

  send(controller, R"(["action_setRefreshTime", "12:00"])");  // no pull-to-refresh view yet
  EXPECT_EQ(controller->mPullToRefreshView(), nullptr);
  send(controller, R"(["action_addRefresh"])");
  ASSERT_NE(controller->mPullToRefreshView(), nullptr);
  const auto pullView = controller->mPullToRefreshView();
  EXPECT_EQ(pullView->pulldownLable()->text(), "下拉刷新");
  EXPECT_EQ(pullView->pullReleaseStr(), "释放立即刷新");
  const auto control = PullToRefresh::refreshControl(*controller->webView()->scrollView());
  ASSERT_NE(control, nullptr);
  // The label follows each call and does not latch: (50, 1) gives the release text, and (20, 0.4)
  // brings the pull text back.
  pullView->QYV_refreshControl(*control, 50, 1);
  EXPECT_EQ(pullView->pulldownLable()->text(), "释放立即刷新");
  pullView->QYV_refreshControl(*control, 20, 0.4);
  EXPECT_EQ(pullView->pulldownLable()->text(), "下拉刷新");
  EXPECT_TRUE(controller->webView()->scrollView()->bounces());
  send(controller, R"(["action_setRefreshTime", "12:00"])");
  EXPECT_EQ(controller->mPullToRefreshView()->timeLable()->text(), "12:00");
  // A time that is not text is ignored, so the label keeps the value of the command before.
  send(controller, R"(["action_setRefreshTime", 12])");
  EXPECT_EQ(controller->mPullToRefreshView()->timeLable()->text(), "12:00");
  send(controller, R"(["action_donePulldown"])");
  EXPECT_EQ(eval(controller, "got.join('|')"), "start|start");
  const auto scroll = controller->webView()->scrollView();
  // Both refreshes are begun from code, without a gesture. turn() then lets the callbacks reach
  // the page, in the order in which they were begun: "pulled" before "more".
  QYV_beginRefreshing(*scroll);
  QYV_beginLoadMore(*scroll);
  turn();
  send(controller, R"(["action_donePullup"])");
  EXPECT_EQ(eval(controller, "got.join('|')"), "start|start|pulled|more");

  // The indicator is added by hand, since the check for an empty list below would pass without the
  // command if there were nothing to remove.
  plat::ProgressHUD::showHUDAddedTo(controller->view(), false);
  send(controller, R"(["action_finishLoad"])");
  ui.runAnimations();
  EXPECT_TRUE(plat::ProgressHUD::allHUDsForView(controller->view()).empty());

  send(controller, R"(["action_datetime", "2020-01-01 08:00:00"])");
  ASSERT_NE(controller->mDatePickerDecorator(), nullptr);
  EXPECT_EQ(controller->mDatePickerDecorator()->dateStr(), "2020-01-01 08:00:00");
  EXPECT_EQ(controller->mDatePickerDecorator()->mBgView()->superview(), controller->view());

  // Unknown actions and malformed argument lists do nothing.
  for (const char* args : {R"(["action_nothing", 1])", "[]", "'action_toast'", "[1, 2]"})
    send(controller, args);
  // The four inputs are an unknown action, an empty list, a text in place of the list, and a list
  // whose key is a number. The count is still that of the first toast, and no page was pushed.
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 1u);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// Calls the dispatcher natively, without the page or its queue, so finishing the animations is
// enough before the checks.
TEST_F(HybridWebControllerTest, DispatcherReadsTheKeyAndAnAbsentParameterAsNull) {
  const auto controller = showHybrid();
  controller->commonServicePluginDispatcher(plat::Value::array({"action_skipTo"}));
  ui.runAnimations();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);  // a jump without address still opens a page
  EXPECT_EQ(top()->startPage(), "");
  // The key is read only from a list. A bare text with a valid action name is ignored, so both
  // controllers stay on the stack.
  controller->commonServicePluginDispatcher(plat::Value("action_closeCurrView"));
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(HybridWebControllerTest, ChildPagesCallTheirFunctionOnceAndTheParentItsFinishFunctionOnReturn) {
  const auto parent = showHybrid();
  // One jump carries two calls: onLoad('p1') is for the child once it has loaded, while "back"
  // with "f1" is kept on the parent for the return.
  send(parent, R"(["action_skipTo", {"url": "index.html", "jsFunc": "onLoad", "jsFuncParam": "p1",
                    "jsFinishFunc": "back", "jsFinishFuncParam": "f1", "addRefresh": 1}])");
  const auto child = top();
  ASSERT_NE(child, parent);
  EXPECT_EQ(child->parentHWebVC(), parent);
  EXPECT_TRUE(child->isAddRefresh());
  EXPECT_TRUE(child->hidesBottomBarWhenPushed());
  // The jump has only pushed the child; its page loads on its own time, and the call of onLoad
  // follows through the queue. Reading `got` earlier could find no function or no entry.
  waitLoaded(child);
  turn();
  // The refresh controls came before the page, so only the jump's function reached it.
  EXPECT_EQ(eval(child, "got.join('|')"), "onLoad p1");
  EXPECT_EQ(parent->jsFinishFunc(), std::optional<std::string>("back"));

  // Closing the child hands its jsFunc to the parent, replacing the one the jump left.
  send(child, R"(["action_closeCurrView", {"jsFunc": "back", "jsFuncParam": "closed"}])");
  EXPECT_EQ(top(), parent);
  // The entry reads "back closed" and not "back f1", so the values sent with the close command
  // won. The update function runs after it, as part of the same return.
  EXPECT_EQ(eval(parent, "got.join('|')"), "back closed|update");
  // Once only.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  // This return adds a second "update" but no second "back closed": the finish function is used up
  // by the first return, while the update function runs each time.
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_EQ(eval(parent, "got.join('|')"), "back closed|update|update");
}

TEST_F(HybridWebControllerTest, ReturningCallsTheUpdateFunctionOnlyAfterTheFirstLoad) {
  // The page is held back by the server until the test lets it go.
  const support::Gate released;
  // The handler holds a copy of the gate and the test opens the original, so the copies must share
  // one state. The response cannot be sent before open().
  server.get("/slow", [released](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    released.wait();
    response.contentType = "text/html";
    response.body = kHybridPage;
  });
  auto controller = QYVHybridWebController::create();
  controller->setStartPage(server.baseUrl() + "/slow");
  // open() would not do here: it waits for the page to load, and the page cannot load before the
  // gate opens.
  navigation = ui.showInNavigation(controller);
  ui.runAnimations();
  // Makes the controller appear again while its first load is still pending, the case in which no
  // update call may be made.
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_FALSE(controller->webViewDidStarted());
  released.open();
  waitFor([&] { return controller->webViewDidStarted(); });
  // The early return is not saved up and delivered after the load; only the later one counts,
  // which gives a single "update".
  EXPECT_EQ(eval(controller, "got.join('|')"), "");
  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_EQ(eval(controller, "got.join('|')"), "update");
}

TEST_F(HybridWebControllerTest, MenuWithOneEntryOpensItsPageAtOnce) {
  const auto controller = showHybrid();
  send(controller,
       R"(["action_menu", [{"menu": "Only", "params": "vorg_view", "url": "index.html"}, {"params": "x"}]])");
  // The second entry has no "menu" title and is dropped. One entry is left, so the button opens
  // its page without a sheet. The entry's "vorg_view" has no effect beside a "url": nothing is
  // asked of the container.
  const auto items = controller->navigationItem().rightBarButtonItems();
  ASSERT_EQ(items.size(), 1u);
  ASSERT_TRUE(ui.tap(items[0])) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_TRUE(window->shownAlerts().empty());
  EXPECT_TRUE(pages->opened.empty());
}

TEST_F(HybridWebControllerTest, MenuSheetListsEntriesWithTheCancelEntryLast) {
  const auto controller = showHybrid();
  // The cancel entry is second in the list but has to come last in the sheet, while the others
  // keep their order: A, B, Org, then Close at index 3.
  send(controller, R"(["action_menu", [{"menu": "A", "url": "a.html"}, {"menu": "Close", "params": "cancel"},
                                       {"menu": "B", "url": "b.html", "params": "pb"}, {"menu": "Org", "params": "vorg_view"}]])");
  ASSERT_TRUE(ui.tap(controller->navigationItem().rightBarButtonItems().at(0)));
  const auto info = ui.currentAlert();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->buttons, (std::vector<std::string>{"A", "B", "Org", "Close"}));
  const auto sheet = controller->mMenuDecorator()->mActionSheet();
  EXPECT_EQ(sheet->cancelButtonIndex(), 3);
  // B is third in the list sent but second in the sheet, because Close was moved. Opening "b.html"
  // shows that a button is matched to its own entry and not to the list position.
  ASSERT_TRUE(ui.pressAlertButton("B"));
  ui.runAnimations();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(top()->startPage(), "b.html");

  navigation->popViewController(false);
  ui.runAnimations();
  ASSERT_TRUE(ui.tap(controller->navigationItem().rightBarButtonItems().at(0)));
  // "vorg_view" without a "url" goes to the container as a component page, so the navigation stack
  // does not grow.
  ASSERT_TRUE(ui.pressAlertButton("Org"));
  EXPECT_EQ(pages->opened, std::vector<std::string>{"cmp://zad.av.uvariz.ed/virtual_org_select from a page"});
  ASSERT_TRUE(ui.tap(controller->navigationItem().rightBarButtonItems().at(0)));
  ASSERT_TRUE(ui.pressAlertButton("Close"));
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(HybridWebControllerTest, MenuWithoutTitlesShowsNoButton) {
  const auto controller = showHybrid();
  // An absent title and an empty one both drop the entry. With no entries left there is no button
  // either.
  send(controller, R"(["action_menu", [{"params": "x"}, {"menu": ""}]])");
  EXPECT_TRUE(controller->navigationItem().rightBarButtonItems().empty());
}

TEST_F(HybridWebControllerTest, GeneratedCallsEscapeTheirParameter) {
  using D = QYVBaseDecorator;
  EXPECT_EQ(D::createJsFunc("onLoad", ""), "onLoad();");
  EXPECT_EQ(D::createJsFunc("onLoad", "x"), "onLoad('x');");
  EXPECT_EQ(D::createJsFunc("app.onLoad", "x"), "app.onLoad('x');");
  // Empty and absent differ: an empty parameter gives a call without arguments, while an absent
  // parameter or name gives no script at all.
  EXPECT_EQ(D::createJsFunc("onLoad", std::nullopt), std::nullopt);
  EXPECT_EQ(D::createJsFunc(std::nullopt, "x"), std::nullopt);
  // A name must be identifiers joined by single dots, because it goes into the script as code:
  // "f();alert" would run a second call, "1f" starts with a digit, and "a..b" and "a." have an
  // empty part.
  for (const char* name : {"", "a b", "f();alert", "1f", "a..b", "a."})
    EXPECT_EQ(D::createJsFunc(name, "x"), std::nullopt) << name;
  // Whatever the parameter holds, the page sees one call with that text.
  const auto controller = showHybrid();
  // These texts could end a quoted string or a script block early: a quote, a backslash before a
  // quote, a line break, the line separator U+2028 and a closing tag. The separator's literal is
  // split because a hex escape takes in every hex digit that follows, so the "a" of "arator" would
  // become part of it.
  for (const std::string& param :
       {std::string("it's"), std::string("a\\'); got.push('x"), std::string("line\nbreak"),
        std::string("sep\xE2\x80\xA8") + "arator", std::string("</script>")}) {
    const auto script = D::createJsFunc("onLoad", param);
    ASSERT_TRUE(script);
    eval(controller, "got = [];");
    eval(controller, *script);
    // Comparing the whole list checks the text and the number of calls: if "a\'); got.push('x"
    // broke out of its quotes, the list would hold another entry. JSON carries quotes and line
    // breaks back unchanged.
    EXPECT_EQ(plat::Value::fromJSON(eval(controller, "JSON.stringify(got)")),
              plat::Value::array({"onLoad " + param}))
        << *script;
  }
}

TEST_F(HybridWebControllerTest, AllowedJumpsFromBundledPagesGoToTheContainerOrTheSystem) {
  const auto controller = showHybrid();
  // Asks the controller as the web view would before a load; false means that the web view must
  // not load the address itself. Equal `url` and `mainDocumentURL` make it a request for the page
  // and not for a part of it.
  const auto link = [&](const std::string& url) {
    plat::URLRequest request(url);
    request.mainDocumentURL = url;
    return controller->shouldStartLoadWithRequest(*controller->webView(), request,
                                                  plat::WebViewNavigationType::LinkClicked);
  };
  EXPECT_TRUE(link("https://trusted.example/a"));  // loads in place until the page allows jumps
  eval(controller, "QYVPluginWebJSExport.allowURLJump()");
  turn();
  ASSERT_TRUE(controller->isAllowURLJump());
  EXPECT_FALSE(link("https://trusted.example/a"));
  EXPECT_FALSE(link("HTTP://other.example/b"));
  // Web addresses reach the container with the scheme in lower case, so "HTTP:" arrives as
  // "http:". Addresses handed to the system below keep their spelling, as "MAILTO:" shows.
  EXPECT_EQ(webPages->opened, (std::vector<std::string>{"https://trusted.example/a from a page",
                                                        "http://other.example/b from a page"}));
  EXPECT_FALSE(link("MAILTO:someone@example.com"));
  EXPECT_FALSE(link("ftp://files.example/x"));
  EXPECT_EQ(plat::Application::shared().openedURLs(),
            (std::vector<std::string>{"MAILTO:someone@example.com", "ftp://files.example/x"}));
  EXPECT_FALSE(link("cmp://t.x/ok"));
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), pages->page);
  EXPECT_TRUE(pages->page->hidesBottomBarWhenPushed());
  navigation->popViewController(false);
  ui.runAnimations();
  EXPECT_TRUE(link("cmp://t.x/none"));  // no such page: the web view decides

  // A page from elsewhere cannot hand addresses on, even with jumps allowed.
  controller->setIsAllowURLJump(false);
  // Jumps are off while this document loads and on again before the link is tried. What keeps the
  // link in the web view is therefore the origin of the document, not the flag.
  controller->webView()->loadHTMLString("<title>x</title>", "https://trusted.example/outside");
  waitFor([&] { return !controller->webView()->isLoading(); });
  controller->setIsAllowURLJump(true);
  EXPECT_TRUE(link("https://trusted.example/c"));
  EXPECT_EQ(webPages->opened.size(), 2u);
}

TEST_F(HybridWebControllerTest, DatePickerSendsOneValuePerChangeAndSlidesAway) {
  const auto controller = showHybrid();
  std::vector<std::int64_t> picked;
  controller->createDatePickerDecorator();
  const auto decorator = controller->mDatePickerDecorator();
  decorator->showWithDate("2020-01-01", [&](std::int64_t seconds) { picked.push_back(seconds); });
  ui.runAnimations();
  ASSERT_NE(decorator->mDatePicker(), nullptr);
  EXPECT_EQ(decorator->mBgView()->frame().origin.y, 0);
  // The callback gets whole seconds: the half second of 1'600'000'000.5 is dropped. Each pick
  // gives one value, in order.
  decorator->mDatePicker()->pickDate(plat::Date{1'600'000'000.5});
  decorator->mDatePicker()->pickDate(plat::Date{1'600'000'600});
  EXPECT_EQ(picked, (std::vector<std::int64_t>{1'600'000'000, 1'600'000'600}));
  // A tap on the background closes the picker. The decorator lets go of both views once the slide
  // has finished, so the animations must run before the checks for null.
  ASSERT_TRUE(ui.tap(decorator->mBgView()));
  ui.runAnimations();
  EXPECT_EQ(decorator->mDatePicker(), nullptr);
  EXPECT_EQ(decorator->mBgView(), nullptr);
}

}  // namespace
