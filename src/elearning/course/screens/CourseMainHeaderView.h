#pragma once
// The course home's header: the course picture under a dark gradient, one line of finished
// against required hours (the finished figure in the skin's progress colour), a thin bar along
// the bottom edge for the share of hours done (not capped: more hours than required run past
// the track), and a continue-study button that asks the course screen to open the resource
// studied last. The four separate progress labels and the required/optional badge of the
// layout stay hidden; the line holds all of it.

#include <memory>

#include "elearning/course/model/CourseEntity.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class CourseMainHeaderView;

class CourseMainHeaderViewDelegate {
 public:
  virtual ~CourseMainHeaderViewDelegate() = default;
  virtual void courseMainHeaderView(CourseMainHeaderView& /*header*/,
                                    plat::Button& /*continueStudyBtnPress*/) {}
  // A delegate that opens the learner's study record of the course: the hours line then names it
  // and a tap on the line asks for it.
  virtual bool answersStudyRecord() const { return false; }
  virtual void courseMainHeaderViewStudyRecord(CourseMainHeaderView& /*header*/) {}
};

class CourseMainHeaderView : public plat::View {
 public:
  static constexpr double kMaskHeight = 67;
  static constexpr double kBarHeight = 4;

  // The header as its layout builds it, for the frame (the course screen gives its width and 9/16
  // of it), with the continue-study button wired.
  static std::shared_ptr<CourseMainHeaderView> create(plat::Rect frame);
  explicit CourseMainHeaderView(plat::Rect frame);
  std::string className() const override { return "CourseMainHeaderView"; }

  // Draws the header for the course; none does nothing.
  void fillData(const std::shared_ptr<CourseEntity>& entity);
  // In place of the hours line: the person's progress could not load (centred on the line).
  void showProgressNotLoaded();
  static constexpr LocalString kProgressNotLoaded{"ls_course_progress_not_loaded"};
  void continueBtnPress(plat::Button& button);
  void hoursLineTap();
  static constexpr LocalString kStudyRecordLink{"ls_study_record_link"};

  std::shared_ptr<CourseMainHeaderViewDelegate> deledate() const { return deledate_.lock(); }
  void setDeledate(const std::shared_ptr<CourseMainHeaderViewDelegate>& delegate) { deledate_ = delegate; }

  const std::shared_ptr<plat::ImageView>& imageViewCourse() const { return imageViewCourse_; }
  // The one picture view inside imageViewCourse, covering the header.
  const std::shared_ptr<plat::ImageView>& courseImage() const { return courseImage_; }
  const std::shared_ptr<plat::ImageView>& imageViewMask() const { return imageViewMask_; }
  const std::shared_ptr<plat::Label>& labNIYIWC() const { return labNIYIWC_; }
  const std::shared_ptr<plat::Label>& labCurrentProgress() const { return labCurrentProgress_; }
  const std::shared_ptr<plat::Label>& labTotalProgress() const { return labTotalProgress_; }
  const std::shared_ptr<plat::Label>& labProgress2() const { return labProgress2_; }
  const std::shared_ptr<plat::ImageView>& imageViewXuanXiuOrBiXiu() const { return imageViewXuanXiuOrBiXiu_; }
  // Track and fill: none until a course with at least one required hour was drawn.
  const std::shared_ptr<plat::ImageView>& viewRealProgressBack() const { return viewRealProgressBack_; }
  const std::shared_ptr<plat::ImageView>& viewRealProgress() const { return viewRealProgress_; }
  const std::shared_ptr<plat::Button>& btnContinyeStudy() const { return btnContinyeStudy_; }
  const std::shared_ptr<plat::Label>& progressLB() const { return progressLB_; }

 private:
  void drawProgressLine(double userHour, double courseHour);
  void drawProgressBar(double userHour, double courseHour);

  std::shared_ptr<plat::ImageView> imageViewCourse_;
  plat::TextAlignment progressAlignment_ = plat::TextAlignment::Left;
  std::shared_ptr<plat::ImageView> courseImage_;
  std::shared_ptr<plat::ImageView> imageViewMask_;
  std::shared_ptr<plat::Label> labNIYIWC_;
  std::shared_ptr<plat::Label> labCurrentProgress_;
  std::shared_ptr<plat::Label> labTotalProgress_;
  std::shared_ptr<plat::Label> labProgress2_;
  std::shared_ptr<plat::ImageView> imageViewXuanXiuOrBiXiu_;
  std::shared_ptr<plat::ImageView> viewRealProgressBack_;
  std::shared_ptr<plat::ImageView> viewRealProgress_;
  std::shared_ptr<plat::Button> btnContinyeStudy_;
  std::shared_ptr<plat::Label> progressLB_;
  std::weak_ptr<CourseMainHeaderViewDelegate> deledate_;
};
