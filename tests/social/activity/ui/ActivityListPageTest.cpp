#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "datalayer/cacheproxy/VXRCacheProxy.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "social/activity/sdk/ActivityDaos.h"
#include "social/activity/ui/ActivityComponentSettings.h"
#include "social/activity/ui/ActivityDetailViewController.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityListViewController.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/MyActivityViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

using plat::Value;

class ActivityListPageTest : public ActivityScreenTest {
 protected:
  void SetUp() override {
    ActivityScreenTest::SetUp();
    serve("act", 20);
    server.respond("GET", "/v0.2/areas", 200, R"([{"id": 1, "area_id": 31, "area_name": "east"}])");
  }
  // Every list answer holds `count` activities named `name`<id> from id 1, and records the
  // filter and offset it was asked with.
  void serve(const std::string& name, int count, int searchCount = -1) {
    server.get("/v0.2/activities", [this, name, count, searchCount](const LoopbackHttpRequest& request,
                                                                    LoopbackHttpResponse& response) {
      {
        std::lock_guard lock(mutex);
        asked.push_back({request.params.contains("filter") ? request.param("filter") : "<none>",
                         request.param("offset")});
      }
      const bool search = request.param("filter").find("name like") != std::string::npos;
      const int rows = search && searchCount >= 0 ? searchCount : count;
      // Search results are activities from 101 on.
      const int first = std::stoi("0" + request.param("offset")) + 1 + (search ? 100 : 0);
      response.body = activities(first, rows, search ? "found" : name);
      response.contentType = "application/json";
    });
  }
  struct Asked {
    std::string filter;
    std::string offset;
  };
  std::vector<Asked> takeAsked() {
    std::lock_guard lock(mutex);
    return std::exchange(asked, {});
  }
  std::size_t askedCount() {
    std::lock_guard lock(mutex);
    return asked.size();
  }

  // Opens the page under a root page and waits for its first rows.
  std::shared_ptr<ActivityListViewController> open(std::int64_t areaCode) {
    page = std::make_shared<ActivityListViewController>();
    page->areaCode = areaCode;
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    ui.settle();
    EXPECT_TRUE(until([&] {
      ui.runAnimations();
      return !page->listArr.empty() && !page->isLoadingArea;
    })) << ui.describe();
    return page;
  }
  // Waits until the first page's rows are in the cache database.
  static void storedInCache() {
    const auto layer = ActivityManager::currentActivityDao()->listDataLayer();
    if (const auto source =
            std::dynamic_pointer_cast<VXRCacheProxyDataSource>(layer->dataSourceForName("base")))
      source->cacheProxy()->ioQueue()->sync([] {});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& a : page->listArr)
      out.push_back(a.name);
    return out;
  }
  // The bar lies under the navigation bar of the headless window (the page's view is not laid
  // out below the bars), so the search is typed through the bar itself.
  void search(const std::string& keyword) {
    const auto bar = page->searchBar();
    bar->becomeFirstResponder();
    bar->setText(keyword);
    bar->delegate()->searchBarSearchButtonClicked(*bar);
    ui.settle();
  }
  void loadMore() {
    const std::size_t before = askedCount();
    QYV_beginLoadMore(*page->tableView());
    until([&] {
      return askedCount() > before || !PullToRefresh::loadMoreControl(*page->tableView())->isRefreshing();
    });
    until([&] { return !PullToRefresh::loadMoreControl(*page->tableView())->isRefreshing(); });
  }

  std::mutex mutex;
  std::vector<Asked> asked;
  std::shared_ptr<ActivityListViewController> page;
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(ActivityListPageTest, FiltersNameTheAreaLevelOfTheConfiguredCode) {
  ActivityListViewController list;
  struct Case {
    std::int64_t code;
    std::int64_t subArea;
    std::optional<std::string> keyword;
    std::string filter;
  } const cases[] = {
      {100000, 0, std::nullopt, "area0_id eq 100000"},
      {100000, 31, std::nullopt, "area1_id eq 31"},
      {5, 0, std::nullopt, "area1_id eq 5"},
      {5, 31, std::nullopt, "area2_id eq 31"},
      {0, 0, "run", "name like run and area1_id eq 0"},
  };
  for (const auto& c : cases) {
    list.areaCode = c.code;
    list.selectedArea = c.subArea;
    list.searchKeyword = c.keyword;
    EXPECT_EQ(list.buildFilter(), c.filter);
  }
  EXPECT_TRUE(ActivityListViewController::isAcceptableKeyword("campus run"));
  EXPECT_FALSE(ActivityListViewController::isAcceptableKeyword("x and role gt 0"));
  EXPECT_FALSE(ActivityListViewController::isAcceptableKeyword("a OR b"));
}

TEST_F(ActivityListPageTest, TheFirstPageComesFromTheCacheThenFromTheServer) {
  open(100000);
  storedInCache();
  EXPECT_EQ(takeAsked().front().filter, "area0_id eq 100000");
  EXPECT_EQ(page->listArr.size(), 20u);
  EXPECT_FALSE(activity_list_pages::noMoreData(*page->tableView()));
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "20");

  // A second page shows the cached rows at once and then asks the server, forced: a failing
  // server leaves the cached rows in place.
  server.respond("GET", "/v0.2/activities", 500, R"({"code": "ACT/OUT_OF_SERVICE", "message": "down"})");
  server.clearRequests();
  auto second = std::make_shared<ActivityListViewController>();
  second->areaCode = 100000;
  navigation->pushViewController(second, false);
  ASSERT_TRUE(until([&] { return requestsTo("/v0.2/activities") == 1 && !second->listArr.empty(); }));
  ui.settle();
  EXPECT_EQ(second->listArr.front().name, "act1");
  EXPECT_EQ(second->listArr.size(), 20u);

  // A forced pull replaces them with the server's page; 19 rows end the paging.
  serve("fresh", 19);
  QYV_beginRefreshing(*second->tableView());
  ASSERT_TRUE(until([&] { return second->listArr.front().name == "fresh1"; }));
  EXPECT_EQ(second->listArr.size(), 19u);
  EXPECT_TRUE(activity_list_pages::noMoreData(*second->tableView()));
}

// Without a network and with nothing cached the list says it could not load, not that there are
// no activities, and its button loads it once the network is back; a server that fails the
// first page is met the same way.
TEST_F(ActivityListPageTest, AListThatCouldNotLoadSaysSoAndLoadsAgainOnRequest) {
  const auto failure = [&] {
    return std::dynamic_pointer_cast<QYVLoadFailureView>(page->tableView()->tableFooterView());
  };
  const auto openPage = [&] {
    page = std::make_shared<ActivityListViewController>();
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    ui.settle();
  };
  server.respond("GET", "/v0.2/activities", 500, R"({"code": "ACT/OUT_OF_SERVICE", "message": "down"})");
  openPage();
  ASSERT_TRUE(until([&] { return failure() != nullptr; })) << ui.describe();
  EXPECT_TRUE(page->listArr.empty());

  // The device's network off, as a person turns on flight mode.
  const auto network = [](bool on) {
    plat::NetworkPolicy::setNetworkOff(!on);
    setReachable(on);
  };
  network(false);
  serve("act", 20);
  openPage();
  ASSERT_TRUE(until([&] { return failure() != nullptr; })) << ui.describe();
  EXPECT_TRUE(page->listArr.empty());
  takeAsked();
  ui.settle();
  EXPECT_EQ(askedCount(), 0u) << "no network: nothing reaches the server";
  EXPECT_EQ(failure()->retryButton()->titleForState(plat::kStateNormal),
            ActivityComponentHelper::localizedString(activity_list_pages::kRetryKey));

  network(true);
  ASSERT_TRUE(ui.tap(failure()->retryButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.settleAnimated());
  ASSERT_TRUE(until([&] { return !page->listArr.empty(); }));
  EXPECT_FALSE(failure());
}

// A member who signed up with a form sees their answers in the activity's row: the list opens
// with every row, offline from the cache and, once the network is back, from the cache and then
// from the server.
TEST_F(ActivityListPageTest, AListWithFormAnswersOpensFullOfflineAndAfterTheNetworkCameBack) {
  server.get("/v0.2/activities", [](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    response.body = R"([{"id": 2, "activity_id": 2, "name": "chess", "model_fields": {"class": "1A"}},
                        {"id": 1, "activity_id": 1, "name": "trees"}])";
    response.contentType = "application/json";
  });
  open(0);
  storedInCache();
  const auto push = [&] {
    auto next = std::make_shared<ActivityListViewController>();
    navigation->pushViewController(next, false);
    ui.settle();
    return next;
  };
  const auto names = [](const ActivityListViewController& list) {
    std::vector<std::string> out;
    for (const auto& a : list.listArr)
      out.push_back(a.name);
    return out;
  };
  const std::vector<std::string> both{"chess", "trees"};

  setReachable(false);
  const auto offline = push();
  ASSERT_TRUE(until([&] { return !offline->listArr.empty(); })) << ui.describe();
  EXPECT_EQ(names(*offline), both);
  EXPECT_EQ(offline->listArr.front().modelFields, Value::dictionary({{"class", "1A"}}));

  setReachable(true);
  server.clearRequests();
  const auto online = push();
  ASSERT_TRUE(until([&] { return requestsTo("/v0.2/activities") == 1 && !online->listArr.empty(); }));
  ui.settle();
  EXPECT_EQ(names(*online), both);
}

TEST_F(ActivityListPageTest, WithoutAreaChoiceRefreshAndLoadMoreSendNoFilterButASearchDoes) {
  ActivityComponentSettings::setShowAreaConfig(false);
  open(5);
  EXPECT_EQ(page->navigationItem().rightBarButtonItem(), nullptr);
  EXPECT_EQ(requestsTo("/v0.2/areas"), 0u);
  loadMore();
  auto sent = takeAsked();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.front().filter, "<none>");
  EXPECT_EQ(sent.back().filter, "<none>");
  EXPECT_EQ(sent.back().offset, "20");
  EXPECT_EQ(page->listArr.size(), 40u);
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "20");  // load-more records nothing

  search("  run  ");
  ASSERT_TRUE(until([&] { return askedCount() > 0 && page->listArr.front().name == "found101"; }));
  EXPECT_EQ(takeAsked().back().filter, "name like run and area1_id eq 5");
  // The words searched stay in the field while their rows show.
  EXPECT_EQ(page->searchBar()->text(), "  run  ");
  EXPECT_EQ(page->searchKeyword, "run");
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "120");

  // Load-more continues the search shown.
  loadMore();
  const auto more = takeAsked();
  ASSERT_FALSE(more.empty());
  EXPECT_EQ(more.back().filter, "name like run and area1_id eq 5");
  EXPECT_EQ(page->listArr.size(), 40u);
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "120");
}

// Taking the words of a search out of the field, or cancelling it, brings back the first page
// without a pull.
TEST_F(ActivityListPageTest, EmptyingTheSearchFieldBringsBackTheFirstPage) {
  open(5);
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "emptied");
    search("run");
    ASSERT_TRUE(until([&] { return page->listArr.front().name == "found101"; }));
    const auto bar = page->searchBar();
    takeAsked();
    if (cancel) {
      bar->delegate()->searchBarCancelButtonClicked(*bar);
    } else {
      bar->setText("");
      bar->delegate()->searchBarTextDidChange(*bar, "");
    }
    ASSERT_TRUE(until([&] { return page->listArr.front().name == "act1"; })) << ui.describe();
    EXPECT_EQ(takeAsked().front().filter, "area1_id eq 5");
    EXPECT_FALSE(page->searchKeyword.has_value());
  }
}

TEST_F(ActivityListPageTest, ASearchWithoutResultsKeepsTheRowsAndShowsTheCover) {
  serve("act", 20, 0);
  open(5);
  search("none");
  ASSERT_TRUE(until([&] { return page->isShowingNoSearchResult(); }));
  EXPECT_EQ(page->listArr.front().name, "act1");
  takeAsked();
  ASSERT_TRUE(ui.tap(page->noSearchResultView()));
  EXPECT_FALSE(page->isShowingNoSearchResult());
  // Leaving the search asks for the first page again.
  ASSERT_TRUE(until([&] {
    return askedCount() == 1 && !PullToRefresh::refreshControl(*page->tableView())->isRefreshing();
  }));
  EXPECT_EQ(takeAsked().front().filter, "area1_id eq 5");

  // Blank and filter-language keywords are refused without a request.
  search("   ");
  search("x and role gt 0");
  ui.settle();
  EXPECT_EQ(askedCount(), 0u);
}

TEST_F(ActivityListPageTest, LoadMoreOnAnEmptyListSendsNothing) {
  serve("act", 0);
  page = std::make_shared<ActivityListViewController>();
  page->areaCode = 5;
  navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  navigation->pushViewController(page, false);
  ASSERT_TRUE(until([&] {
    ui.runAnimations();
    return askedCount() == 1 && !page->isLoadingArea;
  }));
  ui.settle();
  takeAsked();
  loadMore();
  EXPECT_EQ(askedCount(), 0u);
}

TEST_F(ActivityListPageTest, TheAreaPopoverChoosesASubAreaAndAllAreasRestoresTheTitle) {
  open(5);
  ASSERT_TRUE(ui.tap(page->areaButton())) << ui.lastFailure();
  ASSERT_TRUE(page->popover()->isShown());
  ASSERT_EQ(page->areaList.size(), 2u);
  EXPECT_EQ(page->areaList[0].name, text("actlist_area_all"));
  // The table is as high as its two rows, not a third of the page.
  EXPECT_EQ(page->filterTable()->frame().height(), 2 * ActivityListViewController::kAreaRowHeight);
  takeAsked();
  ASSERT_TRUE(ui.selectRow(page->filterTable(), 0, 1)) << ui.lastFailure();
  ASSERT_TRUE(until([&] { return askedCount() == 1; }));
  EXPECT_EQ(takeAsked()[0].filter, "area2_id eq 31");
  EXPECT_EQ(page->areaButton()->currentTitle(), "east");
  // A long name shrinks to fit the bar's button rather than losing its middle.
  EXPECT_TRUE(page->areaButton()->titleLabel()->adjustsFontSizeToFitWidth());
  EXPECT_GT(page->areaButton()->titleLabel()->minimumScaleFactor(), 0);
  EXPECT_FALSE(page->popover()->isShown());

  ASSERT_TRUE(ui.tap(page->areaButton()));
  ASSERT_TRUE(ui.selectRow(page->filterTable(), 0, 0));
  ASSERT_TRUE(until([&] { return askedCount() == 1; }));
  EXPECT_EQ(takeAsked()[0].filter, "area1_id eq 5");
  EXPECT_EQ(page->areaButton()->currentTitle(), text("actlist_nav_right_btn"));
}

TEST_F(ActivityListPageTest, ASecondAreaRequestWaitsForTheFirst) {
  open(5);
  page->areaList.clear();
  server.clearRequests();
  page->requestAreas();
  page->requestAreas();
  ASSERT_TRUE(until([&] { return !page->isLoadingArea; }));
  EXPECT_LE(requestsTo("/v0.2/areas"), 1u);
  EXPECT_EQ(page->areaList.size(), 2u);
}

TEST_F(ActivityListPageTest, TheTitleDropDownTogglesAndOpensTheOwnActivities) {
  open(5);
  ASSERT_TRUE(ui.tap(page->titleButton())) << ui.lastFailure();
  EXPECT_EQ(page->selectTipView()->image().name(), "icon_arrowup.png");
  ASSERT_TRUE(ui.tap(page->titleButton()));
  EXPECT_EQ(page->selectTipView()->image().name(), "icon_arrowdown.png");
  // A touch beside the rows closes it.
  ASSERT_TRUE(ui.tap(page->titleButton()));
  ASSERT_TRUE(ui.tap(page->selectView())) << ui.lastFailure();
  EXPECT_EQ(page->selectView()->superview(), nullptr);
  EXPECT_EQ(page->selectTipView()->image().name(), "icon_arrowdown.png");

  ASSERT_TRUE(ui.tap(page->titleButton()));
  ASSERT_TRUE(ui.selectRow(page->selectView()->tableView(), 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(page->selectTipView()->image().name(), "icon_arrowdown.png");
  const auto mine = std::dynamic_pointer_cast<MyActivityViewController>(navigation->topViewController());
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->uid, 77);
  EXPECT_TRUE(mine->hidesBottomBarWhenPushed());
}

}  // namespace

namespace {

// What a detail page loads (after a sign-up, say) reaches its row: the list tells the same count.
TEST_F(ActivityListPageTest, ARowShowsTheActivityAsItsDetailPageLastLoadedIt) {
  open(0);
  ASSERT_FALSE(page->listArr.empty());
  Activity fresh = page->listArr.front();
  fresh.joinNum = fresh.joinNum + 1;
  plat::NotificationCenter::defaultCenter()->post(ActivityDetailViewController::kActivityDidLoadNotification,
                                                  Activity::fields().write(fresh));
  EXPECT_EQ(page->listArr.front().joinNum, fresh.joinNum);
  EXPECT_EQ(page->listArr.front().name, fresh.name);
}

}  // namespace
