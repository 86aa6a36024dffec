/*
 * Loads the winners of one rank in the background and shows them one prize at a time. viewDidLoad
 * builds the table and starts a refresh, which runs loadData; its answer is grouped off the main
 * queue and reaches loaded, which stores it and reloads the table. The table then asks for the
 * strip as its header and for the rows of currentPrizeId_. A tap in the strip arrives in
 * onClickPrize, which changes that id and reloads without a new request.
 */
#include "social/lottery/ui/LTRankRecordViewController.h"

#include <algorithm>

#include "social/lottery/sdk/LotteryManager.h"
#include "social/lottery/ui/LTPageSupport.h"
#include "social/lottery/ui/LTRankRecordCell.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "uikit/QYVPullToRefresh.h"

LTRankRecordViewController::~LTRankRecordViewController() {
  // Null when the page goes before its view was loaded.
  if (contentTableView_) {
    contentTableView_->setDataSource({});
    contentTableView_->setDelegate({});
  }
}

void LTRankRecordViewController::viewDidLoad() {
  LTBaseViewController::viewDidLoad();
  view()->setBackgroundColor(lt_ui::pageBackgroundColor());
  lt_ui::setBackItem(*this);
  createTableView();
  // The page owns the table and pulling the table runs this callback, so a strong pointer in it
  // would keep the page alive.
  const std::weak_ptr<LTRankRecordViewController> weak =
      std::static_pointer_cast<LTRankRecordViewController>(shared_from_this());
  lt_ui::startRefreshing(*contentTableView_, [weak] {
    if (const auto page = weak.lock()) page->loadData();
  });
}

void LTRankRecordViewController::createTableView() {
  contentTableView_ = lt_ui::addListTable(
      std::static_pointer_cast<LTRankRecordViewController>(shared_from_this()), kTableInset);
}

void LTRankRecordViewController::loadData() {
  // Copied here so the work on the global queue does not touch the page's fields.
  const std::int64_t rank = rank_;
  const std::uint64_t jackpot = jackpotId_;
  std::vector<LTPrize> prizes = prizeArray_;
  lt_ui::inBackground(
      std::static_pointer_cast<LTRankRecordViewController>(shared_from_this()),
      [rank, jackpot, prizes = std::move(prizes)]() mutable {
        Grouped grouped;
        grouped.answer = LotteryManager::currentManager()->lotteryService()->getLotteryRecordByRank(
            static_cast<std::uint64_t>(rank), jackpot, 0, kLimit, &grouped.error);
        grouped.prizes = std::move(prizes);
        if (!grouped.error && grouped.answer) {
          for (const auto& record : *grouped.answer) {
            // Records with status 0 are neither shown nor counted: for prizes 7, 7 and 9 with the
            // last at status 0, only prize 7 gets an entry, with two records.
            if (record.status == 0) continue;
            grouped.records[record.prizeId].push_back(record);
            lt_ui::addPrizeOfRecord(grouped.prizes, record);
          }
        }
        return grouped;
      },
      [](LTRankRecordViewController& page, Grouped grouped) { page.loaded(std::move(grouped)); });
}

void LTRankRecordViewController::loaded(Grouped grouped) {
  QYV_endRefreshing(*contentTableView_);
  // The control goes after the first answer, even a failed one; a failed first load is then
  // repeated by the retry button.
  lt_ui::removeRefreshControl(*contentTableView_);
  if (grouped.error || !grouped.answer) {
    const auto error = grouped.error ? std::optional(grouped.error) : std::nullopt;
    lt_ui::toast(view(), LTUtil::parseError(error));
    if (recordDicForPrize_.empty())
      lt_ui::showLoadFailure(
          *contentTableView_, error,
          [weak = std::weak_ptr(std::static_pointer_cast<LTRankRecordViewController>(shared_from_this()))] {
            if (const auto page = weak.lock()) page->loadData();
          });
    else
      contentTableView_->setTableFooterView(std::make_shared<plat::View>());
    return;
  }
  // isLoadDataComplete_ stays as it was, so a first answer that is empty leaves no section and
  // only the footer label.
  if (grouped.answer->empty()) {
    contentTableView_->setTableFooterView(emptyLabel());
    contentTableView_->reloadData();
    return;
  }
  prizeArray_ = std::move(grouped.prizes);
  recordDicForPrize_ = std::move(grouped.records);
  isLoadDataComplete_ = true;
  contentTableView_->setTableFooterView(std::make_shared<plat::View>());
  // 0 means that no prize was chosen beforehand; an id set by the caller is kept even when it has
  // no records, which gives no rows.
  if (currentPrizeId_ == 0 && !prizeArray_.empty()) currentPrizeId_ = prizeArray_.front().prizeId;
  contentTableView_->reloadData();
}

std::shared_ptr<plat::Label> LTRankRecordViewController::emptyLabel() {
  if (!emptyLabel_) emptyLabel_ = lt_ui::emptyFooterLabel(view()->bounds().width(), kNoWinKey);
  return emptyLabel_;
}

long LTRankRecordViewController::numberOfSections(plat::TableView&) {
  return isLoadDataComplete_ ? 1 : 0;
}

long LTRankRecordViewController::numberOfRows(plat::TableView&, long) {
  const auto found = recordDicForPrize_.find(currentPrizeId_);
  return found == recordDicForPrize_.end() ? 0 : static_cast<long>(found->second.size());
}

plat::ViewPtr LTRankRecordViewController::viewForHeader(plat::TableView& table, long) {
  if (!isLoadDataComplete_) return nullptr;
  // Built once and returned on later reloads, so the strip keeps its scroll position and
  // selection.
  if (!prizeCell_) {
    prizeCell_ = std::make_shared<LTRankRecordHeadCell>(plat::Rect{0, 0, table.bounds().width(), 0},
                                                        LTRankRecordHeadCell::kReuseIdentifier);
    prizeCell_->setBackgroundColor(plat::Color::whiteColor());
    prizeCell_->setDelegate(std::static_pointer_cast<LTRankRecordViewController>(shared_from_this()));
    prizeCell_->setIsHasSeparateLine(true);
    prizeCell_->setPrizes(prizeArray_, currentPrizeId_, recordDicForPrize_);
  }
  return prizeCell_;
}

plat::TableViewCellPtr LTRankRecordViewController::cellForRow(plat::TableView& table,
                                                              plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<LTRankRecordCell>(
      table.dequeueReusableCell(LTRankRecordCell::kReuseIdentifier));
  if (!cell)
    cell = std::make_shared<LTRankRecordCell>(plat::Rect{0, 0, table.bounds().width(), 0},
                                              LTRankRecordCell::kReuseIdentifier);
  // A prize without records would make at throw, but numberOfRows gives 0 for it, so no row is
  // asked for.
  cell->setRecord(recordDicForPrize_.at(currentPrizeId_).at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

void LTRankRecordViewController::onClickPrize(std::uint64_t prizeId) {
  // The strip has already moved its own selection, so only the rows change.
  currentPrizeId_ = prizeId;
  contentTableView_->setContentOffset({0, 0}, false);
  contentTableView_->reloadData();
}
