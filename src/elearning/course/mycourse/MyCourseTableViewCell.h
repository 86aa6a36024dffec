#pragma once
// A course of a study target in the my-course list: logo, name, hours learned of the total, the
// share as a bar and a percentage, the finished or learning mark, and the medal date or the
// last study time. A tap on the bar opens the course's study record through the delegate; a tap
// on the course picture starts studying the target's courses from this one, in the course pager.

#include <cstdint>
#include <memory>
#include <string>

#include "elearning/course/model/CourseEntity.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyCourseTableViewCellDelegate {
 public:
  virtual ~MyCourseTableViewCellDelegate() = default;
  // Course `number` (one-based) of the target `targetId`.
  virtual void startStudyTap(std::int64_t targetId, long long number) = 0;
  virtual void goToStudyRecordViewWithCourseId(const std::string& courseId,
                                               const std::string& courseName) = 0;
};

class MyCourseTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MyCourseTableViewCell";
  static constexpr double kHeight = 149;
  static constexpr double kFinishedRatio = 0.9999;

  // The cell with its bar taps wired to goToStudyRecordView and its picture tap to startStudyTap.
  static std::shared_ptr<MyCourseTableViewCell> create();
  MyCourseTableViewCell();
  std::string className() const override { return "MyCourseTableViewCell"; }

  void fillData(const CourseEntity& course);
  void goToStudyRecordView();
  void startStudyTap();
  // Where the row stands: its target and its one-based place among the target's courses.
  void setPlace(std::int64_t targetId, long long number) {
    targetId_ = targetId;
    courseNumber_ = number;
  }
  long long courseNumber() const { return courseNumber_; }

  void setDelegate(const std::weak_ptr<MyCourseTableViewCellDelegate>& delegate) { delegate_ = delegate; }
  const std::string& courseId() const { return courseId_; }
  const std::string& courseName() const { return courseName_; }

  const std::shared_ptr<plat::View>& viewCellContent() const { return viewCellContent_; }
  const std::shared_ptr<plat::ImageView>& imageViewBg() const { return imageViewBg_; }
  const std::shared_ptr<plat::ImageView>& imageViewCourse() const { return imageViewCourse_; }
  const std::shared_ptr<plat::ImageView>& imageViewCompleted() const { return imageViewCompleted_; }
  const std::shared_ptr<plat::ImageView>& imageViewXuanXuOrBiXu() const { return imageViewXuanXuOrBiXu_; }
  const std::shared_ptr<plat::Label>& labelXuanXuOrBiXu() const { return labelXuanXuOrBiXu_; }
  const std::shared_ptr<plat::ImageView>& viewStudyProgressBack() const { return viewStudyProgressBack_; }
  const std::shared_ptr<plat::ImageView>& viewStudyProgress() const { return viewStudyProgress_; }
  const std::shared_ptr<plat::Label>& courseNameLab() const { return courseNameLab_; }
  const std::shared_ptr<plat::Label>& hoursNumLab() const { return hoursNumLab_; }
  const std::shared_ptr<plat::Label>& lastStudyTimeLab() const { return lastStudyTimeLab_; }
  const std::shared_ptr<plat::Label>& lastStudyResLab() const { return lastStudyResLab_; }
  const std::shared_ptr<plat::Label>& isCompletedLab() const { return isCompletedLab_; }
  const std::shared_ptr<plat::Label>& progressLab() const { return progressLab_; }

 private:
  std::weak_ptr<MyCourseTableViewCellDelegate> delegate_;
  std::string courseId_;
  std::string courseName_;
  std::int64_t targetId_ = 0;
  long long courseNumber_ = 0;
  std::shared_ptr<plat::View> viewCellContent_;
  std::shared_ptr<plat::ImageView> imageViewBg_;
  std::shared_ptr<plat::ImageView> imageViewCourse_;
  std::shared_ptr<plat::ImageView> imageViewCompleted_;
  std::shared_ptr<plat::ImageView> imageViewXuanXuOrBiXu_;
  std::shared_ptr<plat::ImageView> xuanXuOrBiXuBg_;
  std::shared_ptr<plat::Label> labelXuanXuOrBiXu_;
  std::shared_ptr<plat::ImageView> viewStudyProgressBack_;
  std::shared_ptr<plat::ImageView> viewStudyProgress_;
  std::shared_ptr<plat::Label> courseNameLab_;
  std::shared_ptr<plat::Label> hoursNumLab_;
  std::shared_ptr<plat::Label> lastStudyTimeLab_;
  std::shared_ptr<plat::Label> lastStudyResLab_;
  std::shared_ptr<plat::Label> isCompletedLab_;
  std::shared_ptr<plat::Label> progressLab_;
};
