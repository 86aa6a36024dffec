/*
 * Checks what the backpack grid and its tiles show, from the paged list down to a single tile. The
 * grid tests script the service's pages by offset, open or refresh the grid, and compare rows,
 * footer, load-more flag and the offsets asked for. The tile tests do without the grid: they hand
 * a BPItem to one item view and read its labels, frames and images, setting the wall clock where
 * the deadline matters.
 */
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/Clock.h"
#include "platform/ui/Button.h"
#include "social/backpack/ui/BPPagedTable.h"
#include "support/LogCapture.h"
#include "uikit/QYVMessageHud.h"

namespace {

using namespace std::chrono_literals;

class BPMyBackpackViewControllerTest : public GridTest {};

TEST_F(BPMyBackpackViewControllerTest, AnEmptyFirstPageShowsTheEmptyLabelAndNoMore) {
  openGrid();
  EXPECT_TRUE(grid->dataArray().empty());
  ASSERT_TRUE(grid->emptyLabel());
  EXPECT_EQ(grid->contentTableView()->tableFooterView(), grid->emptyLabel());
  EXPECT_EQ(grid->emptyLabel()->text(), text("BPMyBackpackViewController_Label_Title_NoData"));
  // The flag is 1 when no further page is expected and 0 when another may follow.
  EXPECT_EQ(loadMoreFlag(), 1);
}

TEST_F(BPMyBackpackViewControllerTest, PagingCountsTheRowsTheServiceSent) {
  setPage(0, pageOf(20));
  openGrid();
  EXPECT_EQ(grid->dataArray().size(), 20u);
  EXPECT_EQ(loadMoreFlag(), 0);
  // Twenty items at three to a row need seven rows, the last holding two.
  EXPECT_EQ(grid->contentTableView()->numberOfRows(0), 7);
  // No page was set for offset 20, so it comes back without rows: the list keeps its twenty items
  // and the flag turns to 1.
  loadMore();
  EXPECT_EQ(askedOffsets().back(), 20u);
  EXPECT_EQ(grid->dataArray().size(), 20u);
  EXPECT_EQ(loadMoreFlag(), 1);

  // A spent item is not shown, but the next page still starts after the twenty rows sent.
  std::vector<std::string> rows;
  // The ids run from 100 to 119, and item 104 has a count of 0.
  for (int i = 0; i < 20; ++i)
    rows.push_back(itemJSON(100 + i, 7, i == 4 ? 0 : 1));
  setPage(0, pageJSON(rows));
  setPage(20, pageOf(3, 200));
  QYV_beginRefreshing(*grid->contentTableView());
  // The opening and the load-more were loads one and two; the refresh, which starts again at
  // offset 0, is the third.
  waitForLoads(3);
  // Nineteen items are shown but twenty rows were sent, and the flag follows the rows sent. An
  // offset taken from the shown items would be 19 and fetch item 119 twice.
  EXPECT_EQ(grid->dataArray().size(), 19u);
  EXPECT_EQ(loadMoreFlag(), 0);
  loadMore();
  EXPECT_EQ(askedOffsets().back(), 20u);
  // The short page of three adds to the nineteen, 19 + 3 = 22, and ends the paging.
  EXPECT_EQ(grid->dataArray().size(), 22u);
  EXPECT_EQ(loadMoreFlag(), 1);
}

TEST_F(BPMyBackpackViewControllerTest, RowsHoldThreeTilesAndAFailedLoadKeepsTheList) {
  setPage(0, pageOf(4));
  openGrid();
  ASSERT_EQ(grid->contentTableView()->numberOfRows(0), 2);
  const auto second = cell(1);
  ASSERT_TRUE(second);
  second->layoutIfNeeded();
  // The fourth item is alone in the second row. The row still has its three tile views and hides
  // the two without an item.
  EXPECT_FALSE(second->itemViews()[0]->isHidden());
  EXPECT_TRUE(second->itemViews()[1]->isHidden());
  EXPECT_TRUE(second->itemViews()[2]->isHidden());
  EXPECT_EQ(second->itemViews()[0]->item().itemId, 4u);
  EXPECT_EQ(second->grassView()->frame(), (plat::Rect{0, 85, 375, 21}));
  EXPECT_DOUBLE_EQ(second->itemViews()[1]->frame().minX(), BPMyBackpackCell::tileX(375, 1));

  // The refresh now fails with a list already on screen, so the four items stay and the error's
  // text is shown over the grid.
  failing = true;
  QYV_beginRefreshing(*grid->contentTableView());
  waitForLoads(2);
  EXPECT_EQ(grid->dataArray().size(), 4u);
  EXPECT_EQ(hudTexts(grid->view()), std::vector<std::string>{"down"});
}

// The button of the footer under a list that could not load.
std::shared_ptr<plat::Button> retryButton(const plat::ViewPtr& footer) {
  // Only direct subviews are searched. A missing footer and a footer without a button both give
  // null, which is how the test later sees that the offer to retry is gone.
  if (!footer) return nullptr;
  for (const auto& sub : footer->subviews())
    if (const auto button = std::dynamic_pointer_cast<plat::Button>(sub)) return button;
  return nullptr;
}

TEST_F(BPMyBackpackViewControllerTest, AFirstPageThatFailsSaysSoUnderTheListAndOffersToLoadAgain) {
  failing = true;
  openGrid();
  EXPECT_TRUE(grid->dataArray().empty());
  const auto footer = grid->contentTableView()->tableFooterView();
  ASSERT_TRUE(footer);
  EXPECT_NE(footer, grid->emptyLabel()) << "a failed load is not an empty backpack";
  const auto retry = retryButton(footer);
  ASSERT_TRUE(retry);
  EXPECT_EQ(retry->titleForState(plat::kStateNormal), text(bp_paged_table::kRetryKey));

  failing = false;
  setPage(0, pageOf(4));
  ASSERT_TRUE(ui.tap(retry)) << ui.lastFailure();
  // The failed request counts as the first load, so the retry is the second.
  waitForLoads(2);
  EXPECT_EQ(grid->dataArray().size(), 4u);
  EXPECT_EQ(retryButton(grid->contentTableView()->tableFooterView()), nullptr);
}

TEST(BPMyBackpackCellTest, TilesSpreadEvenlyOverTheWidth) {
  // Three tiles of 92 leave 320 - 276 = 44 points, shared by four gaps of 11. The second tile
  // therefore starts at 11 + 92 + 11 = 114, and the third 103 further on.
  EXPECT_DOUBLE_EQ(BPMyBackpackCell::tileX(320, 0), 11);
  EXPECT_DOUBLE_EQ(BPMyBackpackCell::tileX(320, 1), 114);
  EXPECT_DOUBLE_EQ(BPMyBackpackCell::tileX(320, 2), 217);
}

class TileTest : public BackpackScreenTest {
 protected:
  std::shared_ptr<BPMyBackpackItemView> tile = BPMyBackpackItemView::create({0, 0, 92, 130});
};

TEST_F(TileTest, TheCountShortensFromAThousandAndANameFallsBackToTheTypeId) {
  struct Case {
    std::int64_t count;
    const char* shown;
  } const cases[] = {{1, "1"}, {999, "999"}, {1000, "999+"}, {25000, "999+"}};
  BPItem item;
  // The item has no bpItemType and so no name, which leaves the type id to be shown. Its expiry is
  // not enabled either, so the deadline stays hidden.
  item.itemTypeId = 42;
  for (const auto& c : cases) {
    item.itemNum = c.count;
    tile->setItem(item);
    EXPECT_EQ(tile->itemCountLabel()->text(), c.shown);
  }
  EXPECT_EQ(tile->itemNameLabel()->text(), "42");
  EXPECT_TRUE(tile->itemDeadlineBgView()->isHidden());
}

// The count sits on the picture's top right corner, below the picture's top edge, so on the
// first row it keeps clear of the bar above the grid.
TEST_F(TileTest, TheCountBadgeSitsOnThePicturesCornerBelowItsTop) {
  BPItem item;
  item.itemNum = 10;
  tile->setItem(item);
  // Called directly so that the frames are computed now, without waiting for a layout pass.
  tile->layoutSubviews();
  const plat::Rect picture = tile->itemImageView()->frame();
  const plat::Rect badge = tile->itemCountBgView()->frame();
  EXPECT_GT(badge.minY(), picture.minY());
  EXPECT_LT(badge.minY(), picture.minY() + 10);
  // The badge straddles the picture's right edge but must not reach beyond the tile.
  EXPECT_LT(badge.minX(), picture.maxX());
  EXPECT_GT(badge.maxX(), picture.maxX());
  EXPECT_LE(badge.maxX(), tile->bounds().width());
}

TEST_F(TileTest, TheDeadlineTurnsNearWithADayOrLessLeft) {
  // The quarter second makes the rounding visible, since the expiry loses its fraction while the
  // current time keeps it.
  const double now = 1'700'000'000.25;
  time.clock().setWallTime(std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(now))));
  // Seconds from now to the expiry and the look expected for them. With 86401.5 the expiry falls
  // at .75 and is cut to its whole second, leaving 86400.75, which counts as 86400: exactly a day,
  // so near. A past expiry also stays near.
  struct Case {
    double left;
    bool near;
    // Whole seconds left, toward zero, from the expiry's whole second: 86401.75 s gives 86401.
  } const cases[] = {{86402, false}, {86401.5, true}, {86400.5, true},
                     {0, true},      {-500, true},    {200000, false}};
  BPItem item;
  item.expireEnable = true;
  item.itemNum = 1;
  for (const auto& c : cases) {
    item.expireTime = static_cast<std::uint64_t>((now + c.left) * 1000);
    tile->setItem(item);
    EXPECT_FALSE(tile->itemDeadlineBgView()->isHidden());
    EXPECT_EQ(tile->itemDeadlineBgView()->image().name(),
              c.near ? "backpack_gift_time_past.png" : "backpack_gift_time.png")
        << c.left;
    EXPECT_EQ(tile->itemNameLabel()->textColor().key(),
              c.near ? "mybackpack_cell_itemName_expire" : "mybackpack_cell_itemName_nomal")
        << c.left;
    // expireTime is in milliseconds, and the integer division drops the fraction before the date
    // is formatted.
    const std::string expected = text("BPMyBackpackItemView_Label_Text_To") +
                                 plat::DateFormatter("MM/dd HH:mm")
                                     .stringFromDate(plat::Date{static_cast<double>(item.expireTime / 1000)});
    EXPECT_EQ(tile->itemDeadlineLabel()->text(), expected);
  }
}

TEST_F(TileTest, AnImageThatFailsIsLogged) {
  // The capture must exist before setItem, which starts the load whose failure is to be logged.
  LogCapture log;
  BPItem item;
  item.itemNum = 1;
  item.bpItemType = std::make_shared<BPItemType>();
  item.bpItemType->imageFileId = "img-1";
  tile->setItem(item);
  // The load fails some time after setItem returns, so the log is polled until the line appears.
  // Only the fixed start of the message is matched, and the address after it is left open.
  ASSERT_TRUE(settleUntil([&] {
    for (const auto& line : log.lines())
      if (line.message.find("组件名: 背包, 图片url: ") != std::string::npos) return true;
    return false;
  }));
  EXPECT_EQ(tile->itemImageView()->image().name(), "backpack_default_loading.png");
}

}  // namespace
