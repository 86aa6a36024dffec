/*
 * Loads a user's won records page by page into a list that feeds the table, and sends the user's
 * choice for records that offer several prizes. Pull-to-refresh leads to loadData and
 * firstPageArrived, which replaces the list; load-more leads to loadMoreData and nextPageArrived,
 * which appends to it. Requests run on copied values, and their answers come back to the page as a
 * pair of optional result and error. A generation number, raised by each loadData, tells whether a
 * further page still belongs to the current list. Records are held by shared pointer, so a choice
 * can be matched to its row by identity.
 */
#include "social/lottery/ui/LTUserRecordViewController.h"

#include <algorithm>

#include "social/lottery/sdk/LotteryManager.h"
#include "social/lottery/ui/LTPageSupport.h"
#include "social/lottery/ui/LTUserRecordCell.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

std::shared_ptr<LTILotteryService> service() {
  return LotteryManager::currentManager()->lotteryService();
}

}  // namespace

// The table is shared and may outlive the page, so it is detached from its data source and
// delegate here. It is null when viewDidLoad never ran.
LTUserRecordViewController::~LTUserRecordViewController() {
  if (contentTableView_) {
    contentTableView_->setDataSource({});
    contentTableView_->setDelegate({});
  }
}

void LTUserRecordViewController::viewDidLoad() {
  LTBaseViewController::viewDidLoad();
  setTitle(LTUtil::localizedString(kTitleKey));
  view()->setBackgroundColor(lt_ui::pageBackgroundColor());
  lt_ui::setBackItem(*this);

  const auto self = std::static_pointer_cast<LTUserRecordViewController>(shared_from_this());
  // The page's view fills the screen under the status and navigation bars: the list starts below.
  constexpr double kBarsHeight = 64;
  const plat::Rect bounds = view()->bounds();
  contentTableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, kBarsHeight, bounds.width(), std::max(0.0, bounds.height() - kBarsHeight)},
      plat::TableView::Style::Plain);
  contentTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  contentTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  contentTableView_->setShowsVerticalScrollIndicator(false);
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setTableFooterView(std::make_shared<plat::View>());
  contentTableView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(contentTableView_);

  // A uid given to the constructor is kept. Zero is replaced by the current user's uid, and stays
  // zero when there is no current user.
  if (uid_ == 0) {
    if (const auto current = UCManager::getCurrentUser())
      if (const auto user = current->user()) uid_ = user->uid();
  }
  records_.clear();

  // The handlers are handed to the table's refresh controls, and the page owns the table; a strong
  // pointer in them would keep the page alive through its own table.
  const std::weak_ptr<LTUserRecordViewController> weak = self;
  QYV_addPullToRefreshWithActionHandler(
      *contentTableView_,
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (const auto page = weak.lock()) page->loadMoreData();
      });
  // Comes after both handlers are attached. viewDidLoad makes no loadData call of its own.
  QYV_beginRefreshing(*contentTableView_);
}

void LTUserRecordViewController::loadData() {
  // Raised when the request starts, not when it is answered, so a further page requested earlier
  // is already outdated while this refresh is under way.
  ++generation_;
  const std::uint64_t uid = uid_;
  lt_ui::inBackground(
      std::static_pointer_cast<LTUserRecordViewController>(shared_from_this()),
      [uid] {
        // The work uses only the copied uid and local values; page members are touched in the
        // second lambda, which is given the page.
        plat::Error error;
        auto records = service()->getLotteryRecordByUser(uid, 0, 0, 0, kPageLimit, &error);
        return Answer{std::move(records), error};
      },
      [](LTUserRecordViewController& page, Answer answer) { page.firstPageArrived(std::move(answer)); });
}

void LTUserRecordViewController::firstPageArrived(Answer answer) {
  // A missing list without an error counts as a failure too. It is passed on as an empty optional,
  // for which parseError gives the no-network text.
  if (answer.second || !answer.first) {
    const auto error = answer.second ? std::optional(answer.second) : std::nullopt;
    lt_ui::toast(view(), LTUtil::parseError(error));
    contentTableView_->reloadData();
    // Rows from an earlier load stay visible after a failed refresh; the failure view with its
    // retry handler is shown only when there is nothing else to show.
    if (records_.empty())
      lt_ui::showLoadFailure(
          *contentTableView_, error,
          [weak = std::weak_ptr(std::static_pointer_cast<LTUserRecordViewController>(shared_from_this()))] {
            if (const auto page = weak.lock()) page->loadData();
          });
  } else {
    // The old list is dropped only once the new one has arrived. Each record gets a new object, so
    // pointers to records of the former list match nothing here.
    records_.clear();
    for (auto& record : *answer.first)
      records_.push_back(std::make_shared<LTLotteryRecord>(std::move(record)));
    if (!records_.empty()) {
      // Takes away the no-history label that an earlier empty answer may have left as the footer.
      contentTableView_->setTableFooterView(std::make_shared<plat::View>());
      // A full page of 20 means there may be more, while 19 means the end. With exactly 20 records
      // in total, the next request returns an empty page and load-more is switched off then.
      reloadTable(records_.size() >= kPageLimit);
    } else {
      contentTableView_->setTableFooterView(emptyLabel());
      reloadTable(false);
    }
  }
  QYV_endRefreshing(*contentTableView_);
}

void LTUserRecordViewController::loadMoreData() {
  const std::uint64_t uid = uid_;
  // The number of records already held is the offset of the next page: after 20 records the
  // request starts at 20. The generation is captured with it, to be compared when the answer
  // arrives.
  const std::uint64_t offset = records_.size();
  const std::uint64_t generation = generation_;
  lt_ui::inBackground(
      std::static_pointer_cast<LTUserRecordViewController>(shared_from_this()),
      [uid, offset] {
        plat::Error error;
        auto records = service()->getLotteryRecordByUser(uid, 0, 0, offset, kPageLimit, &error);
        return Answer{std::move(records), error};
      },
      [generation](LTUserRecordViewController& page, Answer answer) {
        page.nextPageArrived(std::move(answer), generation);
      });
}

void LTUserRecordViewController::nextPageArrived(Answer answer, std::uint64_t generation) {
  if (answer.second || !answer.first) {
    lt_ui::toast(view(), LTUtil::parseError(answer.second ? std::optional(answer.second) : std::nullopt));
    contentTableView_->reloadData();
  } else if (generation == generation_) {
    // Reached only when no loadData has started since this page was requested; otherwise its
    // records would follow a list they don't continue.
    for (auto& record : *answer.first)
      records_.push_back(std::make_shared<LTLotteryRecord>(std::move(record)));
    // Counts the arrived page, not the whole list, which would stay at 20 or more after the first
    // full page. Moving the records out leaves the size of the vector unchanged.
    reloadTable(answer.first->size() >= kPageLimit);
  }
  // Ends the load-more state on every path, including the one where an outdated page is dropped.
  QYV_endLoadMore(*contentTableView_);
}

// Sets flag 0 when more may follow and 1 when not, before the rows are reloaded. If the table has
// no load-more control, or its content view is of another class, only the reload happens.
void LTUserRecordViewController::reloadTable(bool mayHaveMore) {
  if (const auto control = PullToRefresh::loadMoreControl(*contentTableView_))
    if (const auto content = std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()))
      content->setLoadMoreFlag(mayHaveMore ? 0 : 1);
  contentTableView_->reloadData();
}

// Created on first use and kept, so repeated empty answers show the same label.
std::shared_ptr<plat::Label> LTUserRecordViewController::emptyLabel() {
  if (!emptyLabel_) emptyLabel_ = lt_ui::emptyFooterLabel(view()->bounds().width(), kNoHistoryKey);
  return emptyLabel_;
}

long LTUserRecordViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(records_.size());
}

plat::TableViewCellPtr LTUserRecordViewController::cellForRow(plat::TableView& table,
                                                              plat::IndexPath indexPath) {
  const auto& record = records_.at(static_cast<std::size_t>(indexPath.row));
  const plat::Rect frame{0, 0, table.bounds().width(), 0};
  // Two or more choices select the picker cell. heightForRow applies the same test, and the two
  // must change together or a cell gets the other kind's height.
  if (record->selectPrizes.size() >= 2) {
    auto cell = std::dynamic_pointer_cast<LTUserRecordPrizePickerCell>(
        table.dequeueReusableCell(LTUserRecordPrizePickerCell::kReuseIdentifier));
    if (!cell) {
      cell =
          std::make_shared<LTUserRecordPrizePickerCell>(frame, LTUserRecordPrizePickerCell::kReuseIdentifier);
      // Needed for new cells only, as a reused cell keeps its delegate. The cell finds selectPrize
      // by a dynamic cast when a tile is tapped.
      cell->setDelegate(std::static_pointer_cast<LTBaseViewController>(shared_from_this()));
    }
    cell->setRecord(record);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<LTUserRecordCell>(
      table.dequeueReusableCell(LTUserRecordCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<LTUserRecordCell>(frame, LTUserRecordCell::kReuseIdentifier);
  cell->setRecord(*record);
  return cell;
}

std::optional<double> LTUserRecordViewController::heightForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto& record = records_.at(static_cast<std::size_t>(indexPath.row));
  return record->selectPrizes.size() >= 2 ? kChoiceRowHeight : kRowHeight;
}

// Sends the choice and shows the busy HUD until the answer comes. A tile without a prize, or a
// cell without a record, sends nothing.
void LTUserRecordViewController::selectPrize(const std::shared_ptr<const LTPrize>& prize,
                                             const std::shared_ptr<const LTLotteryRecord>& record) {
  if (!prize || !record) return;
  lt_ui::showRequesting(view());
  // Copied so that the request works on its own values. The shared pointer is captured separately
  // below, to find the row again.
  const LTLotteryRecord chosen = *record;
  const std::uint64_t prizeId = prize->prizeId;
  using Choice = std::pair<std::optional<LTLotteryRecord>, plat::Error>;
  lt_ui::inBackground(
      std::static_pointer_cast<LTUserRecordViewController>(shared_from_this()),
      [chosen, prizeId] {
        plat::Error error;
        auto answer = service()->selectPrizeWithJackpotId(chosen.jackpotId, chosen.recodeId, chosen.cateId,
                                                          prizeId, &error);
        return Choice{std::move(answer), error};
      },
      [record](LTUserRecordViewController& page, Choice answer) {
        // Done before the result is examined, so that success and failure both remove the HUD.
        lt_ui::hideRequesting(page.view());
        if (answer.second || !answer.first) {
          lt_ui::toast(page.view(),
                       LTUtil::parseError(answer.second ? std::optional(answer.second) : std::nullopt));
          return;
        }
        lt_ui::toast(page.view(), LTUtil::localizedString(kChooseSuccessKey));
        // Compares pointers, not contents. If a refresh has replaced the list meanwhile, nothing
        // matches and the list stays as it is. The captured pointer keeps the old record alive, so
        // a newer one can't have the same address.
        for (auto& shown : page.records_)
          if (shown == record) shown = std::make_shared<LTLotteryRecord>(std::move(*answer.first));
        // The answer may have fewer than two choices, so the row's cell class and height are asked
        // for again.
        page.contentTableView_->reloadData();
      });
}
