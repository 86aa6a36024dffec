// The followed sections' timeline: its cached first page, paging by activity time, the praise
// counters, the other pages' edits and the navigation bar hand-over.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TimelineFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/postlist/MyAllGroupEmptyCell.h"
#include "social/forum/postlist/SubscribePostCellHandler.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Runs the followed sections' timeline against canned rows and counters and checks what it shows,
// what it asks for and what it does to the navigation bar. Rows arrive first, then a counter
// request for the ids of those rows, whose answer is merged into the list. Tests therefore wait
// for the counter request before they count requests, go offline or close the page. A stored first
// page outlives the page instance, so close() followed by open() shows how a new page starts from
// it.
class PostSubscriptionTest : public TimelineTest {
 protected:
  // Returns the page instead of storing it, while the navigation controller is stored as a side
  // effect.
  std::shared_ptr<Counting<PostSubscriptionViewController>> open() {
    auto made = std::make_shared<Counting<PostSubscriptionViewController>>();
    navigation = ui.showInNavigation(made);
    ui.settle();
    return made;
  }
  // Ends the animations, takes the page off the window and drops both references, so that the next
  // open() starts from a new instance with its flags unset.
  void close() {
    ui.runAnimations();
    window->setRootViewController(nullptr);
    ui.settle();
    navigation.reset();
    page.reset();
  }

  // Empty until a test assigns it, and empty again after close().
  std::shared_ptr<Counting<PostSubscriptionViewController>> page;
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(PostSubscriptionTest, TheFirstPageGoesThroughTheCacheAndEveryLaterOnlineRefreshIsForced) {
  answer(kRss, timedPostsJSON({"p0", "p1", "p2"}));
  // Names p1 alone, so p0 must keep its count of 0 after the merge.
  answer(kCounters, R"({"items": [{"id": "p1", "praise": 4, "is_praised": true}]})");
  page = open();
  // The flag is unset until the first rows are in. From then on an online refresh is forced past
  // the stored rows.
  EXPECT_FALSE(page->cacheMode());
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 3; }));
  EXPECT_TRUE(page->cacheMode());
  ASSERT_EQ(countOf(kRss), 1u);
  const auto first = requestsOf(kRss)[0];
  EXPECT_EQ(first.param("$count"), "false") << first.target;
  EXPECT_EQ(first.param("$limit"), "20") << first.target;
  EXPECT_EQ(first.param("$uid"), "1001") << first.target;
  // The largest signed 64-bit time: no upper bound.
  EXPECT_EQ(first.param("max_active"), "9223372036854775807") << first.target;
  // The counters of the page's posts, merged by post id.
  ASSERT_TRUE(until([&] { return page->posts()[1]->praiseNum == 4; }));
  EXPECT_TRUE(page->posts()[1]->isPraised);
  EXPECT_EQ(page->posts()[0]->praiseNum, 0u);
  EXPECT_EQ(requestsOf(kCounters)[0].param("$select"), "comment,praise,favor");
  EXPECT_EQ(counterIDs(), (std::vector<std::vector<std::string>>{{"p0", "p1", "p2"}}));
  // Counts the rows whose counters have been dealt with, here all three.
  EXPECT_EQ(page->nowIndex(), 3);
  rssStored();

  // The stored rows are fresh, yet the refresh asks the server.
  answer(kRss, timedPostsJSON({"n0", "p0"}));
  page->refreshView();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2; }));
  EXPECT_EQ(countOf(kRss), 2u);
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"n0", "p0"}));
}

// Opens the page three times. The first load stores p0 and p1. The second finds them fresh and
// sends no row request, so x0 never shows. The third finds them expired: it lists them, then
// replaces them with q0 to q2. Each replacement asks for counters, which brings the total from 2
// to 4.
TEST_F(PostSubscriptionTest, StoredRowsThenTheServersRowsReplaceTheListTwiceAndAskCountersTwice) {
  answer(kRss, timedPostsJSON({"p0", "p1"}));
  answer(kCounters, R"({"items": []})");
  page = open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2; }));
  ASSERT_TRUE(until([&] { return countOf(kCounters) == 1; }));
  rssStored();
  close();

  // A new page instance's first load is not forced: fresh stored rows answer alone.
  answer(kRss, timedPostsJSON({"x0"}));
  page = open();
  ASSERT_TRUE(animateUntil([&] { return countOf(kCounters) == 2; }));
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"p0", "p1"}));
  EXPECT_EQ(countOf(kRss), 1u);
  close();

  // And over stored rows older than their expiry.
  time.advance(std::chrono::seconds(RssCacheDao::kExpire + 60));
  answer(kRss, timedPostsJSON({"q0", "q1", "q2"}));
  page = open();
  // Two more counter requests prove that both the stored rows and the server's rows were taken as
  // a list.
  ASSERT_TRUE(animateUntil([&] { return countOf(kCounters) == 4; }));
  ASSERT_TRUE(until([&] { return page->posts().size() == 3; }));
  EXPECT_EQ(countOf(kRss), 2u);
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"q0", "q1", "q2"}));
  // The two counter requests are in flight together, so either may reach the server first.
  const auto asked = counterIDs();
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_THAT((std::vector<std::vector<std::string>>{asked[2], asked[3]}),
              testing::UnorderedElementsAre(std::vector<std::string>{"p0", "p1"},
                                            std::vector<std::string>{"q0", "q1", "q2"}));
}

TEST_F(PostSubscriptionTest, OfflineTheStoredRowsFillTheListAndTheRefreshStaysUnforced) {
  answer(kRss, timedPostsJSON({"p0", "p1"}));
  answer(kCounters, R"({"items": []})");
  page = open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2; }));
  // The online page's counters reach the server after its rows: counted before going offline,
  // so that the count below holds only what was asked offline.
  ASSERT_TRUE(until([&] { return countOf(kCounters) == 1; }));
  rssStored();
  close();

  setOnline(false);
  // Rows that differ from the stored ones, so a load that reached the server would show up as q0.
  answer(kRss, timedPostsJSON({"q0"}));
  page = open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2; }));
  page->refreshView();
  ui.runAnimations();
  // The refresh's load has ended, and whatever it sent has arrived.
  ASSERT_TRUE(ui.settleQueued());
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->contentTableView())->isRefreshing());
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"p0", "p1"}));
  // Neither load reached the server, and no counters were asked offline.
  EXPECT_EQ(countOf(kRss), 1u);
  EXPECT_EQ(countOf(kCounters), 1u);
}

// A next page is bounded by the activity time of the last row held, not by a page number. The
// second answer has 19 rows, one fewer than the limit, so the list ends at 20 + 19 = 39.
TEST_F(PostSubscriptionTest, NextPagesFollowTheLastRowsActivityAndAShortPageEndsPaging) {
  answer(kRss, timedPostsJSON(ids("p", 20)));
  answer(kCounters, R"({"items": []})");
  page = open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20; }));
  // The first page's counters are asked and answered before the next page is: the two counter
  // requests are then the two pages' in order.
  ASSERT_TRUE(until([&] { return page->nowIndex() == 20; }));
  EXPECT_FALSE(page->noMoreData());
  // Kept before the next page is loaded, because back() is a different row afterwards.
  const auto bound = page->posts().back()->minActiveAt;
  ASSERT_GT(bound, 0);

  answer(kRss, timedPostsJSON(ids("p", 19, 20), 1766700000));
  page->loadMoreData();
  ASSERT_TRUE(until([&] { return page->posts().size() == 39; }));
  const auto next = requestsOf(kRss).back();
  EXPECT_EQ(next.param("max_active"), std::to_string(bound)) << next.target;
  EXPECT_EQ(next.param("$limit"), "20") << next.target;
  EXPECT_EQ(next.param("$count"), "false") << next.target;
  // The first page's request carried the user id; a next page's must not.
  EXPECT_FALSE(next.params.contains("$uid")) << next.target;
  EXPECT_TRUE(page->noMoreData());
  EXPECT_EQ(page->posts()[20]->postInfo.uuid, "p20");
  ASSERT_TRUE(until([&] { return countOf(kCounters) == 2; }));
  // The index moves from 20 to 39 once the second page's counters are in, and just the 19 new ids
  // were asked for.
  ASSERT_TRUE(until([&] { return page->nowIndex() == 39; }));
  EXPECT_EQ(counterIDs()[1], ids("p", 19, 20));

  // Offline, the footer ends with no request.
  setOnline(false);
  // Both counter requests have arrived by now, so a higher number could only come from the call
  // below.
  const auto sent = server.requestCount();
  page->loadMoreData();
  ui.settle();
  EXPECT_EQ(server.requestCount(), sent);
  EXPECT_EQ(page->posts().size(), 39u);
}

// The empty list still has one row, which holds the tip, so the number of table rows is not the
// number of posts. No counters are asked for, as there are no ids to send.
TEST_F(PostSubscriptionTest, AnEmptyListShowsTheFollowedSectionsTipAndPagesNothing) {
  answer(kRss, R"({"items": []})");
  page = open();
  ASSERT_TRUE(animateUntil([&] { return page->hasRows(); }));
  ui.settle();
  EXPECT_TRUE(page->noMoreData());
  // The tip's row is the one cell of the first section.
  ASSERT_EQ(page->contentTableView()->numberOfRows(0), 1);
  const auto empty =
      std::dynamic_pointer_cast<MyAllGroupEmptyCell>(page->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->contentView()->viewWithTagAs<plat::Label>(SubscribePostCellHandler::kEmptyTextTag)->text(),
            ForumComponentHelper::localizedString("SubscribePostCellHandler.NoFollowPostTip"));
  page->loadMoreData();
  ui.settle();
  EXPECT_EQ(lines(), std::vector<std::string>{kRss});
}

// The first page's late answer also names q0, with 9 praises, but it was asked for p0 to p19 only.
// Once the gate opens, p0 gets its 7 while q0 keeps the 2 from its own request. Merging by id over
// the whole list would overwrite the newer count.
TEST_F(PostSubscriptionTest, CountersOfAnEarlierPageReachOnlyTheRowsTheyWereAskedFor) {
  answer(kRss, timedPostsJSON(ids("p", 20)));
  answer(
      kCounters,
      std::vector<Answer>{
          // The first page's counters wait until the next page has its own.
          {200,
           R"({"items": [{"id": "p0", "praise": 7, "is_praised": true}, {"id": "q0", "praise": 9, "is_praised": true}]})",
           true},
          {200, R"({"items": [{"id": "q0", "praise": 2, "is_praised": false}]})", false}});
  closeGate();
  page = open();
  // Without animations from here: they run the clock, and with it the requests' time-outs.
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20; }));
  // The held answer has to be taken by the first page's request before the next page is loaded;
  // otherwise the second page would get it.
  ASSERT_TRUE(until([&] { return countOf(kCounters) == 1; }));
  answer(kRss, timedPostsJSON({"q0", "q1"}, 1766700000));
  page->loadMoreData();
  // Row 20 is q0, the first one after the 20 rows of the first page.
  ASSERT_TRUE(until([&] { return page->posts().size() == 22 && page->posts()[20]->praiseNum == 2; }));
  openGate();
  ASSERT_TRUE(until([&] { return page->posts()[0]->praiseNum == 7; }));
  EXPECT_EQ(page->posts()[20]->praiseNum, 2u);
  // The late answer must not set the index back to 20; it stays at 20 + 2 = 22.
  EXPECT_EQ(page->nowIndex(), 22);
}

// Each edit is checked right after its post, so the page has to handle these notifications before
// post() returns.
TEST_F(PostSubscriptionTest, OtherPagesEditsReachOnlyTheirListedRows) {
  answer(kRss, timedPostsJSON({"p0", "p1", "p2"}));
  answer(kCounters, R"({"items": []})");
  page = open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 3; }));
  ASSERT_TRUE(until([&] { return countOf(kCounters) == 1; }));
  ui.settle();
  const auto center = plat::NotificationCenter::defaultCenter();
  // Compared later to see that the table was asked for its contents again.
  const auto asksBefore = page->asks;

  // A post that is not listed must neither remove a row nor change a count.
  center->post("deletePostSuccess", plat::Value("elsewhere"));
  auto praised = post("elsewhere", "x");
  praised->praiseNum = 8;
  center->post("PraiseOrCancel", plat::Value(praised));
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"p0", "p1", "p2"}));
  EXPECT_EQ(page->posts()[0]->praiseNum, 0u);

  center->post("deletePostSuccess", plat::Value("p1"));
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"p0", "p2"}));
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 2);

  // A separate object with the same id stands for the other page's copy. The listed row takes over
  // its praise count and flag. After the removal of p1, p2 is at position 1.
  praised = post("p2", "x");
  praised->praiseNum = 5;
  praised->isPraised = true;
  center->post("PraiseOrCancel", plat::Value(praised));
  auto replied = post("p0", "x");
  replied->postInfo.commentNum = 6;
  // A reply edit carries over the comment number alone. The 99 is there to show up if the praise
  // count were copied too.
  replied->praiseNum = 99;
  center->post("ThreadCreateOrDelete", plat::Value(replied));
  EXPECT_EQ(page->posts()[1]->praiseNum, 5u);
  EXPECT_TRUE(page->posts()[1]->isPraised);
  EXPECT_EQ(page->posts()[0]->postInfo.commentNum, 6u);
  EXPECT_EQ(page->posts()[0]->praiseNum, 0u);

  // Read again, since the edits themselves have already raised it, and the avatar change must
  // cause a reload of its own.
  const auto asksAfterEdits = page->asks;
  EXPECT_GT(asksAfterEdits, asksBefore);
  center->post("forum_person_avatar_chagne", plat::Value());
  EXPECT_GT(page->asks, asksAfterEdits);
  // Without server requests, and the counter state is the page's own.
  EXPECT_EQ(countOf(kRss), 1u);
  EXPECT_EQ(page->postIDArray(), (std::vector<std::string>{"p0", "p1", "p2"}));
}

// The bar ends up hidden in all four cases; they differ in the call made. A root page with the bar
// already hidden makes none. The hiding is animated only when the page was pushed and the bar was
// visible before, so a pushed page with a hidden bar still makes a call, but without animation.
TEST_F(PostSubscriptionTest, TheBarIsHiddenOnAppearingUnlessAloneWithBothFlagsSet) {
  answer(kRss, R"({"items": []})");
  struct Case {
    bool pushed;
    bool barHiddenBefore;
    std::vector<plat::NavigationController::BarChange> expected;
  };
  for (const Case& c : {Case{false, true, {}}, Case{false, false, {{true, false}}},
                        Case{true, true, {{true, false}}}, Case{true, false, {{true, true}}}}) {
    // A new page per case, because the page remembers the bar's state from before it appeared.
    page = std::make_shared<Counting<PostSubscriptionViewController>>();
    const plat::ViewControllerPtr root =
        c.pushed ? std::make_shared<plat::ViewController>() : plat::ViewControllerPtr(page);
    navigation = std::make_shared<plat::NavigationController>(root);
    navigation->setNavigationBarHidden(c.barHiddenBefore, false);
    ui.show(navigation);
    ui.settle();
    // The root is shown and settled first, so the push is a real transition and not part of the
    // first display.
    if (c.pushed) {
      navigation->pushViewController(page, true);
      ui.runAnimations();
      ui.settle();
    }
    // After the test's own first call.
    const auto& changes = navigation->navigationBarChanges();
    const std::vector<plat::NavigationController::BarChange> made(changes.begin() + 1, changes.end());
    EXPECT_EQ(made, c.expected) << c.pushed << c.barHiddenBefore;
    // The earlier state is recorded even when no change is made, since leaving the page relies on
    // it.
    EXPECT_EQ(page->isBeforeNavHidden(), c.barHiddenBefore);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    close();
  }
}

// The page remembers that the bar was visible when it was pushed, and the pop shows it again with
// animation. The last recorded change is therefore {false, true}: not hidden, animated.
TEST_F(PostSubscriptionTest, LeavingByPopShowsTheBarThatWasShownBefore) {
  answer(kRss, R"({"items": []})");
  navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  ui.settle();
  page = std::make_shared<Counting<PostSubscriptionViewController>>();
  navigation->pushViewController(page, true);
  ui.runAnimations();
  ASSERT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_FALSE(page->isBeforeNavHidden());
  navigation->popViewController(true);
  ui.runAnimations();
  ui.settle();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_EQ(navigation->navigationBarChanges().back(), (plat::NavigationController::BarChange{false, true}));
}

}  // namespace
