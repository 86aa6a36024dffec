// The lottery record list: two requests, sections by rank, prize rows with their winners, the
// rows without winners, headers and the scroll insets.
#include <gtest/gtest.h>

#include "LotteryScreenFixture.h"
#include "platform/base/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "social/lottery/ui/LTLotteryListCells.h"
#include "social/lottery/ui/LTLotteryListViewController.h"
#include "social/lottery/ui/LTPageSupport.h"
#include "social/lottery/ui/LTRankRecordViewController.h"
#include "social/lottery/ui/LTSeparateLineView.h"
#include "social/lottery/ui/LTUtil.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Names from a prize list read "Prize 11" with a capital, while a row named by its record reads
// "prize 13". The tests use that difference to tell which source a row's name came from.
LTPrizeList prizeList(std::uint64_t rank, std::vector<std::uint64_t> ids) {
  LTPrizeList list;
  list.rank = rank;
  for (const auto id : ids) {
    LTPrize p;
    p.prizeId = id;
    p.rank = rank;
    p.prizeName = "Prize " + std::to_string(id);
    list.items.push_back(p);
  }
  return list;
}

// count is set apart from the number of items on purpose: the first test passes 3 with four
// records, and the header has to show 3.
LTRecentLotteryRecordList group(std::uint64_t rank, std::uint64_t count, std::vector<LTLotteryRecord> items) {
  LTRecentLotteryRecordList made;
  made.rank = rank;
  made.count = count;
  made.items = std::move(items);
  return made;
}

// Opens the list page against scripted answers. A test fills lottery->prizeLists and, where
// winners matter, lottery->recent before calling open(), because showing the page is what starts
// the loading.
class LotteryListTest : public LotteryScreenTest {
 protected:
  // The time is in milliseconds with a 999 remainder, so a cell has to cut it down to 1500000000
  // seconds before formatting the day.
  LTLotteryRecord won(std::uint64_t id, std::uint64_t prizeId, std::uint64_t rank, const std::string& uid) {
    auto r = record(id, prizeId, uid, 1, rank);
    r.recordTime = 1500000000999;
    return r;
  }
  // The page is pushed above a plain root controller, so closing it has somewhere to return to.
  // The jackpot is set before the push. Only the prize list request is awaited; tests that need
  // winners wait for recordDataSource() themselves. A failing ASSERT in here leaves open() but not
  // the calling test.
  void open(std::uint64_t jackpot = 0) {
    page = std::make_shared<LTLotteryListViewController>();
    page->setJackpotId(jackpot);
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
    navigation->pushViewController(page, false);
    ui.runAnimations();
    ASSERT_TRUE(until([&] { return lottery->asked(lottery->prizeListAsks) >= 1; }));
    settle();
  }
  std::shared_ptr<LTLotteryListViewController> page;
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(LotteryListTest, RanksBecomeSectionsWithTheirPrizesAndWinners) {
  // Rank 1 lists prizes 11 and 12. Three records belong to 11, none to 12, and the fourth names
  // prize 13, which the list lacks; that makes three rows. Rank 2 has one prize and no records, so
  // it keeps a single row.
  lottery->prizeLists = {Answer<std::vector<LTPrizeList>>::ok({prizeList(1, {11, 12}), prizeList(2, {21})})};
  lottery->recent = {Answer<std::vector<LTRecentLotteryRecordList>>::ok(
      {group(1, 3, {won(1, 11, 1, "101"), won(2, 11, 1, "102"), won(3, 11, 1, "103"), won(4, 13, 1, "104")}),
       group(2, 0, {})})};
  open();
  // The winners come from a second request, so the optional stays empty until that answer is in;
  // rows checked earlier could lack them.
  ASSERT_TRUE(until([&] { return page->recordDataSource().has_value(); }));
  settle();
  {
    // The ask lists are read directly here, so the fake's mutex is held. One entry each, with the
    // default jackpot 0, shows that neither request was repeated.
    std::lock_guard lock(lottery->mutex);
    EXPECT_EQ(lottery->prizeListAsks, (std::vector<std::uint64_t>{0}));
    EXPECT_EQ(lottery->recentAsks, (std::vector<std::uint64_t>{0}));
  }
  EXPECT_EQ(page->title(), LTUtil::localizedString("LTLotteryListViewController_Title"));
  // Once a list with prizes has loaded, the refresh control is gone; after a failed or empty load
  // it stays.
  EXPECT_FALSE(PullToRefresh::refreshControl(*page->contentTableView()));
  const auto table = page->contentTableView();
  ASSERT_EQ(table->numberOfSections(), 2);
  // Prize 13 is met only in the records: a row at the end of its rank, named by the record.
  ASSERT_EQ(table->numberOfRows(0), 3);
  EXPECT_EQ(table->numberOfRows(1), 1);

  const auto first = std::dynamic_pointer_cast<LTLotteryListCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->prizeNameLabel()->text(), "Prize 11");
  ASSERT_TRUE(first->hasRecordView2());
  EXPECT_FALSE(first->recordView2()->isHidden());
  // The cell keeps all three winners although two lines are checked on it.
  EXPECT_EQ(first->records()->size(), 3u);
  EXPECT_EQ(first->recordView1()->dateLabel()->text(),
            plat::DateFormatter("MM-dd").stringFromDate(plat::Date{1500000000}));
  EXPECT_TRUE(first->separateLineView()->isHidden());  // not the last row

  const auto noWinner = std::dynamic_pointer_cast<LTLotteryListNoRecordCell>(table->cellForRow({0, 1}));
  ASSERT_TRUE(noWinner);
  EXPECT_EQ(noWinner->noRecordLabel()->text(),
            LTUtil::localizedString("LTLotteryListViewController_No_One_Win_Tip"));
  const auto last = std::dynamic_pointer_cast<LTLotteryListCell>(table->cellForRow({0, 2}));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->prizeNameLabel()->text(), "prize 13");
  EXPECT_FALSE(last->separateLineView()->isHidden());

  const auto header = std::dynamic_pointer_cast<LTLotteryListHeaderCell>(table->headerView(0));
  ASSERT_TRUE(header);
  // The more button follows the count of the rank's group: 3 shows it for rank 1, 0 hides it for
  // rank 2.
  EXPECT_FALSE(header->moreButton()->isHidden());
  EXPECT_EQ(header->countLabel()->text(), LTUtil::decodePersonCountToString(3));
  const auto second = std::dynamic_pointer_cast<LTLotteryListHeaderCell>(table->headerView(1));
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->moreButton()->isHidden());

  // A rank whose prizes nobody won: the try button closes the page.
  const auto onlyEmpty = std::dynamic_pointer_cast<LTLotteryListNoRecordCell>(table->cellForRow({1, 0}));
  ASSERT_TRUE(onlyEmpty);
  onlyEmpty->onTry();
  ui.runAnimations();
  EXPECT_NE(navigation->topViewController(), page);
}

// The cell is used on its own, without a table. Going from two records to one imitates reuse: the
// second line already exists by then, so it has to be hidden explicitly or the old winner would
// stay visible.
TEST_F(LotteryListTest, AReusedRowWithOneWinnerHidesItsSecondLine) {
  LTLotteryListCell cell(plat::Rect{0, 0, 296, 85}, LTLotteryListCell::kReuseIdentifier);
  auto two = std::make_shared<const std::vector<LTLotteryRecord>>(
      std::vector<LTLotteryRecord>{won(1, 1, 1, "1"), won(2, 1, 1, "2")});
  cell.setRecords(two);
  EXPECT_FALSE(cell.recordView2()->isHidden());
  cell.setRecords(
      std::make_shared<const std::vector<LTLotteryRecord>>(std::vector<LTLotteryRecord>{won(3, 1, 1, "3")}));
  EXPECT_TRUE(cell.recordView2()->isHidden());
  // Layout: name 12 from the left, the framed picture under it, the winner lines beside it.
  EXPECT_EQ(cell.prizeNameLabel()->frame(), (plat::Rect{12, 0, 274, 18}));
  EXPECT_EQ(cell.prizeBgView()->frame(), (plat::Rect{12, 23, 51, 51}));
  EXPECT_EQ(cell.recordView1()->frame(), (plat::Rect{83, 23, 203, 24}));
  EXPECT_EQ(cell.recordView2()->frame(), (plat::Rect{83, 50, 203, 24}));
}

TEST_F(LotteryListTest, HeadersShowMedalsForTheFirstThreeRanks) {
  LTLotteryListHeaderCell header(plat::Rect{0, 0, 296, 40}, LTLotteryListHeaderCell::kReuseIdentifier);
  // With a medal the label starts at 37, six past the medal's right edge at 12 + 19 = 31. The same
  // header then gets rank 4, so the medal must be hidden again and the label moved back to 12.
  for (std::uint64_t rank : {1u, 2u, 3u}) {
    header.setRank(rank);
    EXPECT_FALSE(header.rankImageView()->isHidden());
    EXPECT_EQ(header.rankImageView()->frame(), (plat::Rect{12, 16, 19, 13}));
    EXPECT_EQ(header.rankLabel()->frame().x(), 37);
  }
  header.setRank(4);
  EXPECT_TRUE(header.rankImageView()->isHidden());
  EXPECT_EQ(header.rankLabel()->frame().x(), 12);
  EXPECT_EQ(header.rankLabel()->text(), LTUtil::decodeRankToString(4));
  header.setRecordCount(0);
  EXPECT_TRUE(header.moreButton()->isHidden());
  // The hidden button still has its place: 296 - 60 - 10 = 226 across and (40 - 27) / 2 = 6.5
  // down.
  EXPECT_EQ(header.moreButton()->frame(), (plat::Rect{226, 6.5, 60, 27}));
}

TEST_F(LotteryListTest, AFailedOrEmptyPrizeListKeepsPullToRefresh) {
  // The answers are used in order: the first load fails, and the retry gets an empty list.
  lottery->prizeLists = {
      Answer<std::vector<LTPrizeList>>::fail(serverError("LOTTERY/OUT_OF_SERVICE", "Closed")),
      Answer<std::vector<LTPrizeList>>::ok({})};
  open(6);
  EXPECT_TRUE(PullToRefresh::refreshControl(*page->contentTableView()));
  // The failure is said under the list, apart from an empty one, with a button to load again; no
  // toast says it over the list too.
  EXPECT_EQ(hudText(page->view()), "");
  const auto failure =
      std::dynamic_pointer_cast<QYVLoadFailureView>(page->contentTableView()->tableFooterView());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageLabel()->text(), "Closed");
  EXPECT_EQ(failure->retryButton()->titleForState(plat::kStateNormal),
            LTUtil::localizedString(lt_ui::kRetryKey));
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  // The tap must lead to a second prize list request; the footer then changes from the failure
  // view to a plain label.
  ASSERT_TRUE(until([&] { return lottery->asked(lottery->prizeListAsks) == 2; }));
  settle();
  const auto footer = std::dynamic_pointer_cast<plat::Label>(page->contentTableView()->tableFooterView());
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->text(), LTUtil::localizedString("LTLotteryListViewController_No_Prize_Data"));
  EXPECT_TRUE(PullToRefresh::refreshControl(*page->contentTableView()));
  // Neither load gave any prizes, so the winners were not asked for at all.
  EXPECT_EQ(lottery->asked(lottery->recentAsks), 0u);
}

TEST_F(LotteryListTest, ASpecialPrizeGroupShowsTheSpecialPrizesAndMorePassesTheRanksPrizes) {
  // Rank 0 is the special group and forms a section like any other, here the first. In rank 2 only
  // prize 22 has a winner, yet 21 keeps its row.
  lottery->prizeLists = {Answer<std::vector<LTPrizeList>>::ok({prizeList(0, {1}), prizeList(2, {21, 22})})};
  lottery->recent = {Answer<std::vector<LTRecentLotteryRecordList>>::ok(
      {group(0, 1, {won(1, 1, 0, "5")}), group(2, 1, {won(2, 22, 2, "6")})})};
  open(3);
  ASSERT_TRUE(until([&] { return page->recordDataSource().has_value(); }));
  settle();
  const auto table = page->contentTableView();
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(table->numberOfRows(0), 1);
  const auto special = std::dynamic_pointer_cast<LTLotteryListCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(special);
  EXPECT_EQ(special->prizeNameLabel()->text(), "Prize 1");
  EXPECT_EQ(special->records()->size(), 1u);
  EXPECT_EQ(table->numberOfRows(1), 2);

  // The argument is the rank, not the section: rank 2 sits in section 1. The new page gets the
  // jackpot and both prizes of the rank, including 21, which nobody won.
  page->onMoreAction(2);
  ui.runAnimations();
  const auto rankPage =
      std::dynamic_pointer_cast<LTRankRecordViewController>(navigation->topViewController());
  ASSERT_TRUE(rankPage);
  EXPECT_EQ(rankPage->title(), LTUtil::decodeRankToString(2));
  EXPECT_EQ(rankPage->rank(), 2);
  EXPECT_EQ(rankPage->jackpotId(), 3u);
  EXPECT_TRUE(rankPage->hidesBottomBarWhenPushed());
  ASSERT_EQ(rankPage->prizeArray().size(), 2u);
  EXPECT_EQ(rankPage->prizeArray()[1].prizeId, 22u);
}

TEST_F(LotteryListTest, ScrollingPinsTheInsetBetweenZeroAndForty) {
  lottery->prizeLists = {Answer<std::vector<LTPrizeList>>::ok({})};
  open();
  const auto table = page->contentTableView();
  // The tall content makes room for the offsets below, up to 300.
  table->setContentSize({296, 2000});
  // The top inset is the negated offset, stopped at -40: 25 gives -25, while 40 and 300 both give
  // -40. Back at 0 it returns to 0.
  struct Case {
    double y, top;
  } const cases[] = {{25, -25}, {40, -40}, {300, -40}, {0, 0}};
  for (const auto& c : cases) {
    table->setContentOffset({0, c.y});
    page->scrollViewDidScroll(*table);
    EXPECT_EQ(table->contentInset().top, c.top) << c.y;
  }
  // A negative offset is outside the pinned range, so an inset of 60 set by someone else must
  // survive the scroll callback instead of being reset to 0.
  table->setContentInset({60, 0, 0, 0});
  table->setContentOffset({0, -60});
  page->scrollViewDidScroll(*table);
  EXPECT_EQ(table->contentInset().top, 60);
  // The bar keeps keys apart: without it, (2, 15) and (21, 5) would both read 215.
  EXPECT_EQ(LTLotteryListViewController::prizeKey(2, 15), "2|15");
}

}  // namespace
