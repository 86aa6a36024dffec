/*
 * Fills a table with a jackpot's prizes and winners through two background requests in a row: the
 * prize list, then the recent records, which buildSections joins to the prizes by rank. The first
 * answer decides whether the second request is made at all. Only sectionsArrived replaces the
 * shown data, so a failed load leaves earlier sections in place. Groups and prize rows lie in
 * parallel vectors, where one index means the same section in both, and the table callbacks only
 * read them.
 */
#include "social/lottery/ui/LTLotteryListViewController.h"

#include <algorithm>

#include "platform/base/TextFormat.h"
#include "platform/ui/NavigationController.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "social/lottery/ui/LTPageSupport.h"
#include "social/lottery/ui/LTRankRecordViewController.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "uikit/QYVPullToRefresh.h"

// The separator keeps apart pairs that would otherwise run together: rank 1 with prize 23 gives
// "1|23", rank 12 with prize 3 gives "12|3". buildSections files records under this key and
// cellForRow looks them up by it, so both must build it here.
std::string LTLotteryListViewController::prizeKey(std::uint64_t rank, std::uint64_t prizeId) {
  return plat::formatText("%tu|%tu", {std::to_string(rank), std::to_string(prizeId)});
}

LTLotteryListViewController::~LTLotteryListViewController() {
  // The table exists only once viewDidLoad has run. contentTableView() shares it, so it can
  // outlive the page and must not go on calling a data source that is gone.
  if (contentTableView_) {
    contentTableView_->setDataSource({});
    contentTableView_->setDelegate({});
  }
}

void LTLotteryListViewController::viewDidLoad() {
  LTBaseViewController::viewDidLoad();
  setTitle(LTUtil::localizedString(kTitleKey));
  view()->setBackgroundColor(lt_ui::pageBackgroundColor());
  lt_ui::setBackItem(*this);
  const auto self = std::static_pointer_cast<LTLotteryListViewController>(shared_from_this());
  contentTableView_ = lt_ui::addListTable(self, kTableInset);
  // The table has to be stored before this, because the load handlers dereference it. The callback
  // holds the page weakly: the page owns the table, and a strong pointer kept there would tie the
  // two in a cycle.
  lt_ui::startRefreshing(*contentTableView_, [weak = std::weak_ptr(self)] {
    if (const auto page = weak.lock()) page->loadData();
  });
}

std::shared_ptr<plat::Label> LTLotteryListViewController::emptyLabel() {
  if (!emptyLabel_) emptyLabel_ = lt_ui::emptyFooterLabel(view()->bounds().width(), kNoPrizeKey);
  return emptyLabel_;
}

void LTLotteryListViewController::showLoadFailure(const plat::Error& error) {
  lt_ui::showLoadFailure(
      *contentTableView_, error ? std::optional(error) : std::nullopt,
      [weak = std::weak_ptr(std::static_pointer_cast<LTLotteryListViewController>(shared_from_this()))] {
        if (const auto page = weak.lock()) page->loadData();
      });
}

void LTLotteryListViewController::loadData() {
  // Copied so that the background work reads nothing from the page while it runs.
  const std::uint64_t jackpot = jackpotId_;
  using Answer = std::pair<std::optional<std::vector<LTPrizeList>>, plat::Error>;
  lt_ui::inBackground(
      std::static_pointer_cast<LTLotteryListViewController>(shared_from_this()),
      [jackpot] {
        plat::Error error;
        auto list =
            LotteryManager::currentManager()->jackpotService()->getPrizeListInJackPot(jackpot, &error);
        return Answer{std::move(list), error};
      },
      [](LTLotteryListViewController& page, Answer answer) {
        page.prizeListArrived(std::move(answer.first), answer.second);
      });
}

void LTLotteryListViewController::prizeListArrived(std::optional<std::vector<LTPrizeList>> prizeList,
                                                   const plat::Error& error) {
  // An error or a missing list gives a toast, plus the retry notice if no sections are shown. An
  // empty list without an error is a valid answer and gets the empty label as footer.
  if (error || !prizeList || prizeList->empty()) {
    QYV_endRefreshing(*contentTableView_);
    if (error || !prizeList) {
      lt_ui::toast(view(), LTUtil::parseError(error ? std::optional(error) : std::nullopt));
      if (!recordDataSource_ || recordDataSource_->empty()) showLoadFailure(error);
    } else {
      contentTableView_->setTableFooterView(emptyLabel());
    }
    return;
  }
  // Replaces a footer left by an earlier load, such as the empty label. Refreshing is not ended
  // yet, since the second request is still to come.
  contentTableView_->setTableFooterView(std::make_shared<plat::View>());
  const std::uint64_t jackpot = jackpotId_;
  using Answer = std::pair<std::optional<Sections>, plat::Error>;
  lt_ui::inBackground(
      std::static_pointer_cast<LTLotteryListViewController>(shared_from_this()),
      [jackpot, list = std::move(*prizeList)] {
        plat::Error error;
        auto groups = LotteryManager::currentManager()->lotteryService()->getRecentLotteryRecordWithJackpotId(
            jackpot, &error);
        if (error || !groups) return Answer{std::nullopt, error};
        return Answer{buildSections(std::move(*groups), list), error};
      },
      [](LTLotteryListViewController& page, Answer answer) {
        page.sectionsArrived(std::move(answer.first), answer.second);
      });
}

LTLotteryListViewController::Sections LTLotteryListViewController::buildSections(
    std::vector<LTRecentLotteryRecordList> groups, const std::vector<LTPrizeList>& prizeList) {
  Sections built;
  built.groups = std::move(groups);
  // Each group's rank gets an entry first, even if it stays empty, so that the next loop can tell
  // ranks with a section from those without. With groups of ranks 0 and 1 and prizes of ranks 1
  // and 2, rank 1 is filled, rank 0 starts empty and rank 2 is dropped.
  for (const auto& group : built.groups)
    built.prizesByRank.try_emplace(group.rank);
  for (const auto& entry : prizeList) {
    const auto rank = built.prizesByRank.find(entry.rank);
    if (rank == built.prizesByRank.end()) continue;  // a rank without a group shows nowhere
    rank->second.insert(rank->second.end(), entry.items.begin(), entry.items.end());
  }
  for (const auto& group : built.groups) {
    auto& prizes = built.prizesByRank[group.rank];
    for (const auto& record : group.items) {
      auto& records = built.records[prizeKey(record.rank, record.prizeId)];
      if (!records) records = std::make_shared<std::vector<LTLotteryRecord>>();
      records->push_back(record);
      // The rank's list goes in by reference, so it counts as finished only when every group has
      // been through this loop.
      lt_ui::addPrizeOfRecord(prizes, record);
    }
  }
  // Copied last and in group order, so that prizes[i] belongs to groups[i]. Two groups of the same
  // rank get equal lists.
  for (const auto& group : built.groups)
    built.prizes.push_back(built.prizesByRank[group.rank]);
  return built;
}

void LTLotteryListViewController::sectionsArrived(std::optional<Sections> sections,
                                                  const plat::Error& error) {
  QYV_endRefreshing(*contentTableView_);
  lt_ui::removeRefreshControl(*contentTableView_);
  if (error || !sections) {
    lt_ui::toast(view(), LTUtil::parseError(error ? std::optional(error) : std::nullopt));
    if (!recordDataSource_ || recordDataSource_->empty()) showLoadFailure(error);
    return;
  }
  // All four members come from one answer and are replaced together before the reload, because the
  // callbacks use a position or key from one to look into another.
  recordDataSource_ = std::move(sections->groups);
  allPrizeArray_ = std::move(sections->prizes);
  prizesByRank_ = std::move(sections->prizesByRank);
  recordDicForPrize_ = std::move(sections->records);
  contentTableView_->reloadData();
}

long LTLotteryListViewController::numberOfSections(plat::TableView&) {
  return recordDataSource_ ? static_cast<long>(recordDataSource_->size()) : 0;
}

long LTLotteryListViewController::numberOfRows(plat::TableView&, long section) {
  const auto index = static_cast<std::size_t>(section);
  // A negative section turns into a huge index in the cast and gets 0 rows, like one past the end.
  return index < allPrizeArray_.size() ? static_cast<long>(allPrizeArray_[index].size()) : 0;
}

plat::ViewPtr LTLotteryListViewController::viewForHeader(plat::TableView& table, long section) {
  const auto index = static_cast<std::size_t>(section);
  if (!recordDataSource_ || index >= recordDataSource_->size()) return nullptr;
  // A header no longer on the table is taken again; one is made only when none is free.
  std::shared_ptr<LTLotteryListHeaderCell> header;
  for (const auto& made : headers_)
    if (!made->superview()) {
      header = made;
      break;
    }
  if (!header) {
    header = std::make_shared<LTLotteryListHeaderCell>(plat::Rect{0, 0, table.bounds().width(), 0},
                                                       LTLotteryListHeaderCell::kReuseIdentifier);
    header->setBackgroundColor(plat::Color::clearColor());
    header->setDelegate(std::static_pointer_cast<LTLotteryListViewController>(shared_from_this()));
    headers_.push_back(header);
  }
  const auto& group = (*recordDataSource_)[index];
  // Set on each call, because a header taken again still carries the values of its former section.
  // It gets the separator line only when its section has no row to carry it.
  header->setRank(group.rank);
  header->setRecordCount(group.count);
  header->setIsHasSeparateLine(index >= allPrizeArray_.size() || allPrizeArray_[index].empty());
  return header;
}

plat::TableViewCellPtr LTLotteryListViewController::cellForRow(plat::TableView& table,
                                                               plat::IndexPath indexPath) {
  const auto& prizes = allPrizeArray_.at(static_cast<std::size_t>(indexPath.section));
  const LTPrize& prize = prizes.at(static_cast<std::size_t>(indexPath.row));
  const auto found = recordDicForPrize_.find(prizeKey(prize.rank, prize.prizeId));
  const bool hasRecords = found != recordDicForPrize_.end() && found->second && !found->second->empty();
  const plat::Rect frame{0, 0, table.bounds().width(), LTLotteryListCell::kHeight};
  std::shared_ptr<LTLotteryListCell> cell;
  // The two kinds of cell have separate reuse identifiers, and a new cell is made when the
  // dequeued one is null or of another type.
  if (hasRecords) {
    cell = std::dynamic_pointer_cast<LTLotteryListCell>(
        table.dequeueReusableCell(LTLotteryListCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<LTLotteryListCell>(frame, LTLotteryListCell::kReuseIdentifier);
    cell->setRecords(found->second);
  } else {
    auto empty = std::dynamic_pointer_cast<LTLotteryListNoRecordCell>(
        table.dequeueReusableCell(LTLotteryListNoRecordCell::kReuseIdentifier));
    if (!empty)
      empty = std::make_shared<LTLotteryListNoRecordCell>(frame, LTLotteryListNoRecordCell::kReuseIdentifier);
    empty->setDelegate(std::static_pointer_cast<LTLotteryListViewController>(shared_from_this()));
    cell = empty;
  }
  cell->prizeNameLabel()->setText(prize.prizeName);
  // Only the last row carries the line: of 3 prizes, row 2.
  cell->setIsHasSeparateLine(static_cast<std::size_t>(indexPath.row) + 1 == prizes.size());
  lt_ui::loadPicture(cell->prizeImageView(), prize.imageFileId, 80);
  return cell;
}

void LTLotteryListViewController::scrollViewDidScroll(plat::ScrollView& scrollView) {
  if (&scrollView != contentTableView_.get()) return;
  const double y = scrollView.contentOffset().y;
  // While the list is pulled down past its top, the inset is left alone. Otherwise the top inset
  // follows the offset up to the limit: y 25 gives -25, y 100 gives -40.
  if (y < 0) return;
  scrollView.setContentInset(plat::EdgeInsets{-std::min(y, kStickyLimit), 0, 0, 0});
}

void LTLotteryListViewController::onMoreAction(std::uint64_t rank) {
  auto page = std::make_shared<LTRankRecordViewController>();
  page->setTitle(LTUtil::decodeRankToString(rank));
  page->setHidesBottomBarWhenPushed(true);
  page->setRank(static_cast<std::int64_t>(rank));
  // find() leaves the map unchanged for an unknown rank, where operator[] would add an empty
  // entry; the new page then gets null.
  const auto found = prizesByRank_.find(rank);
  page->setPrizeArray(found == prizesByRank_.end() ? nullptr : &found->second);
  page->setJackpotId(jackpotId_);
  if (const auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void LTLotteryListViewController::onTryAction() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
