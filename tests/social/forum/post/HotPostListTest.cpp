// The hot post list as a reader meets it: opened in a navigation controller over the loopback
// interaction and forum services, refreshed, paged, and edited by the other pages' notifications.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "PostPagesFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumDataSaveManager.h"
#include "social/forum/post/HotPostViewController.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/postlist/HotEmptyCell.h"
#include "social/forum/postlist/HotPostCell.h"
#include "social/forum/postlist/HotPostCellHandler.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Runs the hot list against scripted server answers and checks what the page holds, shows and
// sends. A load is a chain of three requests: the heat page names the posts, their ids go into the
// body of the posts request, and the counters request brings the praise. Tests therefore set
// answers before the page is opened or reloaded, and wait for the third request before they rely
// on positions in the server's log. Notifications, direct calls on the page and taps then drive
// the later loads and edits.
constexpr const char* kHeat = "GET filters/FORUM/OBJECT";
constexpr const char* kPosts = "POST posts/list";
constexpr const char* kCounters = "POST counters/object/FORUM/OBJECT";

// Builds the heat answer, one value and score for each pair. std::to_string writes a double with
// six decimals, so the pair p1 and 5.5 gets the score 5.500000. Ids are pasted in without
// escaping, so they must not hold quotes.
std::string heatJSON(const std::vector<std::pair<std::string, double>>& entries) {
  std::string out = R"({"items": [)";
  for (std::size_t i = 0; i < entries.size(); ++i)
    out += (i ? ", " : "") + std::string(R"({"value": ")") + entries[i].first + R"(", "score": )" +
           std::to_string(entries[i].second) + "}";
  return out + "]}";
}

// Gives each id the same score of 1, for tests where only the ids and their number matter.
std::string heatOf(const std::vector<std::string>& ids) {
  std::vector<std::pair<std::string, double>> entries;
  for (const auto& id : ids)
    entries.emplace_back(id, 1);
  return heatJSON(entries);
}

class HotPostListTest : public PostPagesTest {
 protected:
  // Showing the page builds its table and starts the first load, so the answers have to be in
  // place before this call. rows() and row() dereference the table and work only once the page has
  // been shown.
  void open() {
    navigation = ui.showInNavigation(page);
    ui.settle();
  }
  // The row scrolled into view.
  std::shared_ptr<HotPostCell> row(long index) {
    // The scroll is not animated, so the row is in place for the lookup that follows. The cast
    // gives null if the row holds another cell class, such as the empty row.
    page->contentTableView()->scrollToRow({0, index}, plat::TableView::ScrollPosition::Top, false);
    return std::dynamic_pointer_cast<HotPostCell>(page->contentTableView()->cellForRow({0, index}));
  }
  // Counts what the table shows, not the posts: an empty list counts 1 for its empty row, and a
  // failed first load counts 0.
  long rows() { return page->contentTableView()->numberOfRows(0); }
  // Counts requests of all kinds since the server started, and is also true when more than count
  // have come.
  bool requestsReach(std::size_t count) {
    return until([&] { return server.requestCount() >= count; });
  }

  std::shared_ptr<HotPostViewController> page = std::make_shared<HotPostViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(HotPostListTest, AHeatPageBecomesRowsInTheAnswersOrderWithHeatRanksAndPraise) {
  // p3 has heat but gets no post, and p4 below is a post without heat, so both kinds of mismatch
  // are covered.
  answer(kHeat, heatJSON({{"p1", 5.5}, {"p2", 3}, {"p3", 1}}));
  // The posts come in another order, and one without a heat entry.
  answer(kPosts, itemsJSON({postJSON("p2", 12), postJSON("p1", 11), postJSON("p4", 14)}));
  answer(kCounters,
         R"({"items": [{"id": "p1", "praise": 7, "is_praised": true}, {"id": "p4", "praise": 2}]})");
  open();
  // The praise arrives with the third answer, after the posts. Waiting for p1's 7 makes sure that
  // the whole chain has run before the request log is read.
  ASSERT_TRUE(until([&] { return page->posts().size() == 3 && page->posts()[1]->praiseNum == 7; }));

  EXPECT_EQ(lines(), (std::vector<std::string>{kHeat, kPosts, kCounters}));
  const auto requests = server.requests();
  EXPECT_EQ(requests[0].param("page"), "0");
  EXPECT_EQ(requests[0].param("size"), "20");
  // The ids go out in the heat page's order, p3 included, since nothing tells yet that its post
  // will be missing.
  EXPECT_EQ(plat::Value::fromJSON(requests[1].body)["object_ids"],
            plat::Value::fromJSON(R"(["p1", "p2", "p3"])"));
  // The list keeps the order of the posts answer, not that of the heat page or the score.
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"p2", "p1", "p4"}));

  ASSERT_EQ(rows(), 3);
  // Heat is matched by id, not by position: p2 has 3, p1 has 5.5, and p4 has no entry and shows
  // 0.0C.
  const std::vector<std::string> heat{"3.0C", "5.5C", "0.0C"};
  for (long i = 0; i < 3; ++i) {
    EXPECT_EQ(row(i)->heatLabel()->text(), heat[std::size_t(i)]) << i;
    // The rank is the row's place in the list, so p2 with 3.0C is ranked 1, above p1 with 5.5C.
    EXPECT_EQ(row(i)->rankLabel()->text(), std::to_string(i + 1)) << i;
    EXPECT_FALSE(row(i)->rankImageView()->isHidden()) << i;
  }
  EXPECT_TRUE(page->posts()[1]->isPraised);
  // Counters go only to the posts they were asked for.
  EXPECT_EQ(page->posts()[2]->praiseNum, 0u);
  // p2 has no entry in the counters answer, so its number stays 0.
  EXPECT_EQ(page->posts()[0]->praiseNum, 0u);
  // Three entries: there is no next page.
  EXPECT_TRUE(page->noMoreData());
  // The first post's pid is kept for the other components.
  EXPECT_TRUE(until([] { return ForumDataSaveManager::currentManager()->getMaxHotForumPid() == 12; }));
}

// Twenty is the page size sent with the request, so a full page leaves paging open while a page of
// 19 closes it.
TEST_F(HotPostListTest, TwentyEntriesAllowTheNextPageAndNineteenEndPaging) {
  answer(kHeat, heatOf(ids("p", 20)));
  answer(kPosts, postsJSON(ids("p", 20)));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(until([&] { return page->posts().size() == 20; }));
  EXPECT_FALSE(page->noMoreData());
  // The first load has to send its counters request before the next load starts; only then is the
  // next heat request at index 3 of the log.
  ASSERT_TRUE(requestsReach(3));

  // Rows 11 and on carry no badge.
  EXPECT_FALSE(row(9)->rankImageView()->isHidden());
  EXPECT_EQ(row(9)->rankLabel()->text(), "10");
  EXPECT_TRUE(row(10)->rankImageView()->isHidden());
  EXPECT_TRUE(row(10)->rankLabel()->isHidden());

  // New ids, so that no post is dropped as a repeat: 20 held plus 19 new make 39.
  answer(kHeat, heatOf(ids("q", 19)));
  answer(kPosts, postsJSON(ids("q", 19)));
  page->loadTheMoreData();
  ASSERT_TRUE(until([&] { return page->posts().size() == 39; }));
  const auto heat = server.requests()[3];
  EXPECT_EQ(lineOf(heat), kHeat);
  EXPECT_EQ(heat.param("page"), "1");
  EXPECT_TRUE(page->noMoreData());
  // This array gathers the ids across pages, 20 + 19.
  EXPECT_EQ(page->postAllIDArray().size(), 39u);
}

TEST_F(HotPostListTest, LoadMoreWithFewerThanTwentyEntriesHeldSendsNothing) {
  answer(kHeat, heatOf(ids("p", 3)));
  answer(kPosts, postsJSON(ids("p", 3)));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(until([&] { return page->posts().size() == 3; }));
  ASSERT_TRUE(requestsReach(3));
  page->loadTheMoreData();
  // Gives a wrongly sent request the time to reach the server; without this the count could be
  // read too early.
  ui.settle();
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST_F(HotPostListTest, AnEmptyFirstPageShowsTheEmptyRowAndEndsPaging) {
  answer(kHeat, R"({"items": []})");
  // The table does not exist until the page has been shown.
  EXPECT_EQ(page->contentTableView(), nullptr);
  open();
  // posts() is empty both before and after this answer. The optional id array tells the two apart:
  // it gets a value once the heat page has answered, even with no ids.
  ASSERT_TRUE(until([&] { return page->postIDArray().has_value(); }));
  ui.settle();
  ASSERT_EQ(rows(), 1);
  const auto empty = std::dynamic_pointer_cast<HotEmptyCell>(page->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->createButton()->isHidden());
  // The empty row is as tall as the table, so it fills the visible list.
  EXPECT_DOUBLE_EQ(page->contentTableView()->rectForRow({0, 0}).height(),
                   page->contentTableView()->frame().height());
  EXPECT_TRUE(page->noMoreData());
  // With no ids to ask for, the chain stops after the heat request.
  EXPECT_EQ(lines(), (std::vector<std::string>{kHeat}));
}

TEST_F(HotPostListTest, ACounterErrorLeavesThePostsAsTheyCame) {
  answer(kHeat, heatOf({"p1", "p2"}));
  answer(kPosts, postsJSON({"p1", "p2"}));
  answer(kCounters, R"({"code": "CMT/SERVER"})", 500);
  open();
  ASSERT_TRUE(until([&] { return page->posts().size() == 2; }));
  // The posts are there before the counters fail, so the failing request must have been sent and
  // its answer handled before the checks mean anything.
  ASSERT_TRUE(requestsReach(3));
  ui.settle();
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(page->posts()[0]->praiseNum, 0u);
  EXPECT_FALSE(page->posts()[0]->isPraised);
}

TEST_F(HotPostListTest, TheOtherPagesEditsReachTheirRowsAndAnUnknownPostChangesNothing) {
  answer(kHeat, heatOf({"p1", "p2", "p3"}));
  answer(kPosts, postsJSON({"p1", "p2", "p3"}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(until([&] { return page->posts().size() == 3; }));
  ASSERT_TRUE(requestsReach(3));
  ui.settle();
  const auto center = plat::NotificationCenter::defaultCenter();

  // Posted from the test's own thread, a notification has done its work when post() returns, so
  // the checks follow without a wait. An id the list does not hold removes nothing.
  center->post("deletePostSuccess", plat::Value("nope"));
  EXPECT_EQ(rows(), 3);
  center->post("deletePostSuccess", plat::Value("p2"));
  // p3 moves up to index 1, which the checks below rely on.
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"p1", "p3"}));
  EXPECT_EQ(rows(), 2);

  // A separate object with p3's id, as another page would hold it. The list has to find its own
  // post by that id and take over the numbers.
  auto changed = post("p3", "x");
  changed->isPraised = true;
  changed->praiseNum = 9;
  changed->postInfo.commentNum = 4;
  center->post("PraiseOrCancel", plat::Value(changed));
  center->post("ThreadCreateOrDelete", plat::Value(changed));
  EXPECT_TRUE(page->posts()[1]->isPraised);
  EXPECT_EQ(page->posts()[1]->praiseNum, 9u);
  EXPECT_EQ(page->posts()[1]->postInfo.commentNum, 4u);
  // The visible button has to follow as well, not only the stored post.
  EXPECT_EQ(row(1)->bottomSubCell()->praiseButton()->titleForState(plat::kStateNormal), "9");

  auto stranger = post("p9", "x");
  stranger->praiseNum = 5;
  center->post("PraiseOrCancel", plat::Value(stranger));
  center->post("ThreadCreateOrDelete", plat::Value(stranger));
  // This notification carries no object; posts and rows stay as they are.
  center->post("forum_person_avatar_chagne");
  EXPECT_EQ(page->posts()[0]->praiseNum, 0u);
  EXPECT_EQ(rows(), 2);
}

TEST_F(HotPostListTest, ARefreshPostedOnAWorkerThreadRunsOnTheMainQueue) {
  answer(kHeat, heatOf({"p1"}));
  answer(kPosts, postsJSON({"p1"}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(until([&] { return page->posts().size() == 1; }));
  ASSERT_TRUE(requestsReach(3));

  answer(kHeat, heatOf({"p5", "p6"}));
  answer(kPosts, postsJSON({"p5", "p6"}));
  // join() only ensures that the notification has been posted. The new posts come later, so they
  // need the wait below, which also runs the refresh animation whose end starts the load.
  std::thread([] { plat::NotificationCenter::defaultCenter()->post("forum_star_refresh_hotlist"); }).join();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2; }));
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"p5", "p6"}));
  EXPECT_EQ(lineOf(server.requests()[3]), kHeat);
  // Page 0 again: a refresh starts over and replaces p1 rather than adding to it.
  EXPECT_EQ(server.requests()[3].param("page"), "0");
}

TEST_F(HotPostListTest, ANextPageOverlappingARefreshNeverShowsAPostTwice) {
  answer(kHeat, heatOf(ids("p", 20)));
  answer(kPosts, postsJSON(ids("p", 20)));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(until([&] { return page->posts().size() == 20; }));
  ASSERT_TRUE(requestsReach(3));

  // A next page that repeats two shown posts adds only the new ones.
  answer(kHeat, heatOf({"p3", "p19", "q1"}));
  answer(kPosts, postsJSON({"p3", "p19", "q1"}));
  page->loadTheMoreData();
  // p3 and p19 are already shown, so the 20 rows grow by q1 alone.
  ASSERT_TRUE(until([&] { return page->posts().size() == 21; }));
  EXPECT_EQ(page->posts().back()->postInfo.uuid, "q1");

  // The posts of a next page still on their way when a refresh has answered belong to the list
  // that refresh replaced.
  answer(kHeat, heatOf(ids("p", 20)));
  answer(kPosts, postsJSON(ids("p", 20)));
  page->refreshTableView();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20; }));
  // Three loads of three requests each: the opening, the next page and the refresh. The counts
  // below go on from 9.
  ASSERT_TRUE(requestsReach(9));
  answer(kHeat, heatOf({"r1"}));
  // Answers are used in turn: the next page gets the gated r1 and is held, while the reload after
  // it gets the twenty posts at once. This works only if the next page's request arrives first,
  // which the wait for 11 secures.
  answer(kPosts, std::vector<Answer>{{200, postsJSON({"r1"}), true}, {200, postsJSON(ids("p", 20)), false}});
  closeGate();
  page->loadTheMoreData();
  ASSERT_TRUE(requestsReach(11));
  // Requests 10 and 11 are the next page's heat and posts; the second of them now waits at the
  // gate.
  EXPECT_EQ(lines()[10], kPosts);
  answer(kHeat, heatOf(ids("p", 20)));
  page->loadTheData();
  ASSERT_TRUE(requestsReach(13));
  // There were 20 posts before this load too, so their number alone would not show a change; the
  // id array is checked with it.
  ASSERT_TRUE(until([&] { return page->posts().size() == 20 && page->postIDArray()->size() == 20; }));
  openGate();
  // 9 so far, 2 for the held page and 3 for the reload make 14.
  ASSERT_TRUE(requestsReach(14));
  ui.settle();
  // A late r1 would show here as a 21st post.
  EXPECT_EQ(idsOf(page->posts()), ids("p", 20));
  EXPECT_EQ(rows(), 20);
}

TEST_F(HotPostListTest, AFirstPageWhosePostsFailSaysSoNotTheRowsItReplaced) {
  answer(kHeat, heatOf({"p1", "p2"}));
  answer(kPosts, postsJSON({"p1", "p2"}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(until([&] { return page->posts().size() == 2; }));
  ASSERT_TRUE(requestsReach(3));
  ASSERT_EQ(rows(), 2);

  // Only the posts answer changes. The heat answer set above stays in force, so the load gets its
  // ids and fails at its second step, which is request 5.
  answer(kPosts, R"({"code": "FORUM/SERVER"})", 500);
  page->loadTheData();
  ASSERT_TRUE(until([&] { return server.requestCount() >= 5; }));
  // Zero rows means that neither the old rows nor the empty row is shown, as the empty row would
  // count 1.
  ASSERT_TRUE(until([&] { return rows() == 0; }));
  EXPECT_TRUE(page->posts().empty());
  EXPECT_TRUE(loadFailure(*page->contentTableView())) << "a failed load is no empty list";
}

// Without a network the list says it could not load, not that there are no hot posts, and its
// button loads it again once the network is back.
TEST_F(HotPostListTest, OfflineTheListSaysItCouldNotLoadAndLoadsAgainOnRequest) {
  answer(kHeat, heatOf({"p1", "p2"}));
  answer(kPosts, postsJSON({"p1", "p2"}));
  answer(kCounters, R"({"items": []})");
  // The answers are ready, so the missing network is the only cause of the failure.
  switchNetwork(false);
  open();
  ASSERT_TRUE(until([&] { return loadFailure(*page->contentTableView()) != nullptr; }));
  ui.settle();
  EXPECT_EQ(rows(), 0) << "no empty row: nobody knows yet whether there are hot posts";
  const auto failure = loadFailure(*page->contentTableView());
  EXPECT_EQ(failure->retryButton()->titleForState(plat::kStateNormal),
            ForumComponentHelper::localizedString(ForumBaseTableViewController::kRetryKey));
  EXPECT_FALSE(failure->messageLabel()->text().empty());
  // One failure, one notice: no toast says the words the list says.
  time.advance(std::chrono::milliseconds(100));
  ui.settle();
  // Collects the text of the visible notices over both the window and the page, since a toast may
  // be attached to either.
  std::vector<std::string> toasts;
  for (const plat::ViewPtr& over : {plat::ViewPtr(window), page->view()})
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(over))
      if (!hud->isHidden()) toasts.push_back(hud->labelText() + hud->detailsLabelText());
  EXPECT_EQ(std::count(toasts.begin(), toasts.end(), failure->messageLabel()->text()), 0)
      << toasts.size() << " notices";

  // The network has to be back before the tap, or the new load would fail like the first.
  switchNetwork(true);
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.settleAnimated());
  ASSERT_TRUE(until([&] { return page->posts().size() == 2; }));
  ui.settle();
  EXPECT_EQ(rows(), 2);
  EXPECT_FALSE(loadFailure(*page->contentTableView()));
}

TEST_F(HotPostListTest, ARowOpensItsPostWithTheBarKeptHidden) {
  answer(kHeat, heatOf({"p1"}));
  answer(kPosts, postsJSON({"p1"}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(until([&] { return page->posts().size() == 1; }));
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  page->didSelectRow(*page->contentTableView(), {0, 0});
  ui.settle();
  // The fixture registers doubles for the screens a row can open, and each one made is added to
  // this list with its arguments.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "PostDetailViewController");
  EXPECT_EQ(opened[0]->arguments["postId"], "p1");
  // s1 is the section id inside the post's forum_summary, as postJSON writes it.
  EXPECT_EQ(opened[0]->arguments["sectionId"], "s1");
  EXPECT_EQ(opened[0]->arguments["isFromeSection"].boolValue(), false);
  EXPECT_TRUE(opened[0]->hidesBottomBarWhenPushed());
  EXPECT_TRUE(page->isNextNavHidden());
  EXPECT_EQ(navigation->topViewController(), opened[0]);
}

}  // namespace

namespace {

// The segmented hot page double that holds the hot list as its child.
class SegmentedParent : public plat::ViewController, public ForumIndexedPage {
 public:
  // Keeps each index asked for, in order, so a test can check both the value and the number of
  // calls.
  void changeIndex(long index) override { indices.push_back(index); }
  void refreshTableView() override {}
  std::vector<long> indices;
};

TEST_F(HotPostListTest, PushedOverAPageWithTheBarItHidesItAndPoppingShowsItAgain) {
  answer(kHeat, R"({"items": []})");
  const auto below = std::make_shared<OpenedPage>("Below", plat::Value());
  navigation = ui.showInNavigation(below);
  ui.settle();
  // The bar must be visible at the start, or the last check would not show that the page gives it
  // back.
  ASSERT_FALSE(navigation->isNavigationBarHidden());
  navigation->pushViewController(page, false);
  ui.runAnimations();
  ui.settle();
  // The flag tells how the bar was before the push: it was shown, so the pop has to bring it back.
  EXPECT_FALSE(page->isBeforeNavHidden());
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  navigation->popViewController(false);
  ui.runAnimations();
  ui.settle();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

TEST_F(HotPostListTest, TheEmptyRowsButtonAsksTheParentForItsFirstSegment) {
  answer(kHeat, R"({"items": []})");
  const auto parent = std::make_shared<SegmentedParent>();
  // The page needs a parent here, because the button's request goes to the parent page's
  // changeIndex.
  parent->addChildViewController(page);
  parent->view()->addSubview(page->view());
  ui.show(parent);
  ASSERT_TRUE(until([&] { return page->postIDArray().has_value(); }));
  std::dynamic_pointer_cast<HotPostCellHandler>(page->cellHandler())->createButtonClick();
  EXPECT_EQ(parent->indices, std::vector<long>{0});
}

}  // namespace
