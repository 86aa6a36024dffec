/*
 * Fills a table with an activity's members, one request at a time. Both loaders check the network,
 * ask ActivityManager for `limit` rows and, in the answer, replace or extend `members` before
 * reloading the table, which reads the rows back through numberOfRows and cellForRow. They use the
 * table that viewDidLoad creates, so that must have run first, and the activity's id must be set
 * before a load. The answers hold the page weakly and are dropped once it is gone.
 */
#include "social/activity/ui/ActivityMemberListViewController.h"

#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityListPages.h"
#include "social/activity/ui/ActivityMemberViewCell.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVPullToRefresh.h"

std::weak_ptr<ActivityMemberListViewController> ActivityMemberListViewController::weakSelf() {
  // shared_from_this throws unless a shared_ptr already owns the page, so this cannot be called
  // from a constructor.
  return std::static_pointer_cast<ActivityMemberListViewController>(shared_from_this());
}

void ActivityMemberListViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<ActivityMemberListViewController>(shared_from_this());
  const auto weak = weakSelf();
  setTitle(ActivityComponentHelper::localizedString("actMember_nav_title"));
  activity_list_pages::addBackButton(*this);
  const plat::Rect bounds = view()->bounds();
  tableView_ = std::make_shared<plat::TableView>(
      activity_views::rect(0, activity_views::kContentTop, bounds.width(), bounds.height() - 64),
      plat::TableView::Style::Plain);
  tableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::SingleLine);
  tableView_->setSeparatorColor(activity_views::color("activity_activitymemberlistvc_separeator"));
  tableView_->setSeparatorInset({0, 12, 0, 12});
  // An empty footer keeps a plain table from drawing separators for blank rows below the last
  // member, as in UIKit.
  tableView_->setTableFooterView(std::make_shared<plat::View>());
  tableView_->setRowHeight(kRowHeight);
  tableView_->registerCellClass<ActivityMemberViewCell>(kCellIdentifier);
  tableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  view()->addSubview(tableView_);
  // Paging is given the weak pointer, so the table, which the page owns, does not own the page in
  // turn.
  activity_list_pages::addPaging(*tableView_, weak, &ActivityMemberListViewController::loadData,
                                 &ActivityMemberListViewController::loadMoreData);
}

void ActivityMemberListViewController::loadData() {
  if (!ACSingleton::isNetworkAvaible(true)) {
    // Offline, the rows already loaded and the offset stay as they are.
    activity_list_pages::endOffline(*tableView_);
    return;
  }
  // loadMoreData works its offset out again from the rows held, so a refresh that fails after this
  // reset does not upset the next page.
  offset = 0;
  const auto weak = weakSelf();
  ActivityManager::getActivityMembersWithActivityId(
      activityID_, 0, limit, true,
      [weak](const std::vector<ActivityMember>& rows) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endRefreshing(*page->tableView_);
        activity_list_pages::clearLoadFailure(*page->tableView_);
        // The rows must change before reloadData, since the table then asks numberOfRows and
        // cellForRow for them.
        page->members = rows;
        page->tableView_->reloadData();
        // A request that returns fewer rows than asked for marks the end. With a limit of 20, 45
        // members end at the third answer, which has 5 rows; 40 members need a third, empty answer
        // before the end is known.
        activity_list_pages::setNoMoreData(*page->tableView_, static_cast<long>(rows.size()) < page->limit);
      },
      activity_list_pages::loadFailure(weak, &ActivityMemberListViewController::tableView, false));
}

void ActivityMemberListViewController::loadMoreData() {
  // With no rows there is nothing to continue from; the first page is loadData's work.
  if (!ACSingleton::isNetworkAvaible(true) || members.empty()) {
    QYV_endLoadMore(*tableView_);
    return;
  }
  // Counts the rows actually held: 20 after one full page, 40 after two.
  offset = static_cast<long>(members.size());
  const auto weak = weakSelf();
  ActivityManager::getActivityMembersWithActivityId(
      activityID_, offset, limit, true,
      [weak](const std::vector<ActivityMember>& rows) {
        auto page = weak.lock();
        if (!page) return;
        QYV_endLoadMore(*page->tableView_);
        page->members.insert(page->members.end(), rows.begin(), rows.end());
        page->tableView_->reloadData();
        activity_list_pages::setNoMoreData(*page->tableView_, static_cast<long>(rows.size()) < page->limit);
      },
      activity_list_pages::loadFailure(weak, &ActivityMemberListViewController::tableView, true));
}

long ActivityMemberListViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(members.size());
}

plat::TableViewCellPtr ActivityMemberListViewController::cellForRow(plat::TableView& table,
                                                                    plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<ActivityMemberViewCell>(table.dequeueReusableCell(kCellIdentifier));
  // Covers both an empty reuse queue and a cell of another type, since the cast gives null for
  // either.
  if (!cell)
    cell = std::make_shared<ActivityMemberViewCell>(plat::TableViewCell::Style::Default, kCellIdentifier);
  cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Keeps an index past the end from reading outside the vector; such a row gets a cell that is
  // not filled.
  if (row < members.size()) cell->setMember(members[row]);
  // Set on each pass because a reused cell still has its earlier block. The weak pointer keeps
  // cells from holding the page.
  cell->onTapAvatarBlock = activity_list_pages::openUserFromAvatar(weakSelf());
  return cell;
}
