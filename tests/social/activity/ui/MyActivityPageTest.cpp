/*
 * Opens the list of one user's activities against the fixture's scripted server and checks its
 * title, requests, paging, offline refresh and what it says when it is empty or failed. open()
 * scripts the answer, shows the page and waits for its rows, so most tests start from a loaded
 * list. Loads that bring no rows have their own helper, which waits for the refresh control
 * instead. Both wait for a request count of exactly one, so earlier requests have to be cleared
 * before a page is opened again.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/MyActivityViewController.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

class MyActivityPageTest : public ActivityScreenTest {
 protected:
  // Needs at least one row, because the wait ends only when the list is filled. A failed wait is
  // recorded with a description of the screen, and the page is still returned.
  std::shared_ptr<MyActivityViewController> open(std::int64_t uid, int rows) {
    server.respond("GET", "/v0.2/users/[0-9]+/activities", 200, activities(1, rows));
    auto page = std::make_shared<MyActivityViewController>();
    page->uid = uid;
    ui.showInNavigation(page);
    EXPECT_TRUE(until([&] { return server.requestCount() == 1 && !page->listArr.empty(); })) << ui.describe();
    return page;
  }
};

TEST_F(MyActivityPageTest, TheOwnOrAnotherUsersActivitiesUnderTheirTitles) {
  // A uid of 0 stands for the signed-in user, 77 here, so it leads to the same path and title as
  // 77 itself. Any other uid, such as 9, is asked for by its own path under the other title.
  struct Case {
    std::int64_t uid;
    std::string path;
    std::string title;
  } const cases[] = {
      {0, "/v0.2/users/77/activities", "actlist_myactivity_nav_title"},
      {77, "/v0.2/users/77/activities", "actlist_myactivity_nav_title"},
      {9, "/v0.2/users/9/activities", "actlist_hisactivity_nav_title"},
  };
  for (const auto& c : cases) {
    server.clearRequests();
    const auto page = open(c.uid, 20);
    EXPECT_EQ(page->title(), text(c.title)) << c.uid;
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, c.path);
    EXPECT_EQ(server.requests()[0].param("filter"), "role gt 0");
    // Twenty rows are a full page, so the list cannot yet know that it has ended.
    EXPECT_FALSE(activity_list_pages::noMoreData(*page->tableView()));
  }
}

TEST_F(MyActivityPageTest, AShortPageEndsThePagingAndAFullOneAsksTheNextOffset) {
  auto page = open(0, 20);
  server.clearRequests();
  // Nineteen more rows make 39 in all, and being one short of a full page they end the paging.
  server.respond("GET", "/v0.2/users/[0-9]+/activities", 200, activities(21, 19));
  QYV_beginLoadMore(*page->tableView());
  ASSERT_TRUE(until([&] { return page->listArr.size() == 39; }));
  EXPECT_EQ(server.requests().back().param("offset"), "20");
  EXPECT_TRUE(activity_list_pages::noMoreData(*page->tableView()));
}

TEST_F(MyActivityPageTest, AnOfflinePullKeepsTheRows) {
  auto page = open(0, 3);
  // The network goes only after the first load, so there are rows that the pull could lose.
  setReachable(false);
  server.clearRequests();
  QYV_beginRefreshing(*page->tableView());
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(page->listArr.size(), 3u);
  // No request is sent, so no answer will come to end the refresh; the control has to be stopped
  // all the same.
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->tableView())->isRefreshing());
}

// Taking part in nothing says so behind the list, which still pulls; the rows a pull brings take
// its place. A failed first load says its own words, never that there is nothing.
TEST_F(MyActivityPageTest, AnEmptyAnswerSaysSoAndAFailedOneSaysItsOwnWords) {
  // The quotation marks belong to the search: describe() prints texts in quotes, so only a text
  // that matches as a whole is found.
  const std::string none = "\"" + text("actmy_no_activity_yet") + "\"";
  const auto load = [&](int status, const std::string& body) {
    server.clearRequests();
    server.respond("GET", "/v0.2/users/[0-9]+/activities", status, body);
    auto page = std::make_shared<MyActivityViewController>();
    ui.showInNavigation(page);
    EXPECT_TRUE(until([&] {
      // Waits for the control to stop and not for rows, since neither an empty nor a failed answer
      // brings any.
      return server.requestCount() == 1 && !PullToRefresh::refreshControl(*page->tableView())->isRefreshing();
    })) << ui.describe();
    ui.settle();
    return page;
  };

  const auto empty = load(200, "[]");
  EXPECT_NE(ui.describe().find(none), std::string::npos) << ui.describe();
  EXPECT_TRUE(activity_list_pages::noMoreData(*empty->tableView()));
  // The new answer is scripted before the pull, which would otherwise receive the empty list once
  // more.
  server.respond("GET", "/v0.2/users/[0-9]+/activities", 200, activities(1, 3));
  QYV_beginRefreshing(*empty->tableView());
  ui.runAnimations();
  ASSERT_TRUE(until([&] { return empty->listArr.size() == 3; })) << ui.describe();
  ui.settle();
  EXPECT_EQ(ui.describe().find(none), std::string::npos) << ui.describe();

  const auto failed = load(500, R"({"code": "ACT/OUT_OF_SERVICE", "message": "down"})");
  EXPECT_EQ(ui.describe().find(none), std::string::npos) << ui.describe();
  EXPECT_NE(ui.describe().find("\"down\""), std::string::npos) << ui.describe();
  // It stays said under the list once the toast has gone, with a button that loads it again.
  time.advance(std::chrono::seconds(3));
  ui.settle();
  // The footer can hold other views, so the cast also proves that it is the failure view, whose
  // label and button are used next.
  const auto failure = std::dynamic_pointer_cast<QYVLoadFailureView>(failed->tableView()->tableFooterView());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageLabel()->text(), "down");
  server.respond("GET", "/v0.2/users/[0-9]+/activities", 200, activities(1, 3));
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.settleAnimated());
  ASSERT_TRUE(until([&] { return failed->listArr.size() == 3; })) << ui.describe();
  // Once rows have arrived the footer is taken away, so an old failure does not stand below a
  // loaded list.
  EXPECT_FALSE(failed->tableView()->tableFooterView());
}

}  // namespace
