#include "social/forum/messagebox/MyMessageBoxChildViewController.h"

#include "uikit/QYVPullToRefresh.h"

void MyMessageBoxChildViewController::appendContent(const Records& records) {
  if (!contentArray_) contentArray_.emplace();
  contentArray_->insert(contentArray_->end(), records.begin(), records.end());
}

void MyMessageBoxChildViewController::initContentView() {
  ForumBasePullRefreshTableViewController::initContentView();
  std::weak_ptr<MyMessageBoxChildViewController> weak =
      std::dynamic_pointer_cast<MyMessageBoxChildViewController>(shared_from_this());
  QYV_addPullToRefreshWithActionHandler(
      *contentTableView(),
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadData();
      },
      [weak](QYVRefreshControl&) {
        if (auto page = weak.lock()) page->loadMoreData();
      });
  QYV_beginRefreshing(*contentTableView());
}

void MyMessageBoxChildViewController::refreshTableView() {
  QYV_beginRefreshing(*contentTableView());
}

long MyMessageBoxChildViewController::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return contentArray_ ? static_cast<long>(contentArray_->size()) : 0;
}
