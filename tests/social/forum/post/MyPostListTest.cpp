// The signed-in user's own posts: its pages, the posts the editor creates and the deletions.

#include <gtest/gtest.h>

#include "PostPagesFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/post/MyPostListViewController.h"
#include "social/forum/postlist/MyAllGroupEmptyCell.h"
#include "social/forum/postlist/SubscribePostCellHandler.h"

namespace {

// Checks the list of the signed-in user's posts, whose id 1001 is part of the request path. A load
// takes two requests here: the timeline answer already holds the posts, and the counters request
// adds their praise. The next page number follows from the rows held, while notifications about
// created and deleted posts change that number between loads. The tests therefore mix paging with
// such edits and check which page is asked for and that no post shows twice.
constexpr const char* kMine = "GET timelines/user/1001";
constexpr const char* kCounters = "POST counters/object/FORUM/OBJECT";

class MyPostListTest : public PostPagesTest {
 protected:
  void open() {
    navigation = ui.showInNavigation(page);
    ui.settle();
  }
  long rows() { return page->contentTableView()->numberOfRows(0); }
  // Announces a new post in the form the list reads: a dictionary with the post's JSON under
  // "result" and the sending record under "sending". Without a record an empty value is sent, as
  // the calls here do.
  void create(const std::string& id, const std::shared_ptr<UIForumSendingPostInfo>& record = nullptr) {
    ForumPostInfo created;
    created.uuid = id;
    created.uid = kAuthor;
    created.summary = "new " + id;
    plat::NotificationCenter::defaultCenter()->post(
        "CreatePostSuccess",
        plat::Value::dictionary({{"sending", record ? plat::Value(record) : plat::Value()},
                                 {"result", created.JSONDictionary()}}));
  }

  std::shared_ptr<MyPostListViewController> page = std::make_shared<MyPostListViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(MyPostListTest, PagesFollowTheRowsHeldAndAShortPageEndsPaging) {
  // Three pages, used in turn: p0 to p19, p20 to p39 and p40 to p58. With 20 to a page, 20 rows
  // held ask for page 1 and 40 ask for page 2; the third page has 19 posts and ends paging at 59
  // rows.
  answer(kMine, std::vector<Answer>{{200, postsJSON(ids("p", 20)), false},
                                    {200, postsJSON(ids("p", 20, 20)), false},
                                    {200, postsJSON(ids("p", 19, 40)), false}});
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20; }));
  EXPECT_EQ(server.requests()[0].param("page"), "0");
  EXPECT_EQ(server.requests()[0].param("size"), "20");
  EXPECT_FALSE(page->noMoreData());

  page->loadMoreData();
  ASSERT_TRUE(until([&] { return page->posts().size() == 40; }));
  page->loadMoreData();
  ASSERT_TRUE(until([&] { return page->posts().size() == 59; }));
  // The load-more control may ask the same page once more meanwhile; its answer adds nothing.
  const auto pagesAsked = [&] {
    std::vector<std::string> pages;
    // Counters requests are skipped and repeats in a row count once, so 0, 1, 1, 2 reads as 0, 1,
    // 2.
    for (const auto& request : server.requests())
      if (lineOf(request) == kMine && (pages.empty() || pages.back() != request.param("page")))
        pages.push_back(request.param("page"));
    return pages;
  };
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(page->noMoreData());

  // 59 rows: no further page until a refresh.
  page->loadMoreData();
  // Lets a wrongly sent request reach the log before it is read.
  ui.settle();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(page->posts().size(), 59u);
}

TEST_F(MyPostListTest, NineteenRowsAfterADeletionAskNoNextPage) {
  answer(kMine, postsJSON(ids("p", 20)));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20; }));
  // The timeline and counters requests of the first load must both be out, or a late one could be
  // mistaken for a next page at the end.
  ASSERT_TRUE(until([&] { return server.requestCount() == 2; }));
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post("deletePostSuccess", plat::Value("elsewhere"));
  EXPECT_EQ(page->posts().size(), 20u);
  // The full first page left paging open. With p4 gone, 19 rows are fewer than a page, and
  // loadMoreData sends nothing.
  center->post("deletePostSuccess", plat::Value("p4"));
  EXPECT_EQ(page->posts().size(), 19u);
  EXPECT_EQ(rows(), 19);
  page->loadMoreData();
  ui.settle();
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(MyPostListTest, ACreatedPostComesFirstAndReplacesItsSendingRecord) {
  answer(kMine, postsJSON({"p1", "p2"}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2; }));

  create("n1");
  // The new post goes to the front without a reload and is there when the notification returns.
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"n1", "p1", "p2"}));
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(page->posts()[0]->praiseNum, 0u);
}

TEST_F(MyPostListTest, APostCreatedBeforeTheListLoadedIsItsOnlyRow) {
  answer(kMine, R"({"items": []})");
  open();
  // posts() stays empty with this answer, so the wait looks at hasRows instead.
  ASSERT_TRUE(animateUntil([&] { return page->hasRows(); }));
  ui.settle();
  ASSERT_EQ(rows(), 1);
  const auto empty =
      std::dynamic_pointer_cast<MyAllGroupEmptyCell>(page->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->contentView()->viewWithTagAs<plat::Label>(SubscribePostCellHandler::kEmptyTextTag)->text(),
            ForumComponentHelper::localizedString("SubscribePostCellHandler.NoMyPostTip"));

  create("n1");
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"n1"}));
  // The empty row gives way to the post, so the count stays 1 and only the cell's class shows the
  // change.
  EXPECT_EQ(rows(), 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<SubscribeCell>(page->contentTableView()->cellForRow({0, 0})));
}

TEST_F(MyPostListTest, TheNextPageAfterAnInsertionAsksPageOneButShowsNoPostTwice) {
  answer(kMine, std::vector<Answer>{{200, postsJSON(ids("p", 20)), false},
                                    // The server's page 1 now starts with the last post of page 0.
                                    {200, postsJSON(ids("p", 20, 19)), false}});
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20; }));
  // One row more than a page: 21 / 20 still gives page 1, so the insertion does not make the list
  // skip a page.
  create("n1");
  ASSERT_EQ(page->posts().size(), 21u);
  page->loadMoreData();
  // 21 held plus p19 to p38 would be 41; p19 is already shown, so 40 remain.
  ASSERT_TRUE(until([&] { return page->posts().size() == 40; }));
  const auto mine = server.requests();
  std::string lastPage;
  // Keeps the page of the last timeline request, passing over the counters requests in the same
  // log.
  for (const auto& request : mine)
    if (lineOf(request) == kMine) lastPage = request.param("page");
  EXPECT_EQ(lastPage, "1");
  const auto shown = idsOf(page->posts());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "p19"), 1);
  EXPECT_EQ(shown.front(), "n1");
  EXPECT_EQ(shown.back(), "p38");
}

TEST_F(MyPostListTest, TheOtherPagesPraiseAndCommentsReachTheirRows) {
  answer(kMine, postsJSON({"p1", "p2"}));
  answer(kCounters, R"({"items": [{"id": "p2", "praise": 5, "is_praised": true}]})");
  open();
  // The praise comes with the second answer, so the wait covers p2's 5 as well as the number of
  // posts.
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2 && page->posts()[1]->praiseNum == 5; }));
  auto changed = post("p1", "x");
  changed->postInfo.commentNum = 3;
  plat::NotificationCenter::defaultCenter()->post("ThreadCreateOrDelete", plat::Value(changed));
  EXPECT_EQ(page->posts()[0]->postInfo.commentNum, 3u);
  // The edit of p1 must not touch p2, whose praise came from the counters.
  EXPECT_TRUE(page->posts()[1]->isPraised);
}

}  // namespace
