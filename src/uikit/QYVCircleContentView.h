#pragma once
// The pull-down content view: a ring that fills clockwise from twelve o'clock with the drag
// progress and turns into a spinner while refreshing.

#include <memory>

#include "platform/image/CairoSurface.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/View.h"
#include "uikit/QYVRefreshControl.h"

class QYVCircleContentView : public plat::View, public QYVRefreshControlContainViewDelegate {
 public:
  enum State : long long { kStateNotRefreshed = 0, kStateRefreshing = 1, kStateFinishing = 2 };
  static constexpr double kLineWidth = 2;

  explicit QYVCircleContentView(plat::Rect frame = {});
  std::string className() const override { return "QYVCircleContentView"; }

  unsigned implementedOperations() const override {
    return kDraggedOffsetProgress | kWillTriggerRefresh | kWillFinishRefresh;
  }
  void QYV_refreshControl(QYVRefreshControl& control, double offset, double progress) override;
  void QYV_refreshControlWillTriggerRefresh(QYVRefreshControl& control) override;
  void QYV_refreshControlWillFinishRefresh(QYVRefreshControl& control) override;

  double progress() const { return progress_; }
  long long state() const { return state_; }
  const plat::Color& ringColor() const { return tint_; }
  void setRingColor(plat::Color color);
  plat::Size contentSize() const { return contentSize_; }
  void setContentSize(plat::Size size);
  const std::shared_ptr<plat::ActivityIndicatorView>& activityView() const { return activityView_; }

  // The ring as it is drawn: centred on the view, radius half the content width less 3, from
  // -π/2 to progress·2π - π/2 clockwise on screen; clear while refreshing.
  struct Ring {
    plat::Point center;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    plat::Color strokeColor;
  };
  Ring ring() const;
  // Strokes the ring into the context (user space in this view's points).
  void drawRing(cairo_t* context) const;

  void layoutSubviews() override;

 private:
  void centreSpinner();

  double progress_ = 0;
  long long state_ = kStateNotRefreshed;
  plat::Color tint_ = plat::Color::orangeColor();
  plat::Size contentSize_;
  std::shared_ptr<plat::ActivityIndicatorView> activityView_;
};
