/*
 * Shows one person's activities as a paged table. viewDidLoad builds the table, wires the refresh
 * and load-more handlers and starts the first refresh, which leads to loadDataWithForceRequest. A
 * refresh reply replaces listArr and a load-more reply extends it; the table callbacks read their
 * rows from it. The handlers hold the page weakly, so a reply that comes after the page has gone
 * is dropped.
 */
#include "social/activity/ui/MyActivityViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityListViewCell.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVPullToRefresh.h"

// shared_from_this needs a shared_ptr that already owns the page, so this cannot be called from
// the constructor.
std::weak_ptr<MyActivityViewController> MyActivityViewController::weakSelf() {
  return std::static_pointer_cast<MyActivityViewController>(shared_from_this());
}

void MyActivityViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const std::int64_t me = static_cast<std::int64_t>(ActivityManager::signedInUid());
  // A uid of 0 stands for the signed-in user. It is replaced before the title is chosen, so the
  // user's own page gets the same title whether uid was left at 0 or set.
  if (uid == 0) uid = me;
  setTitle(ActivityComponentHelper::localizedString(uid == me ? "actlist_myactivity_nav_title"
                                                              : "actlist_hisactivity_nav_title"));
  activity_list_pages::addBackButton(*this);

  const plat::Rect bounds = view()->bounds();
  // Room for the tab bar is taken off only when there is one and this page does not hide it: a
  // view 667 high gives a table of 554 with the bar and 603 without.
  const double bottomBar = !hidesBottomBarWhenPushed() && tabBarController() ? 49 : 0;
  tableView_ = std::make_shared<plat::TableView>(
      activity_views::rect(0, activity_views::kContentTop, bounds.width(), bounds.height() - 64 - bottomBar),
      plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setBackgroundColor(activity_views::color("activity_common_background"));
  tableView_->setRowHeight(kRowHeight);
  tableView_->registerCellClass<ActivityListViewCell>(kCellIdentifier);
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(
      std::static_pointer_cast<MyActivityViewController>(shared_from_this())));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(
      std::static_pointer_cast<MyActivityViewController>(shared_from_this())));
  view()->addSubview(tableView_);

  const auto weak = weakSelf();
  QYV_addPullToRefreshWithActionHandler(
      *tableView_,
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) {
          // The flag is read before it is raised, so the first refresh runs unforced and later
          // ones are forced.
          page->loadDataWithForceRequest(page->forceRequest);
          page->forceRequest = true;
        }
      },
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadMoreData();
      });
  // Paging values are set before the refresh begins, because its handler loads with them.
  limit = kPageSize;
  offset = 0;
  forceRequest = false;
  QYV_beginRefreshing(*tableView_);
}

void MyActivityViewController::setNoMoreData(bool noMore) {
  activity_list_pages::setNoMoreData(*tableView_, noMore);
}

// A user who takes part in no activity is told so rather than shown a bare list; a failed load
// says its own words and leaves the list as it was.
void MyActivityViewController::showEmptyText() {
  if (!listArr.empty()) {
    // Takes away the label that an earlier empty load may have left.
    activity_list_pages::setEmptyLabel(*tableView_, nullptr);
    return;
  }
  auto empty = activity_views::label(activity_views::rect(0, 0, tableView_->bounds().width(), 44), 17);
  empty->setTextAlignment(plat::TextAlignment::Center);
  // Nothing searched here: the person has no activities yet.
  empty->setText(ActivityComponentHelper::localizedString("actmy_no_activity_yet"));
  activity_list_pages::setEmptyLabel(*tableView_, std::move(empty));
}

void MyActivityViewController::loadDataWithForceRequest(bool force) {
  // Only a forced load checks the network first; an unforced one goes straight to ActivityManager.
  // Offline, the rows on show stay as they are.
  if (force && !ACSingleton::isNetworkAvaible(true)) {
    activity_list_pages::endOffline(*tableView_);
    return;
  }
  offset = 0;
  const auto weak = weakSelf();
  ActivityManager::getMyActivityListWithOffset(
      offset, limit, static_cast<std::uint64_t>(uid), kFilter,
      [weak](const std::vector<Activity>& rows) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endRefreshing(*page->tableView_);
        // The rows must be in place before reloadData, since numberOfRows and cellForRow read
        // listArr.
        page->listArr = rows;
        page->tableView_->reloadData();
        // A page shorter than the limit is taken as the last. With a limit of 20, 13 rows end the
        // paging while 20 keep it open, so a list of exactly 40 needs one more, empty, load to
        // end.
        page->setNoMoreData(static_cast<long>(rows.size()) < page->limit);
        page->showEmptyText();
      },
      activity_list_pages::loadFailure(weak, &MyActivityViewController::tableView, false));
}

void MyActivityViewController::loadMoreData() {
  // An empty list has no page to continue from. The load-more state is ended here because no
  // request goes out whose reply would end it.
  if (!ACSingleton::isNetworkAvaible(true) || listArr.empty()) {
    QYV_endLoadMore(*tableView_);
    return;
  }
  // The offset comes from the rows held, not from a page count: after 20 rows the next request
  // starts at 20.
  offset = static_cast<long>(listArr.size());
  const auto weak = weakSelf();
  ActivityManager::getMyActivityListWithOffset(
      offset, limit, static_cast<std::uint64_t>(uid), kFilter,
      [weak](const std::vector<Activity>& rows) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endLoadMore(*page->tableView_);
        page->listArr.insert(page->listArr.end(), rows.begin(), rows.end());
        page->tableView_->reloadData();
        page->offset = static_cast<long>(page->listArr.size());
        page->setNoMoreData(static_cast<long>(rows.size()) < page->limit);
      },
      activity_list_pages::loadFailure(weak, &MyActivityViewController::tableView, true));
}

void MyActivityViewController::showResultWithHUD(const std::string& text) {
  activity_list_pages::toast(view(), text);
}

long MyActivityViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(listArr.size());
}

plat::TableViewCellPtr MyActivityViewController::cellForRow(plat::TableView& table,
                                                            plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<ActivityListViewCell>(table.dequeueReusableCell(kCellIdentifier));
  // The cast gives null both when nothing was dequeued and when the cell is of another class;
  // either way a new one is made.
  if (!cell)
    cell = std::make_shared<ActivityListViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  // A negative row becomes a huge unsigned number, so the single comparison below rejects it as
  // well as a row past the end.
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < listArr.size()) cell->setupActivityValue(listArr[row]);
  return cell;
}

void MyActivityViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  // Deselected first, so the row is not left highlighted when the user comes back from the detail
  // page.
  table.deselectRow(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row < listArr.size()) activity_list_pages::openDetail(*this, listArr[row].activityId);
}
