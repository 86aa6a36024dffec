/*
 * Shows one record list in a table and passes the questions about its rows to a cell-handler
 * chain, together with a copy of the list made for each question. Building the view registers the
 * avatar observer, attaches the pull controls and starts the first refresh; pulls then come back
 * through loadData and loadMoreData, which check the network before the base class loads. The list
 * is optional on purpose: no list means no answer yet and gives zero rows, while an empty list
 * lets the chain choose what to show.
 */
#include "social/forum/messagebox/MyMessageBoxChildViewController.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumPostProgress.h"
#include "uikit/QYVPullToRefresh.h"

MyMessageBoxChildViewController::~MyMessageBoxChildViewController() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this, kAvatarChangeNotification);
}

// An empty page still creates the list, which moves the table from "no answer yet" to "answered,
// nothing there". Unlike setContentArray, this leaves a shown load failure as it is.
void MyMessageBoxChildViewController::appendContent(const Records& records) {
  if (!contentArray_) contentArray_.emplace();
  contentArray_->insert(contentArray_->end(), records.begin(), records.end());
}

void MyMessageBoxChildViewController::initContentView() {
  ForumBasePullRefreshTableViewController::initContentView();
  const auto self = plat::shared(this);
  // The callbacks below hold the page weakly, so they do not keep it alive and do nothing once it
  // is gone.
  std::weak_ptr<MyMessageBoxChildViewController> weak = self;
  plat::NotificationCenter::defaultCenter()->addObserver(self, kAvatarChangeNotification,
                                                         [weak](const plat::Notification&) {
                                                           if (auto page = weak.lock())
                                                             page->handlePersonAvatarChange();
                                                         });
  contentTableView()->setFrame(view()->bounds());
  QYV_addPullToRefreshWithActionHandler(
      *contentTableView(),
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadMoreData();
      });
  // Last, so that the refresh finds its handlers already attached.
  QYV_beginRefreshing(*contentTableView());
}

void MyMessageBoxChildViewController::loadData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    // The base load is skipped on this path, so the running refresh has to be ended here.
    QYV_endRefreshing(*contentTableView());
    if (!contentArray_ || contentArray_->empty()) showOfflineFailure();
    return;
  }
  ForumBasePullRefreshTableViewController::loadData();
}

void MyMessageBoxChildViewController::loadMoreData() {
  if (!ForumPostProgress::isNetworkAvaible(true)) {
    QYV_endLoadMore(*contentTableView());
    return;
  }
  ForumBasePullRefreshTableViewController::loadMoreData();
}

void MyMessageBoxChildViewController::refreshTableView() {
  QYV_beginRefreshing(*contentTableView());
}

void MyMessageBoxChildViewController::handlePersonAvatarChange() {
  if (contentTableView()) contentTableView()->reloadData();
}

// Record n becomes element n, so a row index fits both lists. No list and an empty list both come
// out as an empty array; the chain cannot tell them apart.
plat::Value MyMessageBoxChildViewController::data() const {
  plat::Value list = plat::Value::array();
  if (contentArray_)
    for (const auto& record : *contentArray_)
      list.mutableArray().push_back(plat::Value(record));
  return list;
}

long MyMessageBoxChildViewController::numberOfRows(plat::TableView& table, long section) {
  // Without this test the empty handler would see an empty array and show its tip row before any
  // answer had come.
  if (!contentArray_ || showsLoadFailure()) return 0;
  return cellHandler() ? cellHandler()->numberOfRowsInSection(table, section, data())
                       : static_cast<long>(contentArray_->size());
}

std::optional<double> MyMessageBoxChildViewController::heightForRow(plat::TableView& table,
                                                                    plat::IndexPath indexPath) {
  if (!cellHandler()) return std::nullopt;
  return cellHandler()->heightForRowAtIndexPath(table, indexPath, data());
}

plat::TableViewCellPtr MyMessageBoxChildViewController::cellForRow(plat::TableView& table,
                                                                   plat::IndexPath indexPath) {
  if (const auto footer = PullToRefresh::loadMoreControl(table))
    footer->setHidden(!contentArray_ || contentArray_->empty());
  auto cell = cellHandler() ? cellHandler()->cellForRowAtIndexPath(table, indexPath, data())
                            : ForumBasePullRefreshTableViewController::cellForRow(table, indexPath);
  if (cell && contentArray_ && !contentArray_->empty()) {
    auto mark = cell->viewWithTag(kNewMarkTag);
    // With newCount_ at 3, rows 0 to 2 are unread and row 3 is not. The sign is tested before the
    // cast, since a negative row would turn into a huge unsigned number.
    const bool unread = indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < newCount_;
    if (!mark && unread) {
      // At the card's top left corner, clear of the time at its top right.
      mark = std::make_shared<plat::View>(plat::Rect{3, 3, 8, 8});
      mark->setTag(kNewMarkTag);
      mark->setBackgroundColor(plat::Color::redColor());
      mark->layer().setCornerRadius(4);
      cell->addSubview(mark);
    }
    // A reused cell may bring a dot from its former row, so the dot is set both ways, shown or
    // hidden.
    if (mark) mark->setHidden(!unread);
  }
  return cell;
}

void MyMessageBoxChildViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  if (cellHandler()) cellHandler()->didSelectRowAtIndexPath(table, indexPath, data());
}
