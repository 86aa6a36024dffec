#pragma once
// The load-more content view: a prompt text and a spinner. The list screen sets loadMoreFlag
// after each page (1: the page came back short, nothing more to load) and may change or hide the
// label; the label sizes itself to its text and stays centred.

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "uikit/QYVRefreshControl.h"

class QYVLoadMoreContentView : public plat::View, public QYVRefreshControlContainViewDelegate {
 public:
  static constexpr const char* kNoMoreDataKey = "QYVLoadMoreContentView_NoMoreData";
  static constexpr const char* kPullToLoadMoreKey = "QYVLoadMoreContentView_PullToLoadMore";
  static constexpr const char* kReleaseKey = "QYVLoadMoreContentView_RleaseToRefresh";

  explicit QYVLoadMoreContentView(plat::Rect frame = {});
  ~QYVLoadMoreContentView() override;
  std::string className() const override { return "QYVLoadMoreContentView"; }

  unsigned implementedOperations() const override {
    return kDraggedOffsetProgress | kCanTriggered | kWillTriggerRefresh | kWillFinishRefresh;
  }
  void QYV_refreshControl(QYVRefreshControl& control, double offset, double progress) override;
  // Only while loadMoreFlag is 0.
  bool QYV_refreshControlCanTriggered(QYVRefreshControl& control) override;
  void QYV_refreshControlWillTriggerRefresh(QYVRefreshControl& control) override;
  void QYV_refreshControlWillFinishRefresh(QYVRefreshControl& control) override;

  long long loadMoreFlag() const { return loadMoreFlag_; }
  void setLoadMoreFlag(long long flag) { loadMoreFlag_ = flag; }
  // Made on first use: system font 14, grey, clear background.
  std::shared_ptr<plat::Label> messageLabel();
  const std::shared_ptr<plat::ActivityIndicatorView>& activityView() const { return activityView_; }

  void layoutSubviews() override;

 private:
  void centre(const std::shared_ptr<plat::View>& view);

  long long loadMoreFlag_ = 0;
  std::shared_ptr<plat::Label> messageLabel_;
  std::shared_ptr<plat::ActivityIndicatorView> activityView_;
};
