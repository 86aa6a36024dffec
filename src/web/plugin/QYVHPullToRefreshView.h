#pragma once
// The content view of the hybrid page's pull-to-refresh control: an activity indicator, the
// prompt (pull down / release) and the time line the page sets.

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "uikit/QYVRefreshControl.h"

class QYVHPullToRefreshView : public plat::View, public QYVRefreshControlContainViewDelegate {
 public:
  static std::shared_ptr<QYVHPullToRefreshView> create();
  std::string className() const override { return "QYVHPullToRefreshView"; }

  const std::string& pullDownStr() const { return pullDownStr_; }
  void setPullDownStr(const std::string& text);
  const std::string& pullReleaseStr() const { return pullReleaseStr_; }
  void setPullReleaseStr(const std::string& text) { pullReleaseStr_ = text; }
  const std::string& timeStr() const { return timeStr_; }
  void setTimeStr(const std::string& text);

  const std::shared_ptr<plat::ActivityIndicatorView>& activityView() const { return activityView_; }
  const std::shared_ptr<plat::Label>& pulldownLable() const { return pulldownLable_; }
  const std::shared_ptr<plat::Label>& timeLable() const { return timeLable_; }

  unsigned implementedOperations() const override {
    return kDraggedOffsetProgress | kWillTriggerRefresh | kWillFinishRefresh;
  }
  void QYV_refreshControl(QYVRefreshControl& control, double scrollViewDraggedOffset,
                          double progress) override;
  void QYV_refreshControlWillTriggerRefresh(QYVRefreshControl& control) override;
  void QYV_refreshControlWillFinishRefresh(QYVRefreshControl& control) override;

  using plat::View::View;

 private:
  std::string pullDownStr_;
  std::string pullReleaseStr_;
  std::string timeStr_;
  std::shared_ptr<plat::ActivityIndicatorView> activityView_;
  std::shared_ptr<plat::Label> pulldownLable_;
  std::shared_ptr<plat::Label> timeLable_;
};
