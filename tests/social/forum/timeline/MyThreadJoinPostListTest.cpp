// The timeline of the posts the user replied to: pages by rows held, no repeated posts, counter
// failures, offline loads, and no hand over of the navigation bar.

#include <gtest/gtest.h>

#include "TimelineFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVRefreshControl.h"

namespace {

// Drives the page of joined posts against canned answers and judges it by the rows it holds and
// the requests the server received. A test sets its answers first, then opens the page and waits
// for rows or request counts. Answers whose last field is true are held while the gate is closed,
// which lets a test put a late answer behind a newer one. The page is shared by all helpers of a
// test and is made anew with it.
class MyThreadJoinPostListTest : public TimelineTest {
 protected:
  void open() {
    navigation = ui.showInNavigation(page);
    ui.settle();
  }
  // The page numbers in the order the server got them, so a page asked for twice appears twice.
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> out;
    for (const auto& request : requestsOf(kJoined))
      out.push_back(request.param("page"));
    return out;
  }

  // Made with the test object and not in open(), so a test can also push it onto a navigation
  // controller of its own.
  std::shared_ptr<Counting<MyThreadJoinPostListViewController>> page =
      std::make_shared<Counting<MyThreadJoinPostListViewController>>();
  std::shared_ptr<plat::NavigationController> navigation;
};

// The page number is the rows held divided by 20. With 40 rows less the deleted p5, 39 / 20 gives
// page 1 again, not 2. That answer holds p21 to p40, of which p21 to p39 are already listed, so
// one row is added and the list is back at 40.
TEST_F(MyThreadJoinPostListTest, PagesFollowTheRowsHeldAndADeletionShowsNoPostTwice) {
  answer(kJoined, std::vector<Answer>{{200, postsJSON(ids("p", 20)), false},
                                      {200, postsJSON(ids("p", 20, 20)), false},
                                      // The server's pages moved up by the deleted post.
                                      {200, postsJSON(ids("p", 20, 21)), false}});
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20; }));
  const auto first = requestsOf(kJoined)[0];
  EXPECT_EQ(first.param("page"), "0");
  EXPECT_EQ(first.param("size"), "20");
  EXPECT_EQ(first.param("$count"), "false");
  EXPECT_FALSE(page->noMoreData());

  page->loadMoreData();
  ASSERT_TRUE(until([&] { return page->posts().size() == 40; }));
  plat::NotificationCenter::defaultCenter()->post("deletePostSuccess", plat::Value("p5"));
  ASSERT_EQ(page->posts().size(), 39u);
  page->loadMoreData();
  ASSERT_TRUE(until([&] { return countOf(kJoined) == 3; }));
  ASSERT_TRUE(until([&] { return page->posts().size() == 40; }));
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"0", "1", "1"}));
  const auto shown = idsOf(page->posts());
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
  EXPECT_EQ(shown.back(), "p40");
  // The ids kept for the counters are those of the rows just added, not of the whole answer.
  EXPECT_EQ(page->postIDArray(), std::vector<std::string>{"p40"});
  // Always asked of the server, never through the cache.
  EXPECT_EQ(requestsOf(kJoined)[0].params.count("$uid"), 0u);
}

// The held answer has five rows, fewer than a full page. If it were taken, it would append n0 to
// n4, end the paging and ask for counters. The checks after the gate opens rule out all three.
TEST_F(MyThreadJoinPostListTest, ANextPageThatArrivesAfterANewFirstPageIsDropped) {
  answer(kJoined, std::vector<Answer>{{200, postsJSON(ids("p", 20)), false},
                                      {200, postsJSON(ids("n", 5)), true},
                                      {200, postsJSON(ids("r", 20)), false}});
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20; }));
  // The first counter request has to be in before the gate closes, as the later counts build on
  // it.
  ASSERT_TRUE(until([&] { return countOf(kCounters) == 1; }));
  const auto footer = PullToRefresh::loadMoreControl(*page->contentTableView());
  ASSERT_TRUE(footer);
  closeGate();
  QYV_beginLoadMore(*page->contentTableView());
  ASSERT_TRUE(animateUntil([&] { return countOf(kJoined) == 2; }));
  // From here the clock stays still, so the held request does not time out.
  page->loadData();
  ASSERT_TRUE(until([&] { return page->posts().size() == 20 && page->posts()[0]->postInfo.uuid == "r0"; }));
  ASSERT_TRUE(until([&] { return countOf(kCounters) == 2; }));
  // The footer still spins here, which shows that the old request is pending while the new rows
  // are already listed.
  ASSERT_TRUE(footer->isRefreshing());
  openGate();
  ASSERT_TRUE(until([&] { return !footer->isRefreshing(); }));
  ui.settle();
  EXPECT_EQ(idsOf(page->posts()), ids("r", 20));
  EXPECT_FALSE(page->noMoreData());
  EXPECT_EQ(countOf(kCounters), 2u);
}

// One row short of the 20 asked for marks the end, so loadMoreData sends no second request.
TEST_F(MyThreadJoinPostListTest, NineteenRowsAskNoNextPage) {
  answer(kJoined, postsJSON(ids("p", 19)));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 19; }));
  EXPECT_TRUE(page->noMoreData());
  page->loadMoreData();
  ui.settle();
  EXPECT_EQ(countOf(kJoined), 1u);
}

TEST_F(MyThreadJoinPostListTest, AFailedCounterRequestStillReloadsTheTable) {
  answer(kJoined, postsJSON({"p0", "p1"}));
  answer(kCounters, std::vector<Answer>{{500, R"({"code": "INTERACTION/INTERNAL"})", true}});
  closeGate();
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2 && countOf(kCounters) == 1; }));
  ui.settle();
  // Read after the rows' own reload has settled, so that a higher number later can only come from
  // the failed counter answer.
  const auto asks = page->asks;
  openGate();
  ASSERT_TRUE(until([&] { return page->asks > asks; }));
  EXPECT_EQ(page->posts()[0]->praiseNum, 0u);
}

TEST_F(MyThreadJoinPostListTest, OfflinePullDownSendsNothingAndKeepsTheRows) {
  answer(kJoined, postsJSON({"p0", "p1"}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2; }));
  // A counter request still on its way would raise the count read below and look like one sent
  // offline.
  ASSERT_TRUE(until([&] { return countOf(kCounters) == 1; }));
  setOnline(false);
  const auto sent = server.requestCount();
  page->refreshView();
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(server.requestCount(), sent);
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"p0", "p1"}));
  const auto refresh = PullToRefresh::refreshControl(*page->contentTableView());
  ASSERT_TRUE(refresh);
  EXPECT_FALSE(refresh->isRefreshing());
}

TEST_F(MyThreadJoinPostListTest, TheNavigationBarIsLeftAsItIs) {
  answer(kJoined, R"({"items": []})");
  navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  ui.settle();
  // Taken after the root is shown, so changes made by showing it do not count against the page.
  const auto before = navigation->navigationBarChanges().size();
  navigation->pushViewController(page, true);
  ui.runAnimations();
  navigation->popViewController(true);
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(navigation->navigationBarChanges().size(), before);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

}  // namespace
