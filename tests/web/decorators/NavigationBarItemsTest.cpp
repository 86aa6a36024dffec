/*
 * Checks the navigation bars of the three families: which items appear, when back moves through
 * the page history or closes the page, and what the share entry offers and hands on. The tests
 * configure a decorator, show its controller, load pages and tap the bar items, then read the bar,
 * the web view's address and the navigation stack. A controller is pushed over a first page where
 * closing must be visible, and two pages are browsed where going back must be. Loads finish on the
 * run loop and delayed work on a manual clock, so nothing waits for real time.
 */
#include <chrono>

#include "DecoratorFixture.h"
#include "platform/app/Application.h"
#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ShareSheet.h"
#include "uikit/QYVActivityUserInfo.h"
#include "web/decorators/KQPNavigationBarDecorator.h"
#include "web/decorators/KQPRegisteActionActivity.h"
#include "web/decorators/QYVNavigationBarDecorator.h"
#include "web/decorators/QYVPluginNavigationBarDecorator.h"

using namespace std::chrono_literals;

namespace {

using Items = std::vector<plat::BarButtonItemPtr>;

class NavigationBarItemsTest : public DecoratorTest {
 protected:
  // Two pages, so the web view can go back.
  template <class Controller>
  void browse(Controller& controller) {
    // Each show() finishes its load before the next begins, so the history ends on "two" with
    // "one" behind it.
    controller.show("<title>One</title>", "https://trusted.example/one");
    controller.show("<title>Two</title>", "https://trusted.example/two");
  }
  // The title repeats the id, and no handler, verifier or event is set, so what an entry does
  // depends on its id or on what a test adds.
  static KQPMenuItemPtr menuItem(const std::string& id) {
    auto item = std::make_shared<KQPMenuItem>();
    item->identity = id;
    item->title = id;
    return item;
  }
  // Reduces activities to their type names in order, so a comparison checks the sequence as well
  // as the content.
  static std::vector<std::string> types(const std::vector<plat::ActivityPtr>& activities) {
    std::vector<std::string> out;
    for (const auto& a : activities)
      out.push_back(a->activityType());
    return out;
  }
};

TEST_F(NavigationBarItemsTest, WebPageComponentBackModes) {
  // Each pass builds its own decorator and controller, so no history or bar item carries over
  // between modes. Mode 0 shows no back item, 1 closes and 2 goes back first.
  for (const long mode : {2L, 1L, 0L}) {
    SCOPED_TRACE(mode);
    auto bar = std::make_shared<KQPNavigationBarDecorator>();
    // Has to be set before push(), since showing the controller runs the chain's setup.
    bar->setBackButtonMode(mode);
    auto controller = push<FakePureController>(bar);
    browse(*controller);
    // A reference, so the checks after each tap see the bar as it is then.
    const auto& item = controller->navigationItem();
    if (mode == 0) {
      EXPECT_TRUE(item.leftBarButtonItems().empty());
      continue;
    }
    // Only the back item is there although history already exists; close joins it after the first
    // step back.
    ASSERT_EQ(item.leftBarButtonItems().size(), 1u);
    EXPECT_EQ(item.leftBarButtonItems()[0], bar->customBackBarItem());
    auto back = std::dynamic_pointer_cast<plat::Button>(bar->customBackBarItem()->customView());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->titleForState(plat::kStateNormal), "返回");
    ASSERT_TRUE(ui.tap(bar->customBackBarItem()));
    if (mode == 1) {  // back closes the page at once
      EXPECT_EQ(navigation->viewControllers().size(), 1u);
      continue;
    }
    // Mode 2 went back in the page history and now also offers close, in the item colour.
    EXPECT_EQ(controller->webView()->request().url, "https://trusted.example/one");
    EXPECT_TRUE(bar->firstGoBackAction());
    EXPECT_EQ(item.leftBarButtonItems(), (Items{bar->customBackBarItem(), bar->closeButtonItem()}));
    EXPECT_EQ(bar->closeButtonItem()->tintColor(), bar->navigationBarButtonItemColor());
    ASSERT_TRUE(ui.tap(bar->customBackBarItem()));  // no history left: closes
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
  }
}

TEST_F(NavigationBarItemsTest, TheActionButtonIsOffDuringLoadsAndCallsItsHandler) {
  auto bar = std::make_shared<KQPNavigationBarDecorator>();
  bar->setShowActionButton(true);
  auto controller = present<FakePureController>(bar);
  controller->show("<title>One</title>");
  const auto& right = controller->navigationItem().rightBarButtonItems();
  ASSERT_EQ(right, (Items{bar->moreButtonItem()}));
  EXPECT_TRUE(bar->moreButtonItem()->isEnabled());
  // Loads directly and not through show(), which would run the loop until idle and hide the state
  // between start and finish that the next line looks at.
  controller->webView()->loadHTMLString("<title>Two</title>", "https://trusted.example/two");
  EXPECT_FALSE(bar->moreButtonItem()->isEnabled());
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(bar->moreButtonItem()->isEnabled());

  std::vector<std::shared_ptr<KQPPureWebViewControllerBase>> handled;
  // A touch handler takes the place of the share sheet: it receives the controller, and nothing is
  // presented.
  bar->setActionButtonTouchHandler([&](const auto& c) { handled.push_back(c); });
  ASSERT_TRUE(ui.tap(bar->moreButtonItem()));
  EXPECT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0], controller);
  EXPECT_EQ(controller->presentedViewController(), nullptr);

  bar->setShowActionButton(false);
  // The items are rebuilt after the switch is turned off, and the rebuild takes the earlier action
  // item away.
  bar->setupNavigationBarItems();
  EXPECT_TRUE(controller->navigationItem().rightBarButtonItems().empty());
}

TEST_F(NavigationBarItemsTest, ShareOffersTheRegisteredMenuActions) {
  auto bar = std::make_shared<KQPNavigationBarDecorator>();
  bar->setShowActionButton(true);
  auto controller = present<FakePureController>(bar);
  std::vector<std::string> clicked;
  auto fav = menuItem("x.fav");
  // The suffix is added only when the handler is given this very controller, so the logged string
  // proves both arguments.
  fav->clickHandler = [&](const auto& c, const std::string& url) {
    clicked.push_back(url + (c == controller ? " from the page" : ""));
    return true;
  };
  controller->setMenuItems({{"oqx.copyUrl", menuItem("oqx.copyUrl")},
                            {"oqx.refresh", menuItem("oqx.refresh")},
                            {"x.fav", fav},
                            {"y.mail", menuItem("y.mail")}});
  const plat::Value page{std::string(kTrustedPage)};

  struct Case {
    std::vector<std::string> menuIds;
    std::vector<std::string> offered;
  };
  // An empty id list means no filter, so all four entries are offered. The second case asks for
  // y.mail before oqx.refresh yet gets them in the order of the registered entries: the ids select
  // and do not sort. An id with no registered entry offers nothing.
  for (const auto& c : std::vector<Case>{
           {{}, {"oqx.copyUrl", "oqx.refresh", "x.fav", "y.mail"}},
           {{"y.mail", "oqx.refresh"}, {"oqx.refresh", "y.mail"}},
           {{"oqx.setFont"}, {}},
       }) {
    bar->setMenuIds(c.menuIds);
    EXPECT_EQ(types(bar->applicationActivitiesForItem(page)), c.offered);
  }
  // A client's own default actions are used as they are.
  auto own = KQPRegisteActionActivity::activityWithMenuItem(menuItem("oqx.copyUrl"));
  // The client's map replaces the built-in defaults as a whole. It holds oqx.copyUrl but not
  // oqx.refresh, so the four entries shrink to three, while x.fav and y.mail are not touched by
  // it.
  bar->setDefaultMenuItems(std::map<std::string, plat::ActivityPtr>{{"oqx.copyUrl", own}});
  bar->setMenuIds({});
  const auto withOwn = bar->applicationActivitiesForItem(page);
  EXPECT_EQ(types(withOwn), (std::vector<std::string>{"oqx.copyUrl", "x.fav", "y.mail"}));
  // Compares pointers: the client's own object is offered, not a new one made from the menu item.
  EXPECT_EQ(withOwn[0], own);
  // Brings the built-in defaults back, which the four actions expected on the sheet below depend
  // on.
  bar->setDefaultMenuItems(std::nullopt);
  // An image is shared with no menu actions and nothing excluded.
  const plat::Value image(plat::Data{1, 2, 3});
  EXPECT_TRUE(bar->applicationActivitiesForItem(image).empty());
  EXPECT_TRUE(bar->excludedActivityTypesForItem(image).empty());

  // Tapping "more" shows the page's title and address; choosing an action runs its handler.
  controller->show("<title>Campus news</title>");
  ASSERT_TRUE(ui.tap(bar->moreButtonItem()));
  auto sheet = std::dynamic_pointer_cast<plat::ActivityViewController>(controller->presentedViewController());
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->activityItems(), (std::vector<plat::Value>{plat::Value("Campus news"), page}));
  EXPECT_EQ(sheet->subject(), "Campus news");
  // A page address excludes five activity types, where the image above excluded none.
  EXPECT_EQ(sheet->excludedActivityTypes().size(), 5u);
  EXPECT_EQ(types(sheet->availableActivities()),
            (std::vector<std::string>{"oqx.copyUrl", "oqx.refresh", "x.fav", "y.mail"}));
  // The sheet is drawn over the page: a button for each offered action, and the veil above its
  // panel closes it on a tap.
  const auto& views = sheet->view()->subviews();
  // The veil is views[0] and the panel views[1]; the count is asserted first because both are
  // indexed below.
  ASSERT_EQ(views.size(), 2u);
  std::size_t buttons = 0;
  for (const auto& v : views[1]->subviews())
    buttons += std::dynamic_pointer_cast<plat::Button>(v) ? 1 : 0;
  EXPECT_EQ(buttons, 5u);  // four actions and the cancel button
  ASSERT_TRUE(ui.tap(views[0]));
  // Closing is animated, so the animations are run and the interface settled before the check that
  // the sheet is gone.
  ui.runAnimations();
  ui.settle();
  EXPECT_FALSE(controller->presentedViewController());
  // The first sheet was dismissed, so a new one has to be presented and fetched again before an
  // action can be chosen.
  ASSERT_TRUE(ui.tap(bar->moreButtonItem()));
  sheet = std::dynamic_pointer_cast<plat::ActivityViewController>(controller->presentedViewController());
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(sheet->chooseActivity("x.fav"));
  EXPECT_EQ(clicked, (std::vector<std::string>{std::string(kTrustedPage) + " from the page"}));
}

TEST_F(NavigationBarItemsTest, PlainBackModesAndShareSheet) {
  // Makes the first entry of the share sheet appear. The setting is not tied to this test's
  // fixture, so reset() at the end takes it back for the tests that follow.
  plat::ComposeViewController::setAvailable(plat::ComposeViewController::kServiceTypeSinaWeibo, true);
  // The numbers mean something else than in the web page component: here 0 closes and 1 goes back
  // in the history. 7 has no item assigned and leaves the left side empty.
  for (const long mode : {0L, 1L, 7L}) {
    SCOPED_TRACE(mode);
    auto bar = std::make_shared<QYVNavigationBarDecorator>();
    bar->setBackButtonMode(mode);
    bar->setShowActionButton(true);
    auto controller = push<FakePlainController>(bar);
    browse(*controller);
    const auto& item = controller->navigationItem();
    if (mode == 7) {
      EXPECT_TRUE(item.leftBarButtonItems().empty());
      continue;
    }
    ASSERT_EQ(item.leftBarButtonItems().size(), 1u);
    EXPECT_EQ(item.leftBarButtonItems()[0]->image().name(), "navigationbar_backitem_image");
    if (mode == 0) {  // the back image closes
      ASSERT_TRUE(ui.tap(item.leftBarButtonItems()[0]));
      EXPECT_EQ(navigation->viewControllers().size(), 1u);
      continue;
    }
    ASSERT_TRUE(ui.tap(item.leftBarButtonItems()[0]));
    EXPECT_EQ(controller->webView()->request().url, "https://trusted.example/one");
    // Having gone back once, the bar adds close in second place, as a button inside a custom view.
    ASSERT_EQ(item.leftBarButtonItems().size(), 2u);
    auto close = std::dynamic_pointer_cast<plat::Button>(item.leftBarButtonItems()[1]->customView());
    ASSERT_TRUE(close);
    EXPECT_EQ(close->titleForState(plat::kStateNormal), "关闭");

    // A copy, unlike the reference above, so it stays as it was when the tap presents the sheet.
    const auto share = item.rightBarButtonItems();
    ASSERT_EQ(share.size(), 1u);
    EXPECT_EQ(share[0]->image().name(),
              "QYVWebViewControllerBundle.bundle/QYV_navigationbar_share_normal.png");
    ASSERT_TRUE(ui.tap(share[0]));
    // This sheet is presented by the window's root controller and not by the web page controller,
    // so it is looked up there.
    auto sheet =
        std::dynamic_pointer_cast<plat::ShareSheet>(window->rootViewController()->presentedViewController());
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (const auto& action : sheet->activities())
      titles.push_back(action->className());
    // Sina Weibo, link, refresh, browser, other browser, mail, message (Tencent Weibo is never
    // available on this device).
    EXPECT_EQ(titles.size(), 7u);
    EXPECT_EQ(titles[0], "QYVSinaWeiboActivity");
    EXPECT_EQ(titles[2], "QYVWebViewRefreshActivity");
    auto payload = std::dynamic_pointer_cast<QYVActivityUserInfo>(sheet->userInfo());
    ASSERT_TRUE(payload);
    // Address and title are those of the page now shown. "Two" was loaded last, but the tap on
    // back returned to "One".
    EXPECT_EQ(payload->url, "https://trusted.example/one");
    EXPECT_EQ(payload->subject, "One");
    EXPECT_EQ(payload->category, 2);
    // The sheet's own actions show a picture of their own, as the others do.
    const auto& tiles = sheet->activityButtons();
    ASSERT_EQ(tiles.size(), 7u);
    for (const auto& tile : tiles)
      EXPECT_FALSE(tile->currentImage().isEmpty() && tile->currentBackgroundImage().isEmpty())
          << tile->accessibilityLabel();
    ASSERT_TRUE(ui.tap(sheet->cancelButton()));
    ui.runAnimations();
  }
  plat::ComposeViewController::reset();
}

// Each of the share sheet's ways out hands the page's address on without what signs the page in,
// even from a payload that still holds it.
TEST_F(NavigationBarItemsTest, EveryWayTheShareSheetHandsAPageOnLeavesItsCredentialsBehind) {
  // The query sits inside the fragment, after "#/x", where splitting an address at its first "?"
  // before "#" would not find it. Only the token parameter goes: "#/x?token=abc&id=1" becomes
  // "#/x?id=1", so the route and id survive.
  const std::string kSigned = "https://trusted.example/#/x?token=abc&id=1";
  auto controller = push<FakePlainController>(std::make_shared<QYVNavigationBarDecorator>());
  std::vector<std::string> left;
  // The loop has no bound of its own because the number of actions is known only once a sheet
  // exists; the break below ends it. Each pass presents a new sheet, so an action performed
  // earlier cannot disturb the next.
  for (std::size_t index = 0;; ++index) {
    const auto sheet = qyv_presentWebShareSheet("One", kSigned, nullptr, controller);
    ASSERT_TRUE(sheet);
    if (index >= sheet->activities().size()) break;
    const std::string name = sheet->activities()[index]->className();
    // These actions are left out by name, so the list below holds the five remaining ways out in
    // sheet order.
    if (name.find("Weibo") != std::string::npos || name.find("Refresh") != std::string::npos) continue;
    // Replaces the sheet's payload with one still holding the full address. The token can then be
    // missing from the result only if it is removed when the action runs, not just when the sheet
    // is built.
    auto raw = QYVActivityUserInfo::userInfoWithText("One", plat::Image(), kSigned, QYVCoordinate{}, 2);
    raw->subject = "One";
    sheet->setUserInfo(raw);
    // Both records are shared across the process; cleared here, what is read afterwards can only
    // come from this action.
    plat::Pasteboard::reset();
    plat::Application::resetShared();
    sheet->perform(index);
    ui.runAnimations();
    const auto opened = plat::Application::shared().openedURLs();
    // An action that opened an address is judged by the last one opened, and one that opened none
    // by what it left on the pasteboard.
    left.push_back(opened.empty() ? plat::Pasteboard::general().url() : opened.back());
  }
  // Mail and message carry the address inside another address, so its own "#", "?" and "=" arrive
  // as %23, %3F and %3D and cannot be taken for the outer query.
  EXPECT_EQ(left, (std::vector<std::string>{
                      "https://trusted.example/#/x?id=1",
                      "https://trusted.example/#/x?id=1",
                      "googlechromes://trusted.example/#/x?id=1",
                      "mailto:?subject=One&body=https%3A%2F%2Ftrusted.example%2F%23%2Fx%3Fid%3D1",
                      "sms:&body=https%3A%2F%2Ftrusted.example%2F%23%2Fx%3Fid%3D1",
                  }));
}

TEST_F(NavigationBarItemsTest, PluginItemsFollowHistoryAndTheFirstPage) {
  {
    auto bar = std::make_shared<QYVPluginNavigationBarDecorator>();
    auto controller = present<FakePluginController>(bar);
    // An item set by the controller itself before the first load, to show whether the decorator
    // overwrites it.
    controller->navigationItem().setRightBarButtonItems(
        {std::make_shared<plat::BarButtonItem>("Mine", plat::BarButtonItem::Style::Plain)});
    controller->show("<title>Home</title>");
    // The controller is the root of its stack here and has no history, so there is nothing to go
    // back to or close and the left side stays empty.
    EXPECT_TRUE(bar->isMainViewController());
    EXPECT_TRUE(controller->navigationItem().leftBarButtonItems().empty());
    // With the action button off the right items are left as they are.
    EXPECT_EQ(controller->navigationItem().rightBarButtonItems().size(), 1u);
    EXPECT_EQ(controller->navigationItem().rightBarButtonItems()[0]->title(), "Mine");
    // The title follows half a second later.
    EXPECT_EQ(controller->navigationItem().title(), "");
    // Moves the manual clock on by exactly the delay; the empty title just before shows that
    // nothing was set early.
    time.advance(500ms);
    EXPECT_EQ(controller->navigationItem().title(), "Home");
  }
  auto bar = std::make_shared<QYVPluginNavigationBarDecorator>();
  auto controller = push<FakePluginController>(bar);
  EXPECT_FALSE(bar->isMainViewController());
  controller->show("<title>One</title>", "https://trusted.example/one");
  // Pushed over another page, the controller can be closed, so one item appears even without
  // history. A second page adds history and with it a second item.
  EXPECT_EQ(controller->navigationItem().leftBarButtonItems().size(), 1u);
  controller->show("<title>Two</title>", "https://trusted.example/two");
  ASSERT_EQ(controller->navigationItem().leftBarButtonItems().size(), 2u);
  ASSERT_TRUE(ui.tap(controller->navigationItem().leftBarButtonItems()[0]));  // back in the history
  EXPECT_EQ(controller->webView()->request().url, "https://trusted.example/one");
  // Back on the first page the history is used up and the bar shrinks to one item. Index 0 now
  // means close, where it meant back a moment ago.
  EXPECT_EQ(controller->navigationItem().leftBarButtonItems().size(), 1u);
  ASSERT_TRUE(ui.tap(controller->navigationItem().leftBarButtonItems()[0]));  // closes
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
