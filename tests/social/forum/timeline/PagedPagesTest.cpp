// The paged pages: my posts and replies, and the hot page with its third, same-city position.
// Their frames, the indicator that follows the offset, the lazily made children and the
// refresh of the shown one.

#include <gtest/gtest.h>

#include "TimelineFixture.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/post/HotPostViewController.h"
#include "social/forum/post/MyPostListViewController.h"
#include "social/forum/post/TheSameCityPostViewController.h"
#include "social/forum/timeline/ForumTimelineScreens.h"
#include "social/forum/timeline/HotSectionAndPostViewController.h"
#include "social/forum/timeline/PostListViewController.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVRefreshControl.h"

namespace {

// Checks the two paged containers, which keep a segment control above a scroll view and place
// their children side by side in it, 320 points apart. Choosing a position moves the offset and
// makes the child if it is not there yet; a refresh goes to the child at the current position. The
// hot page gets its sections child through the screen factory, where the tests register a double
// that counts refreshes. The other children are real and are judged by their frames and requests.
constexpr const char* kMine = "GET timelines/user/1001";
constexpr const char* kHotIds = "GET filters/FORUM/OBJECT";

// The hot sections page: records its refreshes.
class HotSectionsDouble : public plat::ViewController, public ForumIndexedPage {
 public:
  // The same name the double is registered under in SetUp.
  std::string className() const override { return "HotSectionViewController"; }
  // Needed by the interface; the tests look at refreshes alone.
  void changeIndex(long) override {}
  void refreshTableView() override { ++refreshes; }
  int refreshes = 0;
};

// Keeps the sections doubles the factory made, so a test can tell how many children there were and
// how often they were refreshed.
class PagedPagesTest : public TimelineTest {
 protected:
  // The three timelines answer with empty lists unless a test sets something else, because opening
  // a container already starts its first child's load.
  void SetUp() override {
    TimelineTest::SetUp();
    for (const char* line : {kMine, kJoined, kRss})
      answer(line, R"({"items": []})");
    ForumScreenFactory::registerScreen("HotSectionViewController", [this](const plat::Value&) {
      auto page = std::make_shared<HotSectionsDouble>();
      hotSections.push_back(page);
      return page;
    });
  }
  // The bottom bar flag is set before the page is shown, since the layout and the children made
  // while loading depend on it.
  template <class Page>
  std::shared_ptr<Page> open(bool hidesBottomBar) {
    auto page = std::make_shared<Page>();
    page->setHidesBottomBarWhenPushed(hidesBottomBar);
    ui.show(page);
    ui.settle();
    return page;
  }
  // True if a request line starts with the prefix; a match further inside the line does not count.
  bool asked(const std::string& prefix) const {
    for (const auto& line : lines())
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }

  // In the order of making. Holding them here keeps the doubles alive after their container is
  // gone.
  std::vector<std::shared_ptr<HotSectionsDouble>> hotSections;
};

TEST_F(PagedPagesTest, TheControlAndTheScrollViewShareThePageAndTheBottomBarSettingDecidesTheHeight) {
  for (const bool hides : {false, true}) {
    // The scroll view is 49 points lower when the bottom bar stays: 460 - 49 = 411. Children take
    // the same height.
    const double h = hides ? 460 : 411;
    const auto mine = open<PostListViewController>(hides);
    EXPECT_RECT(mine->segmentControl()->frame(), (plat::Rect{0, 0, 320, 44}));
    EXPECT_RECT(mine->contentScrollView()->frame(), (plat::Rect{0, 44, 320, h}));
    // Two pages of 320 make the content 640 wide.
    EXPECT_EQ(mine->contentScrollView()->contentSize(), (plat::Size{640, h}));
    EXPECT_TRUE(mine->contentScrollView()->isPagingEnabled());
    EXPECT_TRUE(mine->contentScrollView()->isScrollEnabled());
    EXPECT_EQ(
        mine->segmentControl()->titleArray(),
        (std::vector<std::string>{ForumComponentHelper::localizedString("PostListViewController.MyPost"),
                                  ForumComponentHelper::localizedString("PostListViewController.MyJoin")}));
    // The first child exists right after opening, with no position chosen.
    ASSERT_TRUE(mine->hasMyPostList());
    EXPECT_RECT(mine->myPostListViewController()->view()->frame(), (plat::Rect{0, 0, 320, h}));
    EXPECT_EQ(mine->myPostListViewController()->parentViewController(), mine.get());

    const auto hot = open<HotSectionAndPostViewController>(hides);
    EXPECT_RECT(hot->segmentControl()->frame(), (plat::Rect{0, 0, 320, 44}));
    EXPECT_RECT(hot->contentScrollView()->frame(), (plat::Rect{0, 44, 320, h}));
    EXPECT_EQ(hot->contentScrollView()->contentSize(), (plat::Size{640, h}));
    // Unlike the page of my posts, the hot page cannot be swiped; its position changes through the
    // control or changeIndex.
    EXPECT_FALSE(hot->contentScrollView()->isScrollEnabled());
    EXPECT_FALSE(hot->automaticallyAdjustsScrollViewInsets());
    ASSERT_EQ(hotSections.size(), 1u);
    EXPECT_EQ(hotSections[0]->hidesBottomBarWhenPushed(), hides);
    EXPECT_RECT(hotSections[0]->view()->frame(), (plat::Rect{0, 0, 320, h}));
    // Emptied so that the next pass again expects exactly one newly made double.
    hotSections.clear();
  }
}

// The indicator starts at a quarter of the 320 wide control and moves half as far as the content:
// 80 + 160 / 2 = 160, and 80 + 320 / 2 = 240.
TEST_F(PagedPagesTest, TheIndicatorFollowsTheOffsetAQuarterOfTheControlIn) {
  const auto page = open<PostListViewController>(false);
  const auto& indicator = page->segmentControl()->scrollImageView();
  for (const auto& [offset, x] : {std::pair{0.0, 80.0}, std::pair{160.0, 160.0}, std::pair{320.0, 240.0}}) {
    page->contentScrollView()->setContentOffset({offset, 0});
    EXPECT_DOUBLE_EQ(indicator->frame().x(), x) << offset;
  }
}

TEST_F(PagedPagesTest, MyPostsMakesTheRepliesChildOnlyWhenChosenAndRefreshesTheShownOne) {
  const auto page = open<PostListViewController>(true);
  ASSERT_TRUE(animateUntil([&] { return asked(kMine); }));
  // Choosing the position already shown must not make the second child.
  page->changeIndex(0);
  ui.runAnimations();
  EXPECT_FALSE(page->hasMyThreadList());
  EXPECT_DOUBLE_EQ(page->contentScrollView()->contentOffset().x, 0);

  page->changeIndex(1);
  ui.runAnimations();
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
  EXPECT_DOUBLE_EQ(page->contentScrollView()->contentOffset().x, 320);
  ASSERT_TRUE(page->hasMyThreadList());
  EXPECT_RECT(page->myThreadListViewController()->view()->frame(), (plat::Rect{320, 0, 320, 460}));
  // The first load has to be over before the refresh, so that the second request counted below is
  // the refresh's. An empty answer also makes hasRows true.
  ASSERT_TRUE(animateUntil([&] { return page->myThreadListViewController()->hasRows(); }));

  // The shown child refreshes; a position without a child records itself and refreshes nothing.
  page->refreshTableView();
  ASSERT_TRUE(animateUntil([&] { return countOf(kJoined) == 2; }));
  // The position is recorded without a range check, and no child belongs to 5, so the refresh has
  // nothing to pass on to.
  page->showViewAtIndex(5);
  EXPECT_EQ(page->currentIndex(), 5);
  const auto sent = server.requestCount();
  page->refreshTableView();
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(server.requestCount(), sent);
}

// The page is the offset divided by the width, cut off: 319 / 320 gives 0, where rounding would
// give 1, and 479 / 320 gives 1. The replies child is made as soon as the recorded page is 1.
TEST_F(PagedPagesTest, ASettledSwipeRecordsTheTruncatedPage) {
  const auto page = open<PostListViewController>(true);
  page->contentScrollView()->setContentOffset({319, 0});
  // Setting the offset in code is no swipe, so the end of the deceleration is reported by hand.
  page->scrollViewDidEndDecelerating(*page->contentScrollView());
  EXPECT_EQ(page->currentIndex(), 0);
  EXPECT_FALSE(page->hasMyThreadList());
  page->contentScrollView()->setContentOffset({479, 0});
  page->scrollViewDidEndDecelerating(*page->contentScrollView());
  EXPECT_EQ(page->currentIndex(), 1);
  EXPECT_TRUE(page->hasMyThreadList());
}

TEST_F(PagedPagesTest, TheHotPageMakesEachChildWhenFirstShown) {
  answer(kHotIds, R"({"items": []})");
  const auto page = open<HotSectionAndPostViewController>(true);
  ASSERT_EQ(hotSections.size(), 1u);
  EXPECT_FALSE(page->hasHotPost());
  // Goes through a tap on the second segment, which covers the way from the control to the page as
  // well.
  ASSERT_TRUE(ui.tap(page->segmentControl()->segmentArray()[1])) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
  EXPECT_DOUBLE_EQ(page->contentScrollView()->contentOffset().x, 320);
  ASSERT_TRUE(page->hasHotPost());
  // The container hands its own bottom bar setting on to the child it makes.
  EXPECT_TRUE(page->hotPostViewController()->hidesBottomBarWhenPushed());
  EXPECT_RECT(page->hotPostViewController()->view()->frame(), (plat::Rect{320, 0, 320, 460}));
  ASSERT_TRUE(animateUntil([&] { return asked(kHotIds); }));

  page->changeIndex(0);
  ui.runAnimations();
  page->refreshTableView();
  // Coming back to the first position reuses the child, and the refresh reaches it once.
  EXPECT_EQ(hotSections.size(), 1u);
  EXPECT_EQ(hotSections[0]->refreshes, 1);
}

TEST_F(PagedPagesTest, PositionTwoShowsOnlyTheSameCityTableBeyondTheContentAndRefreshesIt) {
  // The path ends in the same team id and city code that the child is checked for below.
  const std::string sameCity = "GET timelines/forum/68199203-5467-414c-b811-1f8150e5cea9/city/350500";
  answer(sameCity, R"({"items": []})");
  const auto page = open<HotSectionAndPostViewController>(false);
  page->changeIndex(2);
  ui.runAnimations();
  // The control's selection stays at 0 although the page's current index is 2, so the two must not
  // be taken for one another.
  EXPECT_EQ(page->segmentControl()->selectIndex(), 0);
  // Position 2 lies at 2 * 320 = 640, which is exactly where the two-page content ends.
  EXPECT_DOUBLE_EQ(page->contentScrollView()->contentOffset().x, 640);
  EXPECT_EQ(page->currentIndex(), 2);
  ASSERT_TRUE(page->hasTheSameCity());
  const auto& city = page->theSameCityPostViewController();
  EXPECT_EQ(city->teamID(), "68199203-5467-414c-b811-1f8150e5cea9");
  EXPECT_EQ(city->cityCode(), 350500);
  EXPECT_FALSE(city->hidesBottomBarWhenPushed());
  EXPECT_EQ(city->parentViewController(), page.get());
  EXPECT_RECT(city->contentTableView()->frame(), (plat::Rect{640, 0, 320, 411}));
  // The child's table alone is put into the scroll view. Its own view stays without a superview,
  // though the controller is a proper child of the page.
  EXPECT_EQ(city->contentTableView()->superview(), page->contentScrollView());
  EXPECT_EQ(city->view()->superview(), nullptr);
  EXPECT_FALSE(page->hasHotPost());
  // Waits for the end of the first load, so that the spinning control and the second request below
  // belong to the refresh.
  ASSERT_TRUE(animateUntil([&] { return countOf(sameCity) == 1 && city->hasRows(); }));
  ui.settle();

  page->refreshTableView();
  const auto refresh = PullToRefresh::refreshControl(*city->contentTableView());
  ASSERT_TRUE(refresh);
  EXPECT_TRUE(refresh->isRefreshing());
  ASSERT_TRUE(animateUntil([&] { return countOf(sameCity) == 2; }));
}

// Makes the pages by name with an empty dictionary, so none of them may depend on a parameter to
// be created. The name a page reports has to equal the one it was registered under.
TEST_F(PagedPagesTest, ThePagesAreForumScreensUnderTheirClassNames) {
  ForumTimelineScreens::registerScreens();
  for (const char* name : {"PostSubscriptionViewController", "MyThreadJoinPostListViewController",
                           "PostListViewController", "HotSectionAndPostViewController"}) {
    const auto made = ForumScreenFactory::create(name, plat::Value::dictionary());
    ASSERT_TRUE(made) << name;
    EXPECT_EQ(made->className(), name);
    // The section list and my-sections pages drive them through this.
    EXPECT_TRUE(dynamic_cast<ForumIndexedPage*>(made.get())) << name;
  }
}

}  // namespace
