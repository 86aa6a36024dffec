/*
 * Gives a forum page its table and the two things that go with it: periodic redrawing while the
 * page is visible, and a failure view with a retry button. The table is made in initContentView,
 * and until then the failure calls do nothing. A failure sets a flag, reloads the table and puts
 * the view under it; the flag stays set until clearLoadFailure. The pull-refresh subclass connects
 * the table's refresh and load-more controls to loadData and loadMoreData, which by default pass
 * the request to the decorator chain.
 */
#include "social/forum/common/ForumBaseTableViewController.h"

#include "platform/net/URLError.h"
#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVPullToRefresh.h"

ForumBaseTableViewController::~ForumBaseTableViewController() {
  // The table may outlive the page in a pending animation: it must not call back into it.
  if (contentTableView_) {
    contentTableView_->setDataSource({});
    contentTableView_->setDelegate({});
  }
}

void ForumBaseTableViewController::viewWillAppear(bool animated) {
  ForumBaseViewController::viewWillAppear(animated);
  // Paired with disappear() in viewDidDisappear; an override that leaves out the base call breaks
  // the pair.
  redraw_.appear(contentTableView_);
}

void ForumBaseTableViewController::viewDidDisappear(bool animated) {
  ForumBaseViewController::viewDidDisappear(animated);
  redraw_.disappear();
}

void ForumBaseTableViewController::initContentView() {
  // The chain's initContentView runs inside this call, before the table exists, so a decorator
  // finds contentTableView() null at that step. It can first use the table in viewDidLoad.
  ForumBaseViewController::initContentView();
  const plat::Rect bounds = view()->bounds();
  // In a 375 × 667 view the table gets (0, 64, 375, 603).
  contentTableView_ = std::make_shared<plat::TableView>(
      plat::Rect{0, kHeaderHeight, bounds.size.width, bounds.size.height - kHeaderHeight},
      plat::TableView::Style::Plain);
  // The page must already be owned by a shared pointer here. The cast brings the base pointer back
  // to this type, so that it can be converted to the two table interfaces.
  const auto self = std::dynamic_pointer_cast<ForumBaseTableViewController>(shared_from_this());
  contentTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  contentTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  contentTableView_->setBackgroundColor(plat::Color::clearColor());
  contentTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  contentTableView_->setAutoresizingMask(plat::kFlexibleSize);
  view()->addSubview(contentTableView_);
}

// A page that shows rows overrides this together with cellForRow.
long ForumBaseTableViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return 0;
}

plat::TableViewCellPtr ForumBaseTableViewController::cellForRow(plat::TableView& table,
                                                                plat::IndexPath /*indexPath*/) {
  if (auto cell = table.dequeueReusableCell(kBaseCellIdentifier)) return cell;
  return std::make_shared<plat::TableViewCell>(plat::TableViewCell::Style::Default, kBaseCellIdentifier);
}

void ForumBaseTableViewController::showLoadFailure(const plat::Error& error) {
  showLoadFailure(ForumComponentHelper::parseError(error));
}

void ForumBaseTableViewController::showLoadFailure(const std::string& message) {
  if (!contentTableView_) return;
  // The flag must be set before the reload: the reload makes the list answer its row count again,
  // and a list that asks showsLoadFailure then leaves out its empty row.
  showsLoadFailure_ = true;
  contentTableView_->reloadData();
  // The retry closure is handed to a view shown under the page's own table, so a strong pointer
  // could keep the page alive through that table.
  const std::weak_ptr<ForumBaseTableViewController> weak =
      std::dynamic_pointer_cast<ForumBaseTableViewController>(shared_from_this());
  showLoadFailureIn(*contentTableView_, message, [weak] {
    if (const auto page = weak.lock()) page->loadFirstPageAgain();
  });
}

void ForumBaseTableViewController::loadFirstPageAgain() {
  // Relies on a refresh control added by addRefreshHeaderView; a list without one overrides this
  // method.
  if (contentTableView_) QYV_beginRefreshing(*contentTableView_);
}

// Being static, this does not touch showsLoadFailure_. A caller outside this base has to remove
// the view itself, since clearLoadFailure acts only on the page's own table and flag.
void ForumBaseTableViewController::showLoadFailureIn(plat::TableView& table, const std::string& message,
                                                     std::function<void()> retry) {
  QYVLoadFailureView::showUnder(table, message, ForumComponentHelper::localizedString(kRetryKey),
                                {ForumComponentHelper::colorWithKey(kFailureTextColorKey),
                                 ForumComponentHelper::colorWithKey(kFailureButtonColorKey)},
                                std::move(retry));
}

void ForumBaseTableViewController::showLoadFailureIn(plat::TableView& table, const plat::Error& error,
                                                     std::function<void()> retry) {
  showLoadFailureIn(table, ForumComponentHelper::parseError(error), std::move(retry));
}

void ForumBaseTableViewController::showOfflineFailure() {
  // Builds the error a request without a network would give, so the text comes from parseError as
  // for a real failure.
  showLoadFailure(plat::makeURLError(plat::kURLErrorNotConnectedToInternet, ""));
}

void ForumBaseTableViewController::clearLoadFailure() {
  // Makes the call cheap enough for each arriving page. The rows are not reloaded here; that is
  // left to the caller.
  if (!showsLoadFailure_) return;
  showsLoadFailure_ = false;
  if (contentTableView_) QYVLoadFailureView::removeFrom(*contentTableView_);
}

void ForumBasePullRefreshTableViewController::addRefreshHeaderView() {
  std::weak_ptr<ForumBasePullRefreshTableViewController> weak =
      std::dynamic_pointer_cast<ForumBasePullRefreshTableViewController>(shared_from_this());
  // Dereferences the table, so it must be called after initContentView. The handler holds the page
  // weakly because the page owns the table that carries the control. The same holds for the
  // load-more control below.
  QYV_addPullToRefreshWithActionHandler(*contentTableView(), [weak](QYVRefreshControl&) {
    if (auto page = weak.lock()) page->loadData();
  });
}

void ForumBasePullRefreshTableViewController::addLoadMoreFooterView() {
  std::weak_ptr<ForumBasePullRefreshTableViewController> weak =
      std::dynamic_pointer_cast<ForumBasePullRefreshTableViewController>(shared_from_this());
  QYV_addPullToLoadMoreWithActionHandler(*contentTableView(), [weak](QYVRefreshControl&) {
    if (auto page = weak.lock()) page->loadMoreData();
  });
}

void ForumBasePullRefreshTableViewController::loadData() {
  // An override that loads by itself cuts the chain off unless it calls this base version.
  if (decoratorController()) decoratorController()->loadData();
}

void ForumBasePullRefreshTableViewController::loadMoreData() {
  if (decoratorController()) decoratorController()->loadMoreData();
}
