#pragma once
// Pull-to-refresh and load-more on a scroll view in one call (the PullToRefresh helpers on the
// platform's scroll view). The scroll view keeps the controls as subviews; it remembers them
// without holding them. Each handler receives its control.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "uikit/QYVRefreshControl.h"

using QYVRefreshActionHandler = std::function<void(QYVRefreshControl&)>;

// A default control at (0, -50, width, 50) above the content.
QYVRefreshControlPtr QYV_addPullToRefreshWithActionHandler(plat::ScrollView& scrollView,
                                                           QYVRefreshActionHandler handler);
// A bottom control with a QYVLoadMoreContentView, at (0, height, width, 50) below the content.
QYVRefreshControlPtr QYV_addPullToLoadMoreWithActionHandler(plat::ScrollView& scrollView,
                                                            QYVRefreshActionHandler handler);
// Both, the refresh first.
void QYV_addPullToRefreshWithActionHandler(plat::ScrollView& scrollView,
                                           QYVRefreshActionHandler refreshHandler,
                                           QYVRefreshActionHandler loadMoreHandler);
void QYV_beginRefreshing(plat::ScrollView& scrollView);
void QYV_endRefreshing(plat::ScrollView& scrollView);
void QYV_beginLoadMore(plat::ScrollView& scrollView);
void QYV_endLoadMore(plat::ScrollView& scrollView);

namespace PullToRefresh {
QYVRefreshControlPtr refreshControl(const plat::ScrollView& scrollView);
void setRefreshControl(plat::ScrollView& scrollView, const QYVRefreshControlPtr& control);
QYVRefreshControlPtr loadMoreControl(const plat::ScrollView& scrollView);
void setLoadMoreControl(plat::ScrollView& scrollView, const QYVRefreshControlPtr& control);
}  // namespace PullToRefresh

class QYVPullRefreshViewUtil {
 public:
  static constexpr const char* kBundleName = "QYVPullRefreshViewBundle";
  // The app's resources folder, or its "QYVPullRefreshViewBundle.bundle" when that exists;
  // found once (plat::Bundle::mainSubBundlePathOnce).
  static std::string resourceBundle();
};
