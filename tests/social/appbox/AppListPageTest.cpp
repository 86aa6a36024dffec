// The app list page as a person uses it: opened through the container, read, searched, pulled
// and shown without network or with server errors.

#include "AppBoxFixture.h"
#include "platform/ui/TextMetrics.h"
#include "social/appbox/AppCollectionCell.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Three helpers carry these tests: show() brings a loaded list on screen, shownNames() reads it
// back through the grid's cells, and pull() starts a refresh. Tests whose list stays empty or
// fails do the steps of show() themselves, because its wait needs at least one category.
class AppListPageTest : public AppBoxTest {
 protected:
  // The catalogue is served before the container starts, so the page's first request already finds
  // its answer. Returns null when no list page opened, which callers must check before they use
  // the page.
  std::shared_ptr<AppListViewController> show(const std::string& json, const std::string& properties = "[]") {
    serveCatalogue(json);
    start(properties);
    auto page = openList();
    if (!page) return nullptr;
    // Both halves are needed: the request count alone would let a test go on before the answer has
    // been turned into categories.
    settleUntil([&] { return listRequests() >= 1 && !page->appInfoArray().empty(); });
    return page;
  }
  // Reads the names from the cells, not from appInfoArray(), so a test sees what the grid shows,
  // filtered or not. Sections are walked in order, so the fixture's `two` gives Mail, Exam, Bus.
  static std::vector<std::string> shownNames(const std::shared_ptr<AppListViewController>& page) {
    std::vector<std::string> out;
    auto& grid = *page->contentCollectionView();
    for (long s = 0; s < grid.numberOfSections(); ++s)
      for (long i = 0; i < grid.numberOfItems(s); ++i) {
        // A missing cell or one of another type adds a marker to the list, so the comparison fails
        // with a readable difference instead of a null access.
        auto cell =
            std::dynamic_pointer_cast<AppCollectionCell>(grid.cellForItem(plat::IndexPath::forItem(i, s)));
        out.push_back(cell ? cell->appNameLabel()->text() : "<no cell>");
      }
    return out;
  }
  // Starts the refresh by code, without a finger on the screen. A server's answer may come after
  // this returns, so tests that need one wait for it with settleUntil.
  void pull(const std::shared_ptr<AppListViewController>& page) {
    QYV_beginRefreshing(*page->contentCollectionView());
    settle();
  }
  // Two categories with three names. The search test depends on the spelling: Mail and Exam
  // contain a small "a", Bus does not.
  const std::string two =
      catalogue({{"Study", {item("Mail", 1, "https://mail.example/"), item("Exam", 2, "cmp://t.pages/page")}},
                 {"Life", {item("Bus", 1, "https://bus.example/")}}});
};

TEST_F(AppListPageTest, TheContainerPushesTheListWhichShowsOneSectionPerCategory) {
  auto page = show(two);
  ASSERT_TRUE(page) << ui.describe();
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  EXPECT_EQ(page->title(), text("AppBox"));
  EXPECT_TRUE(page->navigationItem().leftBarButtonItem());
  EXPECT_EQ(shownNames(page), (std::vector<std::string>{"Mail", "Exam", "Bus"}));
  // Section 1 is the second category, so its header must read "Life".
  auto header =
      page->contentCollectionView()->supplementaryView(plat::kCollectionElementKindSectionHeader, 1);
  ASSERT_TRUE(header);
  auto label =
      std::dynamic_pointer_cast<plat::Label>(header->viewWithTag(AppListViewController::kHeaderLabelTag));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Life");
  EXPECT_TRUE(page->emptyLabel()->isHidden());
  // The search bar starts at 64 and the grid at 108, which leaves 44 points for the bar. Without a
  // search bar the grid itself starts at 64.
  EXPECT_EQ(page->searchBar()->frame().origin.y, 64);
  EXPECT_EQ(page->contentCollectionView()->frame().origin.y, 108);
  EXPECT_EQ(page->searchBar()->placeholder(), text("SearchApp"));
  // Colours come from the component's skin.
  EXPECT_EQ(page->view()->backgroundColor(), AppBoxUtil::colorWithKey("appbox_self_view_background_color"));
  // The comparison above would also hold if both colours were null; this check rules that out.
  EXPECT_TRUE(page->view()->backgroundColor());

  // The list address with a query is not this component's page.
  EXPECT_FALSE(KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(std::string(appBoxUrl) + "?a=1")));
}

// A page above it hid the bar, and a tap on the tab took the stack back past it: the list shows
// its title bar again.
TEST_F(AppListPageTest, TheListBringsBackABarThatAPageAboveItHid) {
  auto page = show(two);
  ASSERT_TRUE(page) << ui.describe();
  const auto nav = page->navigationController();
  ASSERT_TRUE(nav);
  auto hiding = std::make_shared<plat::ViewController>();
  auto above = std::make_shared<plat::ViewController>();
  nav->pushViewController(hiding, false);
  nav->setNavigationBarHidden(true, false);
  nav->pushViewController(above, false);
  settle();
  // The pop goes from `above` straight to the list and passes over `hiding`, so the bar is still
  // hidden when the list comes back. The list has to show it itself.
  nav->popToViewController(page, false);
  settle();
  EXPECT_FALSE(nav->isNavigationBarHidden());
}

TEST_F(AppListPageTest, ItsPropertiesNameTheTitleAndCanHideTheSearch) {
  // Properties are an array of name and value pairs. The title replaces the default text, and a
  // false showSearchBar leaves out both the bar and its button, so the accessors return null.
  auto page =
      show(two, R"([{"name": "title", "value": "Campus apps"}, {"name": "showSearchBar", "value": false}])");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "Campus apps");
  EXPECT_FALSE(page->searchBar());
  EXPECT_FALSE(page->searchButton());
  // The grid takes the place of the missing search bar: 64 instead of 108.
  EXPECT_EQ(page->contentCollectionView()->frame().origin.y, 64);
}

TEST_F(AppListPageTest, SearchFiltersCopiesCaseSensitivelyAndCancelBringsTheListBack) {
  auto page = show(two);
  ASSERT_TRUE(page);
  ASSERT_TRUE(ui.type(page->searchBar()->searchField(), "a"));
  // The button changes its title as soon as there is text, before return is pressed. The key is
  // spelled "Cancle" and must be looked up that way.
  EXPECT_EQ(page->searchButton()->currentTitle(), text("Cancle"));
  ASSERT_TRUE(ui.pressReturn(page->searchBar()->searchField()));
  settle();
  EXPECT_TRUE(page->searchMode());
  // The small "a" is in Mail and Exam but not in Bus, so the second category contributes no name.
  EXPECT_EQ(shownNames(page), (std::vector<std::string>{"Mail", "Exam"}));
  // Both categories are still in the loaded array although the search shows no name from "Life".
  // Cancelling can therefore bring the list back without another request.
  ASSERT_EQ(page->appInfoArray().size(), 2u);
  EXPECT_EQ(page->appInfoArray()[0].items.size(), 2u);  // the loaded list is untouched

  // The small "m" does not match the capital in "Mail", so this search finds no app and the empty
  // label gets the text for a search without results.
  page->searchBar()->setText("mail");
  ASSERT_TRUE(ui.pressReturn(page->searchBar()->searchField()));
  settle();
  EXPECT_TRUE(shownNames(page).empty());
  EXPECT_FALSE(page->emptyLabel()->isHidden());
  EXPECT_EQ(page->emptyLabel()->text(), text("NoSearchResult"));

  // In search mode the same button cancels: it leaves the mode, empties the field, takes its first
  // title back and shows the full list.
  ASSERT_TRUE(ui.tap(page->searchButton())) << ui.lastFailure();
  settle();
  EXPECT_FALSE(page->searchMode());
  EXPECT_EQ(page->searchBar()->text(), "");
  EXPECT_EQ(page->searchButton()->currentTitle(), text("Search"));
  EXPECT_EQ(shownNames(page), (std::vector<std::string>{"Mail", "Exam", "Bus"}));
  EXPECT_TRUE(page->emptyLabel()->isHidden());
}

TEST_F(AppListPageTest, AnEmptyKeywordAsksForOneAndEveryPullRepeatsItUntilCancelled) {
  auto page = show(two);
  ASSERT_TRUE(page);
  // A tap with nothing typed still turns search mode on, which is why the pull further down asks
  // for a keyword again.
  ASSERT_TRUE(ui.tap(page->searchButton())) << ui.lastFailure();
  // Each notice is compared as two texts joined by a bar. Here the first holds the message and the
  // second is empty; the offline notice is the other way round.
  EXPECT_EQ(notices(page->view()), (std::vector<std::string>{text("KeyWord") + "|"}));
  EXPECT_TRUE(page->searchMode());
  // Moves the test's clock past the time a notice stays up, so the next one found must come from
  // the pull.
  time.advance(std::chrono::seconds(3));
  settle();
  EXPECT_TRUE(notices(page->view()).empty());

  pull(page);
  EXPECT_EQ(notices(page->view()), (std::vector<std::string>{text("KeyWord") + "|"}));
  // A pull in search mode does not reach the server: the count stays at the one request of the
  // first load, and the refresh control has already stopped.
  EXPECT_EQ(listRequests(), 1u);
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->contentCollectionView())->isRefreshing());

  time.advance(std::chrono::seconds(3));
  settle();
  ASSERT_TRUE(ui.type(page->searchBar()->searchField(), ""));
  ASSERT_TRUE(ui.tap(page->searchButton())) << ui.lastFailure();  // now "Cancle"
  EXPECT_FALSE(page->searchMode());
  // With search mode off, a pull loads again, which takes the count from 1 to 2.
  pull(page);
  settleUntil([&] { return listRequests() == 2; });
}

TEST_F(AppListPageTest, WithoutNetworkAPullSaysSoAndTheCacheAnswers) {
  auto page = show(two);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->noCache());
  // The server gets a different list before the network goes. If the pull reached it, the names
  // would change to "New"; the old three names show that the stored list answered.
  serveCatalogue(catalogue({{"Other", {item("New", 1, "https://new.example/")}}}));
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  pull(page);
  EXPECT_EQ(notices(page->view()), (std::vector<std::string>{"|" + text("NetworkBroken")}));
  // The refresh must end offline too, otherwise the control would keep turning with no answer to
  // stop it.
  settleUntil([&] { return !PullToRefresh::refreshControl(*page->contentCollectionView())->isRefreshing(); });
  EXPECT_EQ(listRequests(), 1u);
  EXPECT_EQ(shownNames(page), (std::vector<std::string>{"Mail", "Exam", "Bus"}));
  EXPECT_TRUE(page->noCache());

  // Back online, a pull asks the server.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  pull(page);
  settleUntil([&] { return shownNames(page) == std::vector<std::string>{"New"}; });
}

TEST_F(AppListPageTest, AFailedPullShowsTheErrorsTextAndKeepsTheList) {
  auto page = show(two);
  ASSERT_TRUE(page);
  // One server error and the first part of the notice it must lead to.
  struct Case {
    int status;
    std::string body;
    std::string shown;
  };
  // Three ways to the text: OUT_OF_SERVICE shows the server's own message, LIST_NOT_FOUND shows
  // the app's text for that code instead of "none", and an unknown code falls back to the general
  // load failure.
  const std::vector<Case> cases = {
      {503, R"({"code": "APPLIST/OUT_OF_SERVICE", "message": "Closed until Monday"})", "Closed until Monday"},
      {404, R"({"code": "APPLIST/LIST_NOT_FOUND", "message": "none"})", text("APPLIST/LIST_NOT_FOUND")},
      {500, R"({"code": "APPLIST/SOMETHING_ELSE", "message": "boom"})", text("LoadDataFailed")},
  };
  for (const Case& c : cases) {
    server.respond("GET", "/v0.1/applists/IOS", c.status, c.body);
    // Taken before the pull, so the wait below needs a request of this round and not one left from
    // the round before.
    const std::size_t asked = listRequests();
    pull(page);
    settleUntil([&] { return listRequests() > asked && !notices(page->view()).empty(); });
    EXPECT_EQ(notices(page->view()), (std::vector<std::string>{c.shown + "|"})) << c.body;
    EXPECT_EQ(shownNames(page).size(), 3u);
    // Lets this round's notice go, otherwise the next wait could end on the old text.
    time.advance(std::chrono::seconds(3));
    settle();
  }
  // Makes sure the 404 case compares against a real text and not against the code handed back
  // unchanged.
  EXPECT_NE(text("APPLIST/LIST_NOT_FOUND"), "APPLIST/LIST_NOT_FOUND");

  // An error without a server body shows its own description.
  AppBoxEnvironment::setHostOfDeployment(AppBoxEnvironment::kProduction, "http://127.0.0.1:1");
  // The host now points at a local port where no server of this test listens, so the connection
  // fails before any body exists. The notice must then be neither empty nor the general failure
  // text, and the three names stay.
  pull(page);
  settleUntil([&] { return !notices(page->view()).empty(); });
  const auto shown = notices(page->view());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0], "|");
  EXPECT_NE(shown[0], text("LoadDataFailed") + "|");
  EXPECT_EQ(shownNames(page).size(), 3u);
  // In the phone's language, every word of it on show.
  EXPECT_EQ(shown[0], "未能连接到服务器。|");
  for (const auto& sub : page->view()->subviews())
    if (const auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(sub)) {
      // Lines are worked out from the laid-out label, so the layout has to be done before they are
      // read.
      hud->layoutIfNeeded();
      for (const auto& line : hud->label()->displayedLines())
        EXPECT_FALSE(line.truncated) << line.text;
    }
}

TEST_F(AppListPageTest, AListWithoutCategoriesShowsOnlyTheEmptyLabel) {
  // A valid answer without categories is not a failure: one request is made, no retry follows, and
  // the empty label appears. The wait is on that label because appInfoArray() stays empty.
  serveCatalogue(R"({"platform": "IOS"})");
  start();
  auto page = openList();
  ASSERT_TRUE(page);
  settleUntil([&] { return !page->emptyLabel()->isHidden(); });
  EXPECT_EQ(page->contentCollectionView()->numberOfSections(), 0);
  EXPECT_EQ(listRequests(), 1u);
}

TEST_F(AppListPageTest, AFailedFirstLoadTurnsIntoARefreshPastTheCache) {
  server.respond("GET", "/v0.1/applists/IOS", 500, R"({"code": "APPLIST/SOMETHING_ELSE", "message": "x"})");
  start();
  auto page = openList();
  ASSERT_TRUE(page);
  // The first load and the refresh after it both get the 500, so two requests arrive before the
  // notice is checked.
  settleUntil([&] { return listRequests() >= 2 && !notices(page->view()).empty(); });
  EXPECT_TRUE(page->noCache());
  EXPECT_EQ(notices(page->view()), (std::vector<std::string>{text("LoadDataFailed") + "|"}));
}

// A first start offline: nothing stored, nothing answered. The page says the apps could not
// load, never stands white, and lists them by itself once the network is back.
TEST_F(AppListPageTest, AListNeverHadSaysItCouldNotLoadAndLoadsWhenTheNetworkReturns) {
  server.respond("GET", "/v0.1/applists/IOS", 503, R"({"code": "APPLIST/SOMETHING_ELSE", "message": "x"})");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  start();
  auto page = openList();
  ASSERT_TRUE(page);
  // The failure view sits inside the grid, so it is looked up there and not in the page's view.
  settleUntil([&] { return QYVLoadFailureView::shownIn(*page->contentCollectionView()) != nullptr; });
  const auto failure = QYVLoadFailureView::shownIn(*page->contentCollectionView());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageLabel()->text(), "应用列表未能加载");
  EXPECT_EQ(failure->retryButton()->currentTitle(), "重新加载");

  // The order matters: the list must be on the server before the status changes, since that change
  // alone starts the load. No pull and no tap on the retry button happens here.
  serveCatalogue(two);
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settleUntil([&] { return shownNames(page) == std::vector<std::string>{"Mail", "Exam", "Bus"}; });
  // The failure view must go once there are apps to show.
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->contentCollectionView()));
}

TEST_F(AppListPageTest, TheComponentReportsItsCachesAndOffersTheInteractionModule) {
  start("[]", 16);
  // The API address is the host of the deployment plus "/v0.1".
  EXPECT_EQ(AppBoxSDK_API_HOST(), server.baseUrl() + "/v0.1");
  EXPECT_EQ(AppBoxEnvironment::hostOfDeployment(AppBoxEnvironment::kCustomer), server.baseUrl());
  ASSERT_EQ(web->events.size(), 1u);
  EXPECT_EQ(web->events[0], "event_register_wendel_jsbridge");
  EXPECT_EQ(web->params[0]["key_js_name"].stringValue(), "social.interaction");
  EXPECT_TRUE(web->params[0]["key_js_object"].asObject());

  // A synchronous event returns an array of the handlers' answers. One component answers here, so
  // there is one entry, and its "cache_info" holds two groups in a fixed order: the database, then
  // the image folder.
  const plat::Value answers = KQPWendel::instance()->triggerEventSync(
      plat::Value(), "event_appsettting_get_cache_info", plat::Value());
  ASSERT_TRUE(answers.isArray());
  ASSERT_EQ(answers.size(), 1u);
  const plat::Value groups = answers.arrayItems()[0]["cache_info"];
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups.arrayItems()[0]["type"].integerValue(), 1);
  EXPECT_TRUE(
      groups.arrayItems()[0]["paths"].arrayItems()[0].stringValue().ends_with("Documents/0/db/basic.db"));
  EXPECT_EQ(groups.arrayItems()[1]["type"].integerValue(), 2);
  EXPECT_EQ(groups.arrayItems()[1]["paths"].arrayItems()[0].stringValue(),
            plat::WebImageManager::diskCacheFolder());
}

TEST_F(AppListPageTest, EnvironmentsSixAndSevenKeepTheProductionAddress) {
  AppBoxEnvironment::setHostOfDeployment(AppBoxEnvironment::kCustomer, "https://customer.example");
  for (int environment : {6, 7}) {
    AppBoxEnvironment::reset();
    // Set again after each reset, so each round reads an address given in that round. The customer
    // host set before the loop must not turn up for 6 or 7.
    AppBoxEnvironment::setHostOfDeployment(AppBoxEnvironment::kProduction, "https://production.example");
    AppBoxManager::setEnvironment(*AppBoxComponent::appBoxEnvironmentCode(environment));
    EXPECT_EQ(AppBoxSDK_API_HOST(), "https://production.example/v0.1");
  }
  // The production host from the last round is still set, yet 16 gives a different address, so
  // this code does not follow it.
  AppBoxManager::setEnvironment(*AppBoxComponent::appBoxEnvironmentCode(16));
  EXPECT_EQ(AppBoxSDK_API_HOST(), "https://applist.party.vqj.jw/v0.1");
}

}  // namespace

namespace {

// In the grid's square cell the name has a whole line of its own under the icon.
TEST(AppCollectionCellLayout, TheNameHasALineOfItsOwnUnderTheIcon) {
  auto cell = std::make_shared<AppCollectionCell>(plat::Rect{0, 0, 85, 85});
  // The cell is in no window here, so the layout is asked for directly before the frames are read.
  cell->layoutSubviews();
  const plat::Rect icon = cell->appImageButton()->frame();
  const plat::Rect name = cell->appNameLabel()->frame();
  EXPECT_EQ(icon.width(), icon.height());
  EXPECT_GE(name.y() - icon.maxY(), 6);  // a clear gap: the name does not touch the icon
  // A frame lower than the font's line height would cut the letters.
  EXPECT_GE(name.height(), plat::TextMetrics::lineHeight(cell->appNameLabel()->font()));
  EXPECT_LE(name.maxY(), 85);
  // The icon's middle must be the cell's middle, 42.5 of 85.
  EXPECT_DOUBLE_EQ(icon.x() + icon.width() / 2, 85.0 / 2);
}

}  // namespace
