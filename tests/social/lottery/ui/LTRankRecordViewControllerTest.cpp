// The rank records page: one load, grouping by prize, the paged prize strip and the winner rows.
#include <gtest/gtest.h>

#include "LotteryScreenFixture.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Layer.h"
#include "social/lottery/ui/LTRankRecordCell.h"
#include "social/lottery/ui/LTRankRecordHeadCell.h"
#include "social/lottery/ui/LTRankRecordViewController.h"
#include "social/lottery/ui/LTUtil.h"
#include "uikit/QYVPullToRefresh.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

// Ids run from 1 to n, so prizes(2) gives ids 1 and 2 named "Prize 1" and "Prize 2", and prizes(0)
// gives an empty list. Tests rely on this to name a prize by its position.
std::vector<LTPrize> prizes(std::size_t n) {
  std::vector<LTPrize> made;
  for (std::size_t i = 1; i <= n; ++i) {
    LTPrize p;
    p.prizeId = i;
    p.prizeName = "Prize " + std::to_string(i);
    made.push_back(p);
  }
  return made;
}

// Puts the strip alone in the window, without the page or a load, so each test hands it prizes
// through setPrizes and reads the tiles, arrows and page index back.
class RankStripTest : public LotteryScreenTest {
 protected:
  // 250 points of strip between the arrows.
  std::shared_ptr<LTRankRecordHeadCell> strip = std::make_shared<LTRankRecordHeadCell>(
      plat::Rect{0, 0, 320, 0}, LTRankRecordHeadCell::kReuseIdentifier);
  // The cell is built with zero height, so it needs a real frame and a window before taps can land
  // on its arrows.
  RankStripTest() {
    strip->setFrame(plat::Rect{0, 0, 320, 120});  // as the table places its header
    window->addSubview(strip);
  }
  // Left and right arrow shown.
  std::pair<bool, bool> arrows() const {
    return {!strip->leftButton()->isHidden(), !strip->rightButton()->isHidden()};
  }
  // ASSERT_TRUE leaves only this helper, so after a missed tap the test still runs on and its next
  // checks fail as well. The animations are run to their end so that page index and arrows are
  // read after the scroll, not during it.
  void tapRight() {
    ASSERT_TRUE(ui.tap(strip->rightButton())) << ui.lastFailure();
    ui.runAnimations();
  }
  void tapLeft() {
    ASSERT_TRUE(ui.tap(strip->leftButton())) << ui.lastFailure();
    ui.runAnimations();
  }
};

TEST_F(RankStripTest, FourPrizesMakeTwoPagesWithArrowsThatFollowThePage) {
  strip->setPrizes(prizes(4), 1, {});
  // Four prizes at three a page need two pages, and 2 * 250 = 500.
  EXPECT_EQ(strip->prizeScrollView()->contentSize().width, 500);
  EXPECT_EQ(arrows(), std::make_pair(false, true));
  tapRight();
  EXPECT_EQ(strip->pageIndex(), 1u);
  EXPECT_EQ(arrows(), std::make_pair(true, false));
  tapLeft();
  EXPECT_EQ(strip->pageIndex(), 0u);
  EXPECT_EQ(arrows(), std::make_pair(false, true));
  // Three slots a page, each tile centred in its slot.
  const auto tiles = strip->tiles();
  ASSERT_EQ(tiles.size(), 4u);
  // A slot is 250 / 3 = 83.33 wide and a tile 70, which leaves about 6.67 on each side. The fourth
  // tile lies three slots further on, at 256.67, so it is the first one of the second page.
  EXPECT_DOUBLE_EQ(tiles[0]->frame().x(), (250.0 / 3 - 70) / 2);
  EXPECT_DOUBLE_EQ(tiles[3]->frame().x(), (250.0 / 3 - 70) / 2 + 3 * 250.0 / 3);
}

TEST_F(RankStripTest, SevenPrizesMakeThreePagesAndSwipesSetTheArrows) {
  strip->setPrizes(prizes(7), 1, {});
  // Seven prizes fill two pages and put one tile on a third, so the width is 3 * 250 = 750. Only
  // the middle page has a neighbour on both sides and shows both arrows.
  EXPECT_EQ(strip->prizeScrollView()->contentSize().width, 750);
  tapRight();
  EXPECT_EQ(arrows(), std::make_pair(true, true));
  tapRight();
  EXPECT_EQ(arrows(), std::make_pair(true, false));
  // Setting the offset in code is no swipe, so the callback that ends one is called by hand. The
  // arrows must then follow the offset: 0 is the first page, and 500 / 250 = 2 is the last.
  strip->prizeScrollView()->setContentOffset({0, 0});
  strip->scrollViewDidEndDecelerating(*strip->prizeScrollView());
  EXPECT_EQ(arrows(), std::make_pair(false, true));
  strip->prizeScrollView()->setContentOffset({500, 0});
  strip->scrollViewDidEndDecelerating(*strip->prizeScrollView());
  EXPECT_EQ(arrows(), std::make_pair(true, false));
}

TEST_F(RankStripTest, FewPrizesShareOnePageWithoutArrows) {
  // The second argument is the id of the prize to select, here the second tile. With fewer than
  // three prizes the slots share the page: 250 / 2 = 125 each, so a tile starts 27.5 into its
  // slot.
  strip->setPrizes(prizes(2), 2, {});
  EXPECT_EQ(arrows(), std::make_pair(false, false));
  auto tiles = strip->tiles();
  EXPECT_DOUBLE_EQ(tiles[0]->frame().x(), (125 - 70) / 2.0);
  EXPECT_DOUBLE_EQ(tiles[1]->frame().x(), (125 - 70) / 2.0 + 125);
  EXPECT_FALSE(tiles[0]->isSelected());
  EXPECT_TRUE(tiles[1]->isSelected());

  // A single prize gets the full 250 as its slot and starts at 90. An empty list must give zero
  // width and no tiles.
  auto one = std::make_shared<LTRankRecordHeadCell>(plat::Rect{0, 0, 320, 0}, "x");
  one->setPrizes(prizes(1), 0, {});
  EXPECT_DOUBLE_EQ(one->tiles()[0]->frame().x(), (250 - 70) / 2.0);
  auto none = std::make_shared<LTRankRecordHeadCell>(plat::Rect{0, 0, 320, 0}, "x");
  none->setPrizes({}, 0, {});
  EXPECT_EQ(none->prizeScrollView()->contentSize().width, 0);
  EXPECT_TRUE(none->tiles().empty());
}

// Runs the whole page against the lottery double. A test queues its answer first and then calls
// open, because showing the page starts the load.
class RankPageTest : public LotteryScreenTest {
 protected:
  std::shared_ptr<LTRankRecordViewController> open(std::int64_t rank, std::vector<LTPrize> known) {
    page = std::make_shared<LTRankRecordViewController>();
    page->setRank(rank);
    page->setJackpotId(44);
    page->setPrizeArray(&known);
    ui.showInNavigation(page);
    // Waits for exactly one record request, with no marquee request made, and then lets the answer
    // reach the views. It is an EXPECT because ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(until([&] { return lottery->asked(lottery->marqueeAsks) == 0 && asks() == 1; }));
    settle();
    return page;
  }
  std::size_t asks() {
    std::lock_guard lock(lottery->mutex);
    return lottery->recordAsks.size();
  }
  std::shared_ptr<LTRankRecordViewController> page;
};

TEST_F(RankPageTest, RecordsAreGroupedByPrizeAndTheStripListsKnownPrizesFirst) {
  // Prize 1 gets a and c, prize 9 gets b, and the record with status 0 counts for neither. Prize 9
  // is not among the known prizes 1 and 2, so its tile can only come from the record, with the
  // name given there.
  auto a = record(1, 1, "101");
  auto b = record(2, 9, "102");
  b.prizeName = "Only in records";
  auto skipped = record(3, 1, "103", 0);
  auto c = record(4, 1, "104");
  lottery->records = {Answer<std::vector<LTLotteryRecord>>::ok({a, b, skipped, c})};
  open(3, prizes(2));
  {
    // The block gives the double's mutex back before the page is used again.
    std::lock_guard lock(lottery->mutex);
    const auto& ask = lottery->recordAsks.at(0);
    // Zero for user and time leaves those filters open, so the page asks for everybody's records
    // of rank 3 in jackpot 44, as one batch of at most 100.
    EXPECT_EQ(
        (std::vector<std::uint64_t>{ask.userId, ask.time, ask.rank, ask.jackpotId, ask.offset, ask.limit}),
        (std::vector<std::uint64_t>{0, 0, 3, 44, 0, 100}));
  }
  ASSERT_TRUE(page->isLoadDataComplete());
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->contentTableView()));
  EXPECT_EQ(page->currentPrizeId(), 1u);
  const auto table = page->contentTableView();
  // Below the status and navigation bars.
  EXPECT_EQ(table->frame(), (plat::Rect{12, 64 + 12, 320 - 24, page->view()->bounds().height() - 64 - 24}));
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(table->numberOfRows(0), 2);  // the status-0 record is left out
  ASSERT_TRUE(page->prizeCell());
  const auto tiles = page->prizeCell()->tiles();
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[2]->nameLabel()->text(), "Only in records");
  // The expected text is built from the same localized pattern as the tile's, so the check holds
  // in whatever language the texts are. A known prize without winners still shows a count, of 0.
  const auto count = [](std::size_t n) {
    return plat::formatText(LTUtil::localizedString("LTLotteryRcord_Some"), {std::to_string(n)});
  };
  EXPECT_EQ(tiles[0]->countLabel()->text(), count(2));
  EXPECT_EQ(tiles[1]->countLabel()->text(), count(0));
  EXPECT_EQ(tiles[2]->countLabel()->text(), count(1));
  EXPECT_TRUE(tiles[0]->isSelected());

  // The selected tile does nothing; another one lists its winners from the top.
  table->setContentOffset({0, 10});
  // The offset of 10 is a marker: if tapping the selected tile listed its winners again, the table
  // would be back at 0, as it is after the tap on tile 2.
  ASSERT_TRUE(ui.tap(tiles[0]->prizeBgImageView())) << ui.lastFailure();
  EXPECT_EQ(table->contentOffset().y, 10);
  ASSERT_TRUE(ui.tap(tiles[2]->prizeBgImageView())) << ui.lastFailure();
  settle();
  EXPECT_EQ(page->currentPrizeId(), 9u);
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(table->numberOfRows(0), 1);
  // These are the tiles fetched before the tap. A new choice has to change the selection on them,
  // not put new tiles in their place.
  EXPECT_FALSE(tiles[0]->isSelected());
  EXPECT_TRUE(tiles[2]->isSelected());
  const auto row = std::dynamic_pointer_cast<LTRankRecordCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(row);
  // The expected day goes through the same formatter as a fixed date of 0, so the local time zone
  // cannot break the check.
  EXPECT_EQ(row->dateLabel()->text(), plat::DateFormatter("MM-dd").stringFromDate(plat::Date{0}));
}

TEST_F(RankPageTest, OnlySkippedRecordsStillShowTheStripWithNoWinners) {
  // The answer holds a record, though a skipped one, so the load counts as complete and the known
  // prizes are shown. An answer with no records at all takes the other path, tested next.
  lottery->records = {Answer<std::vector<LTLotteryRecord>>::ok({record(1, 1, "1", 0)})};
  open(0, prizes(2));
  {
    std::lock_guard lock(lottery->mutex);
    EXPECT_EQ(lottery->recordAsks.at(0).rank, 0u);  // no rank filter
  }
  ASSERT_TRUE(page->isLoadDataComplete());
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 0);
  ASSERT_TRUE(page->prizeCell());
  EXPECT_EQ(page->prizeCell()->tiles().size(), 2u);
}

TEST_F(RankPageTest, AnEmptyAnswerShowsTheNoWinLabelAndNoStrip) {
  lottery->records = {Answer<std::vector<LTLotteryRecord>>::ok({})};
  open(1, prizes(2));
  EXPECT_FALSE(page->isLoadDataComplete());
  // There is no section at all here, unlike the case of skipped records only, which keeps one
  // section with no rows. The label takes the place of the list as the table's footer.
  EXPECT_EQ(page->contentTableView()->numberOfSections(), 0);
  const auto footer = std::dynamic_pointer_cast<plat::Label>(page->contentTableView()->tableFooterView());
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->text(), LTUtil::localizedString(LTRankRecordViewController::kNoWinKey));
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->contentTableView()));
}

// The failure is said once, by the list (no toast over it), and no pull loads it again.
TEST_F(RankPageTest, AFailureToastsAndLeavesNoWayToRetry) {
  lottery->records = {
      Answer<std::vector<LTLotteryRecord>>::fail(serverError("LOTTERY/OUT_OF_SERVICE", "Closed"))};
  open(1, {});
  const auto failure = QYVLoadFailureView::shownIn(*page->contentTableView());
  ASSERT_TRUE(failure);
  // The text is the message carried by the server's error, shown unchanged.
  EXPECT_EQ(failure->messageLabel()->text(), "Closed");
  EXPECT_EQ(hudText(page->view()), "");
  EXPECT_EQ(page->contentTableView()->numberOfSections(), 0);
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->contentTableView()));
}

}  // namespace
