#pragma once
// The animated hours bar of a train: a grey track, a blue fill that grows in 1 s to the share of
// hours obtained (not limited to the track), and two white captions ("已获 x.xx 学时" and
// "/ 共 y.yy 学时") that fade in to alpha 0.95 when the fill has grown.
//
// The shared instance is a builder: createProgress returns a new container for the caller to
// add, and the builder keeps the parts of the last container only; an earlier container keeps
// its views but is no longer changed by it.

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ProgressAnimateView : public plat::View {
 public:
  static constexpr double kFillDuration = 1.0;
  static constexpr double kCaptionDuration = 0.5;
  static constexpr double kCaptionAlpha = 0.95;

  ProgressAnimateView() = default;
  std::string className() const override { return "ProgressAnimateView"; }

  static std::shared_ptr<ProgressAnimateView> shareInstance();

  // The container of the rectangle's frame; its fill animation has started.
  std::shared_ptr<plat::View> createProgress(plat::Rect rect, double userHour, double trainHour);
  void setUserHourLabelFront(double size);
  void setTrainHoursLabelFront(double size);
  // Grows the last container's fill to the track's width × percent, then fades its captions in.
  void animate();

  double percent() const { return percent_; }
  void setPercent(double percent) { percent_ = percent; }
  std::shared_ptr<plat::ImageView> rateBgImgae() const { return rateBgImgae_; }
  std::shared_ptr<plat::ImageView> rateView() const { return rateView_; }
  std::shared_ptr<plat::Label> userHourLabel() const { return userHourLabel_; }
  std::shared_ptr<plat::Label> trainHoursLabel() const { return trainHoursLabel_; }

 private:
  double percent_ = 0;
  std::shared_ptr<plat::ImageView> rateBgImgae_;
  std::shared_ptr<plat::ImageView> rateView_;
  std::shared_ptr<plat::Label> userHourLabel_;
  std::shared_ptr<plat::Label> trainHoursLabel_;
};
