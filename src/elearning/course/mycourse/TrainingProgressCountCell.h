#pragma once
// The summary of a whole training: hours learned against hours required, the share as a number
// beside an animated ring (a cup once the learner has qualified), the qualified badge and the
// days left until the training ends.
//
// The ring fills in steps on the main queue over 1.5 s: the first fill from 0, a later higher
// one from where the first ended. At most 100 steps are scheduled, however large the share; a
// later fill that is not higher sets the ring at once, so ring and number always agree.

#include <memory>
#include <string>
#include <vector>

#include "elearning/course/model/CourseProgressEntity.h"
#include "elearning/shell/ui/RingProgressView.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class TrainingProgressCountCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "TrainingProgressCountCell";
  static constexpr double kHeight = 269;
  static constexpr double kRingSeconds = 1.5;
  static constexpr int kMaxRingSteps = 100;

  TrainingProgressCountCell();
  std::string className() const override { return "TrainingProgressCountCell"; }

  // Shows the progress; a response without Data leaves the cell as it is.
  void fillData(const std::shared_ptr<CourseProgressResponse>& response, plat::IndexPath indexPath);

  // The share in percent the figures come to (0 below 0.1 required hours; not capped).
  static double percentageOf(const CourseProgressEntity& progress);

  const std::shared_ptr<plat::View>& viewTop() const { return viewTop_; }
  const std::shared_ptr<plat::ImageView>& imageViewMiddle() const { return imageViewMiddle_; }
  const std::shared_ptr<RingProgressView>& progressView() const { return progressView_; }
  const std::shared_ptr<plat::Label>& labelProgress() const { return labelProgress_; }
  const std::shared_ptr<plat::Label>& labelProgressP() const { return labelProgressP_; }
  const std::shared_ptr<plat::Label>& allProgress() const { return allProgress_; }
  const std::shared_ptr<plat::ImageView>& imageViewQualiedMid() const { return imageViewQualiedMid_; }
  const std::shared_ptr<plat::Label>& labQualified() const { return labQualified_; }
  const std::shared_ptr<plat::ImageView>& imageViewQualified() const { return imageViewQualified_; }
  const std::shared_ptr<plat::Label>& labHaveLearnedHour() const { return labHaveLearnedHour_; }
  const std::shared_ptr<plat::Label>& labTotalHour() const { return labTotalHour_; }
  const std::shared_ptr<plat::Label>& hoursTitle() const { return hoursTitle_; }
  const std::shared_ptr<plat::Label>& labLeft() const { return labLeft_; }
  const std::shared_ptr<plat::Label>& labDayNum() const { return labDayNum_; }
  const std::shared_ptr<plat::Label>& labDay() const { return labDay_; }
  const std::shared_ptr<plat::ImageView>& imageViewVertical() const { return imageViewVertical_; }
  bool isStartAn() const { return isStartAn_; }
  double cacheProgress() const { return cacheProgress_; }
  // The ring steps of the last fill.
  std::size_t scheduledRingSteps() const { return ringSteps_.size(); }
  // Where the number label sits before any fill moves it.
  static plat::Rect numberFrame();

 private:
  void animateRing(double percentage);
  // Schedules the steps from `from` to `to` percent, step k after (its value / to) × 1.5 s.
  void scheduleSteps(double from, double to);
  void placePercentSign(double percentage);
  void showDaysLeft(const std::string& endTime);

  std::shared_ptr<plat::View> viewTop_;
  std::shared_ptr<plat::ImageView> imageViewMiddle_;
  std::shared_ptr<RingProgressView> progressView_;
  std::shared_ptr<plat::Label> labelProgress_;
  std::shared_ptr<plat::Label> labelProgressP_;
  std::shared_ptr<plat::Label> allProgress_;
  std::shared_ptr<plat::ImageView> imageViewQualiedMid_;
  std::shared_ptr<plat::Label> labQualified_;
  std::shared_ptr<plat::ImageView> imageViewQualified_;
  std::shared_ptr<plat::Label> labHaveLearnedHour_;
  std::shared_ptr<plat::Label> labTotalHour_;
  std::shared_ptr<plat::Label> hoursTitle_;
  std::shared_ptr<plat::Label> labLeft_;
  std::shared_ptr<plat::Label> labDayNum_;
  std::shared_ptr<plat::Label> labDay_;
  std::shared_ptr<plat::ImageView> imageViewVertical_;
  bool isStartAn_ = false;
  double cacheProgress_ = 0;
  std::vector<plat::TimerHandle> ringSteps_;
};
