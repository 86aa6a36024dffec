// The same-city list of one section: its requests and paging cursor, the pin, fine and praise
// edits from the other pages, and where a row leads.

#include <gtest/gtest.h>

#include "PostPagesFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "social/forum/post/ForumPostScreens.h"
#include "social/forum/post/TheSameCityPostViewController.h"
#include "social/forum/postlist/PostListEmptyCell.h"
#include "social/forum/postlist/SectionPostCell.h"

namespace {

// Requests are matched by method and path. s9 is the section the page is built with and 4401 the
// city code that open() sets; the query parameters are checked separately.
constexpr const char* kCity = "GET timelines/forum/s9/city/4401";
// The second request of a filled list: it brings the praise counts, which are not taken from the
// list answer.
constexpr const char* kCounters = "POST counters/object/FORUM/OBJECT";

class TheSameCityPostListTest : public PostPagesTest {
 protected:
  // The city code is set before the page is shown because showing it sends the first request,
  // whose path contains the code. Answers must therefore be registered before this call as well.
  void open() {
    page->setCityCode(4401);
    navigation = ui.showInNavigation(page);
    ui.settle();
  }
  long rows() { return page->contentTableView()->numberOfRows(0); }
  // Builds a list answer from ids and flags. The flag is a bit set: 1 marks a pinned post, 2 a
  // fine one, and 3 both.
  static std::string flagged(std::vector<std::pair<std::string, std::uint32_t>> posts) {
    std::vector<std::string> items;
    for (const auto& [id, flag] : posts)
      items.push_back(postJSON(id, 1, flag));
    return itemsJSON(items);
  }
  // What another page would send with a notification: a separate object with the same id. The list
  // has to find its own row by that id, as the two objects are not the same.
  static std::shared_ptr<UIForumPostInfo> withFlag(const std::string& id, std::uint32_t flag) {
    auto p = post(id, "x");
    p->postInfo.flag = flag;
    return p;
  }

  std::shared_ptr<TheSameCityPostViewController> page = std::make_shared<TheSameCityPostViewController>("s9");
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(TheSameCityPostListTest, TheFirstPageHasNoCursorAndTheNextCarriesTheLastRowsActivity) {
  std::vector<std::string> items;
  // Exactly 20 rows, a full page, so that the list expects more. The seconds run from 00 to 19 and
  // are padded to two digits, which gives every row its own activity time.
  for (int i = 0; i < 20; ++i)
    items.push_back(
        postJSON("p" + std::to_string(i), 1, 0,
                 "2026-12-27T10:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".000+0800"));
  answer(kCity, itemsJSON(items));
  answer(kCounters, R"({"items": [{"id": "p0", "praise": 3, "is_praised": true}]})");
  open();
  // Waits for the counters too, not just the rows. After this, request 0 is the list and request 1
  // the counters, which makes the next page request 2.
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 20 && page->posts()[0]->praiseNum == 3; }));
  const auto first = server.requests()[0];
  EXPECT_EQ(lineOf(first), kCity);
  EXPECT_EQ(first.params.count("max_active"), 0u) << first.target;
  EXPECT_EQ(first.param("$limit"), "20");
  EXPECT_FALSE(page->noMoreData());
  EXPECT_TRUE(navigation->isNavigationBarHidden());

  // 19 rows are one short of a full page: the list grows to 20 + 19 = 39 and now knows that it has
  // reached the end.
  answer(kCity, postsJSON(ids("q", 19)));
  page->loadMoreData();
  ASSERT_TRUE(until([&] { return page->posts().size() == 39; }));
  const auto next = server.requests()[2];
  EXPECT_EQ(lineOf(next), kCity);
  // Row 19 is the last row of the first page; its activity time is the cursor.
  EXPECT_EQ(next.param("max_active"), std::to_string(page->posts()[19]->minActiveAt));
  // Guards the check above: had the time not been read from the answer, both sides could be 0 and
  // still agree.
  EXPECT_NE(page->posts()[19]->minActiveAt, 0);
  EXPECT_TRUE(page->noMoreData());
  // The index of the first row that the latest page added: 20 after the second page, 0 after a
  // refresh.
  EXPECT_EQ(page->nowFirstIndex(), 20u);

  // A refresh starts over from the first page.
  answer(kCity, postsJSON({"n1"}));
  page->loadData();
  // One row and not 40: a refresh replaces the rows and does not append to them.
  ASSERT_TRUE(until([&] { return page->posts().size() == 1; }));
  EXPECT_EQ(page->nowFirstIndex(), 0u);
}

TEST_F(TheSameCityPostListTest, LoadingMoreWithFewerThanTwentyRowsSendsNothing) {
  answer(kCity, postsJSON({"p1", "p2"}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 2; }));
  // The counters request must be counted before loading more. If it came in later, the unchanged
  // count of 2 below would prove nothing.
  ASSERT_TRUE(until([&] { return server.requestCount() == 2; }));
  page->loadMoreData();
  ui.settle();
  EXPECT_EQ(server.requestCount(), 2u);
  EXPECT_TRUE(page->noMoreData());
}

TEST_F(TheSameCityPostListTest, PinningMovesARowToTheTopAndUnpinningBehindThePinnedRows) {
  // a and b are pinned, d is fine but not pinned, and c and e are neither.
  answer(kCity, flagged({{"a", 1}, {"b", 3}, {"c", 0}, {"d", 2}, {"e", 0}}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 5; }));
  const auto center = plat::NotificationCenter::defaultCenter();

  center->post("topPost", plat::Value(withFlag("e", 1)));
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
  // The row takes over the new flag as well as the new place; the later unpinning counts on flags
  // being up to date.
  EXPECT_EQ(page->posts()[0]->postInfo.flag, 1u);

  // Two other rows stay pinned: the unpinned one goes to index 2.
  center->post("unTopPost", plat::Value(withFlag("e", 0)));
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"a", "b", "e", "c", "d"}));
  // An id that is not in the list changes nothing.
  center->post("unTopPost", plat::Value(withFlag("zz", 0)));
  EXPECT_EQ(idsOf(page->posts()), (std::vector<std::string>{"a", "b", "e", "c", "d"}));

  // Fine and un-fine change the marks the row shows.
  center->post("finePost", plat::Value(withFlag("c", 2)));
  // After the moves c is at index 3. It is scrolled into view so that the table has a cell for it.
  page->contentTableView()->scrollToRow({0, 3}, plat::TableView::ScrollPosition::Top, false);
  auto cell = std::dynamic_pointer_cast<SectionPostCell>(page->contentTableView()->cellForRow({0, 3}));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->fineLabel()->isHidden());
  center->post("unFinePost", plat::Value(withFlag("c", 0)));
  // The cell is fetched again because the table may have redrawn the row with a different one.
  cell = std::dynamic_pointer_cast<SectionPostCell>(page->contentTableView()->cellForRow({0, 3}));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->fineLabel()->isHidden());
  EXPECT_EQ(page->posts()[3]->postInfo.flag, 0u);

  // d is the last row, at index 4, and keeps its fine flag; the count of 4 comes from the
  // notification, with no request to the server.
  auto praised = withFlag("d", 2);
  praised->isPraised = true;
  praised->praiseNum = 4;
  center->post("PraiseOrCancel", plat::Value(praised));
  EXPECT_EQ(page->posts()[4]->praiseNum, 4u);
}

TEST_F(TheSameCityPostListTest, AnEmptyListShowsItsEmptyRowWithoutButtonAndTappingItOpensNothing) {
  answer(kCity, R"({"items": []})");
  open();
  // posts() stays empty here, so it cannot tell that the answer has arrived. hasRows() can, since
  // the empty row counts as a row.
  ASSERT_TRUE(animateUntil([&] { return page->hasRows(); }));
  ui.settle();
  ASSERT_EQ(rows(), 1);
  const auto empty =
      std::dynamic_pointer_cast<PostListEmptyCell>(page->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->topLabel()->text(), "No posts yet");
  EXPECT_TRUE(empty->createButton()->isHidden());
  EXPECT_TRUE(page->noMoreData());
  // The empty row has no post behind it, so selecting it must not try to open one.
  page->didSelectRow(*page->contentTableView(), {0, 0});
  ui.settle();
  EXPECT_TRUE(opened.empty());
}

TEST_F(TheSameCityPostListTest, ARowOpensItsPostFromItsSection) {
  answer(kCity, postsJSON({"p1"}));
  answer(kCounters, R"({"items": []})");
  open();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 1; }));
  page->didSelectRow(*page->contentTableView(), {0, 0});
  ui.settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->arguments["postId"], "p1");
  // The section comes from the post itself, s1, and not from the page, which was built with s9.
  EXPECT_EQ(opened[0]->arguments["sectionId"], "s1");
  EXPECT_TRUE(opened[0]->arguments["isFromeSection"].boolValue());
  EXPECT_TRUE(page->isNextNavHidden());
}

TEST_F(TheSameCityPostListTest, ACityCodeThatIsNoNumberAsksForCityZero) {
  // Registers the screens by name, without which the factory could not make the page from its
  // class name and a dictionary of arguments.
  ForumPostScreens::registerScreens();
  const auto made = std::dynamic_pointer_cast<TheSameCityPostViewController>(ForumScreenFactory::create(
      "TheSameCityPostViewController",
      plat::Value::dictionary({{"sectionId", "s9"}, {"cityCode", "abc"}, {"isNextNavHidden", true}})));
  ASSERT_TRUE(made);
  // The code arrives as text; text without a number becomes 0, and the request is still sent, with
  // 0 in its path.
  EXPECT_EQ(made->cityCode(), 0);
  EXPECT_EQ(made->teamID(), "s9");
  answer("GET timelines/forum/s9/city/0", R"({"items": []})");
  navigation = ui.showInNavigation(made);
  ASSERT_TRUE(animateUntil([&] { return made->hasRows(); }));
  EXPECT_EQ(lines()[0], "GET timelines/forum/s9/city/0");
}

// Both bars hidden, the list opened alone over another page has its own header's back button to
// leave by; as the first page of its stack, or hosted, it shows no header.
TEST_F(TheSameCityPostListTest, PushedAloneOverAPageItsHeadersBackButtonLeadsBack) {
  answer(kCity, postsJSON({"p1"}));
  answer(kCounters, R"({"items": []})");
  const auto below = std::make_shared<plat::ViewController>();
  navigation = ui.showInNavigation(below);
  // Checked first so that the visible bar at the end means it was brought back, and not that it
  // never went away.
  ASSERT_FALSE(navigation->isNavigationBarHidden());
  page->setCityCode(4401);
  // open() is not used here: it would make the list the first page of its stack, where the header
  // is hidden.
  navigation->pushViewController(page, false);
  ui.settle();
  ASSERT_TRUE(animateUntil([&] { return page->posts().size() == 1; }));
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  const auto header = page->navigationHeader();
  ASSERT_FALSE(header->isHidden());
  ASSERT_TRUE(ui.tap(header->leftButton())) << ui.lastFailure();
  // Going back is animated, so the page below is on top for certain once the animations have run.
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), below);
  EXPECT_FALSE(navigation->isNavigationBarHidden());

  const auto first = std::make_shared<TheSameCityPostViewController>("s9");
  ui.showInNavigation(first);
  ui.settle();
  EXPECT_TRUE(first->navigationHeader()->isHidden());
}

}  // namespace
