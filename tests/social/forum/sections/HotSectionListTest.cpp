// The hot section list: cached rows replaced by the server's, paging by the row count, the
// empty row, live avatar and introduction changes, and the rows it draws.
#include <gtest/gtest.h>

#include "SectionListsFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/sections/HotSectionCell.h"
#include "social/forum/sections/HotSectionViewController.h"
#include "social/forum/sections/SectionListEmptyCell.h"
#include "uikit/QYVPullToRefresh.h"

// Drives the hot section page through a recording service: a test opens the page, looks at the
// requests in service->calls, answers them by hand and then checks the rows, the table and the
// navigation bar. The page asks twice on opening, first an unforced "hotDB" request and then, once
// animate() has run, a forced one. Rows, requests and opened pages are therefore checked only
// after the answer or animation that produces them. The service, the window and the list of opened
// pages come from the base fixture and are shared by the cases within one test.
class HotSectionListTest : public SectionListsTest {
 protected:
  std::shared_ptr<HotSectionViewController> open() {
    auto page = std::make_shared<HotSectionViewController>();
    ui.showInNavigation(page);
    return page;
  }
  // The first list from the cache, then the forced refresh's answer.
  std::shared_ptr<HotSectionViewController> openWith(std::vector<ForumSectionInfo> rows) {
    // succeedLast answers the newest request, so animate() has to stand between the two answers:
    // it lets the forced refresh go out, and the second answer then belongs to that refresh and
    // not to the first request.
    auto page = open();
    service->succeedLast(rows);
    animate();
    service->succeedLast(rows);
    return page;
  }
};

TEST_F(HotSectionListTest, NothingShowsBeforeTheFirstListThenCachedRowsAreReplacedByAForcedRefresh) {
  const auto page = open();
  const auto table = page->contentTableView();
  // No section at all, rather than a section without rows, marks a list that has not been answered
  // yet. A loaded but empty list has one section with one tip row, so the two states must not be
  // merged.
  EXPECT_EQ(table->numberOfSections(), 0);
  ASSERT_TRUE(page->hub());
  EXPECT_TRUE(page->hub()->isShown());
  ASSERT_EQ(service->calls.size(), 1u);
  EXPECT_EQ(service->calls[0].name, "hotDB");
  EXPECT_FALSE(service->calls[0].forced);
  EXPECT_EQ(service->calls[0].size, 20u);

  // The two answers differ in ids and in length so that replacing can be told from appending: 2
  // cached rows followed by 3 fresh ones must leave 3 rows, where appending would leave 5.
  service->succeedLast(sections("cached", 2));
  EXPECT_FALSE(page->hub()->isShown());
  EXPECT_EQ(idsOf(page->sections()), (std::vector<std::string>{"cached0", "cached1"}));
  animate();
  ASSERT_EQ(service->calls.size(), 2u);
  EXPECT_EQ(service->calls[1].name, "hotDB");
  EXPECT_TRUE(service->calls[1].forced);
  service->succeedLast(sections("fresh", 3));
  EXPECT_EQ(idsOf(page->sections()), (std::vector<std::string>{"fresh0", "fresh1", "fresh2"}));
  EXPECT_EQ(table->numberOfRows(0), 3);

  // A refresh without a list or with a failure keeps the rows.
  page->refreshTableView();
  animate();
  // A success with nullopt carries no list, which is different from a success with an empty list:
  // the first keeps the 3 rows, the second would mean there are no sections and bring up the tip
  // row.
  service->succeedLast(std::nullopt);
  page->refreshTableView();
  animate();
  service->failLast();
  EXPECT_EQ(page->sections().size(), 3u);
}

TEST_F(HotSectionListTest, AFailedFirstLoadStillRefreshes) {
  const auto page = open();
  // The loading sign has to go away on failure too, and the forced refresh does not depend on the
  // first request having delivered anything.
  service->failLast();
  EXPECT_FALSE(page->hub()->isShown());
  animate();
  ASSERT_EQ(service->calls.size(), 2u);
  EXPECT_TRUE(service->calls[1].forced);
}

// Nothing cached and no network: the list says it could not load, not that there are no hot
// sections, until a list comes; one that did load keeps its rows.
TEST_F(HotSectionListTest, WithNothingCachedAndNoNetworkTheListSaysItCouldNotLoad) {
  switchNetwork(false);
  const auto page = open();
  const auto table = page->contentTableView();
  // The first request is sent even without network and has to be failed by hand; it is the refresh
  // after it that checks the network and stays silent, so the count remains 1.
  service->failLast();
  animate();
  EXPECT_EQ(service->calls.size(), 1u) << "no network: the refresh asks nothing";
  EXPECT_EQ(table->numberOfRows(0), 0) << "no empty row";
  const auto failure = loadFailure(*table);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->retryButton()->titleForState(plat::kStateNormal),
            ForumComponentHelper::localizedString(ForumBaseTableViewController::kRetryKey));

  // The network has to be back before the retry button is tapped. A refresh without network sends
  // nothing, and the count would stay at 1 instead of reaching 2.
  switchNetwork(true);
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  animate();
  ASSERT_EQ(service->calls.size(), 2u);
  service->succeedLast(sections("fresh", 2));
  EXPECT_EQ(table->numberOfRows(0), 2);
  EXPECT_FALSE(loadFailure(*table));

  // A failed refresh of a list on show leaves it as it is.
  page->refreshTableView();
  animate();
  service->failLast();
  EXPECT_EQ(table->numberOfRows(0), 2);
  EXPECT_FALSE(loadFailure(*table));
}

TEST_F(HotSectionListTest, AnEmptyListIsOneFullHeightTipRowThatDoesNothing) {
  const auto page = openWith({});
  const auto table = page->contentTableView();
  // An answer of 0 rows is shorter than a page of 20, so paging is over at once.
  EXPECT_TRUE(page->noMoreData());
  ASSERT_EQ(table->numberOfRows(0), 1);
  // The tip row takes the height of the whole table, unlike a section row, so the row height
  // depends on whether the list is empty.
  EXPECT_EQ(table->rectForRow({0, 0}).height(), table->frame().height());
  table->layoutIfNeeded();
  const auto cell = std::dynamic_pointer_cast<SectionListEmptyCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "HotAndRecommentCommunityCell");
  EXPECT_EQ(cell->tipLabel()->text(),
            ForumComponentHelper::localizedString(HotSectionViewController::kNoHotSectionTipKey));
  // The comparison above uses the same lookup on its expected side, so it could not notice a
  // lookup that hands back the key itself. This line demands a real text.
  EXPECT_NE(cell->tipLabel()->text(), HotSectionViewController::kNoHotSectionTipKey);
  EXPECT_TRUE(cell->createButton()->isHidden());
  EXPECT_EQ(cell->createButton()->frame(), (plat::Rect{100, 302, 120, 37}));
  // The table reports one row although sections() is empty, so a selection must not be used as an
  // index into the list.
  ui.selectRow(table, 0, 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(HotSectionListTest, LoadMoreAsksThePageOfTheRowCountFromTwentyRows) {
  // The page asked for is the row count divided by the page size of 20: 20 rows give page 1 and 40
  // give page 2. With 19 rows the last answer was short, so nothing is asked.
  struct Case {
    std::size_t rows;
    std::optional<std::uint32_t> page;
  };
  // The 40 rows arrive in a single answer. A counter of loaded pages would ask for page 1 here;
  // only the row count leads to page 2.
  for (const Case c : {Case{19, std::nullopt}, Case{20, 1}, Case{40, 2}}) {
    // The cases share one service, so the requests of the previous page are dropped before the
    // next page is opened.
    service->calls.clear();
    const auto page = openWith(sections("s", c.rows));
    const std::size_t before = service->calls.size();
    QYV_beginLoadMore(*page->contentTableView());
    animate();
    if (!c.page) {
      EXPECT_EQ(service->calls.size(), before) << c.rows;
    } else {
      ASSERT_EQ(service->calls.size(), before + 1) << c.rows;
      EXPECT_EQ(service->calls.back().name, "hot");
      EXPECT_EQ(service->calls.back().page, *c.page);
      // Sending the request does not end the paging, its answer does: 5 rows are fewer than 20, so
      // noMoreData turns true only after succeedLast.
      EXPECT_FALSE(page->noMoreData());
      service->succeedLast(sections("more", 5));
      EXPECT_EQ(page->sections().size(), c.rows + 5);
      EXPECT_EQ(page->sections().back().uuid, "more4");
      EXPECT_TRUE(page->noMoreData());
    }
    window->setRootViewController(nullptr);
  }
}

TEST_F(HotSectionListTest, AvatarAndIntroductionChangesReachTheFirstMatchingRowOnly) {
  auto rows = sections("s", 2);
  // The rows are now s0, s1, s0. The repeated id shows that the search stops at the first match:
  // row 0 gets the new picture and row 2 keeps its own.
  rows.push_back(section("s0"));
  const auto page = openWith(rows);
  auto center = plat::NotificationCenter::defaultCenter();
  auto changed = section("s0");
  changed.imageID = "img-new";
  center->post("AvatarChange", plat::Value(ForumSectionInfoObject::with(changed)));
  auto now = page->sections();
  EXPECT_EQ(now[0].imageID, "img-new");
  EXPECT_EQ(now[2].imageID, "img-s0");

  const auto posted = ForumSectionInfoObject::with(section("s1"));
  // A posted section without an introduction is normalised to an empty string, and this is done in
  // the posted object itself, as well as in the row. Whoever keeps that object sees the change.
  posted->info.intro.reset();
  center->post("IntroChange", plat::Value(posted));
  EXPECT_EQ(posted->info.intro, "");
  EXPECT_EQ(page->sections()[1].intro, "");

  center->post("AvatarChange", plat::Value(ForumSectionInfoObject::with(section("other"))));
  EXPECT_EQ(page->sections().size(), 3u);
}

TEST_F(HotSectionListTest, ARowShowsItsSectionAndOpensItsHomePage) {
  auto quiet = section("s1", "Chess");
  // The two zero counts are drawn differently: no members shows "0", while no posts shows a single
  // space in place of the prefixed post count.
  quiet.memberNum = 0;
  quiet.postNum = 0;
  auto busy = section("s2", "Go");
  busy.memberNum = 12;
  busy.postNum = 3;
  const auto page = openWith({quiet, busy});
  const auto table = page->contentTableView();
  table->layoutIfNeeded();
  // The height is the 13-point gap above the background picture plus its 71 points: 13 + 71 = 84.
  EXPECT_EQ(table->rectForRow({0, 0}).height(), 84);
  const auto first = std::dynamic_pointer_cast<HotSectionCell>(table->cellForRow({0, 0}));
  const auto second = std::dynamic_pointer_cast<HotSectionCell>(table->cellForRow({0, 1}));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->postCountLable()->text(), " ");
  EXPECT_EQ(first->followCountLabel()->text(), "0");
  EXPECT_EQ(second->postCountLable()->text(),
            ForumComponentHelper::localizedString("HotSectionCell.PostCount") +
                ForumPostProgress::countConversion(3));
  EXPECT_EQ(second->nameLabel()->text(), "Go");
  // Frames on the 320-point screen.
  EXPECT_EQ(first->cellBackImageView()->frame(), (plat::Rect{0, 13, 320, 71}));
  EXPECT_EQ(first->avatarImageView()->frame(), (plat::Rect{5, 0, 70, 71}));
  // The name ends at 87 + 156 = 243, the small picture follows at 253 and ends at 269, and the
  // follow count begins at 273. Widening one of them moves it into the next.
  EXPECT_EQ(first->nameLabel()->frame(), (plat::Rect{87, 9, 156, 20}));
  EXPECT_EQ(first->introLabel()->frame(), (plat::Rect{87, 34, 223, 14}));
  EXPECT_EQ(first->smallImageView()->frame(), (plat::Rect{253, 9, 16, 16}));
  EXPECT_EQ(first->followCountLabel()->frame(), (plat::Rect{273, 12, 30, 14}));
  EXPECT_EQ(first->postCountLable()->frame(), (plat::Rect{220, 48, 80, 20}));

  // Set to false first, so that the true found after the selection can only come from opening the
  // row.
  page->setIsNextNavHidden(false);
  ui.selectRow(table, 0, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->arguments["sectionId"].stringValue(), "s2");
  EXPECT_TRUE(page->isNextNavHidden());
}

TEST_F(HotSectionListTest, TheSystemBarIsHiddenOnAppearingAndGivenBackOnLeaving) {
  using Change = plat::NavigationController::BarChange;
  // The root page of a stack whose bar showed: hidden with animation.
  {
    auto page = std::make_shared<HotSectionViewController>();
    const auto nav = ui.showInNavigation(page);
    EXPECT_FALSE(page->isBeforeNavHidden());
    ASSERT_FALSE(nav->navigationBarChanges().empty());
    // The first value of a BarChange says whether the bar is hidden, the second whether the change
    // is animated.
    EXPECT_EQ(nav->navigationBarChanges().back(), (Change{true, true}));
    window->setRootViewController(nullptr);
    ui.settle();
  }
  // The root page of a stack whose bar was hidden: left alone.
  {
    auto page = std::make_shared<HotSectionViewController>();
    auto nav = std::make_shared<plat::NavigationController>(page);
    // The bar is hidden before the page is shown, so the page finds it hidden on appearing. The
    // count is taken after this call, which keeps the test's own change out of the comparison.
    nav->setNavigationBarHidden(true, false);
    const auto before = nav->navigationBarChanges().size();
    ui.show(nav);
    EXPECT_TRUE(page->isBeforeNavHidden());
    EXPECT_EQ(nav->navigationBarChanges().size(), before);
    window->setRootViewController(nullptr);
    ui.settle();
  }
  // Pushed over a page with the bar: hidden with animation, shown again with animation when popped.
  {
    const auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    auto page = std::make_shared<HotSectionViewController>();
    // Push and pop are done without animation, yet the bar changes expected below are animated, so
    // they come from the page and not from the transition's own flag.
    nav->pushViewController(page, false);
    ui.settle();
    EXPECT_EQ(nav->navigationBarChanges().back(), (Change{true, true}));
    nav->popViewController(false);
    ui.settle();
    EXPECT_EQ(nav->navigationBarChanges().back(), (Change{false, true}));
  }
}
