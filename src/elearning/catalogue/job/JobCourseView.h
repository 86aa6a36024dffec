#pragma once
// The course page of a job's or a train's detail: one 104-point row per course with its picture
// and required-course badge, then either its description and hours or, once the learner follows
// the job or train (isShowProgress), a bar of the hours obtained. An empty list shows the empty
// view over the table. A tapped row goes to the delegate (pushCourseMain with its index); a swipe
// that ends more than 25 points from the last reported offset reports up or down.

#include <memory>
#include <vector>

#include "elearning/catalogue/job/JobCourseDelegate.h"
#include "elearning/catalogue/model/IndexEntity.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "platform/ui/View.h"

class JobCourseView : public plat::View, public JWTableView_Delegate {
 public:
  using Courses = std::vector<std::shared_ptr<IndexCourseEntity>>;
  static constexpr double kRowHeight = 104;
  static constexpr double kSwipeDistance = 25;

  static std::shared_ptr<JobCourseView> create(plat::Rect frame, Courses courses,
                                               bool isShowProgress = false);
  std::string className() const override { return "JobCourseView"; }

  // A list with at least one course replaces the shown one, hides the empty view and reloads the
  // rows; an empty list changes nothing.
  void reloadData(const Courses& courses);

  const Courses& courseArr() const { return courseArr_; }
  bool isShowProgress() const { return isShowProgress_; }
  std::shared_ptr<JobCourse_Delegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<JobCourse_Delegate>& delegate) { delegate_ = delegate; }
  const std::shared_ptr<JWTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }
  long long parentType() const { return parentType_; }
  void setParentType(long long type) { parentType_ = type; }
  double lastPoint() const { return lastPoint_; }

  long numberOfRows(plat::TableView& table, long section) override;
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override;
  void scrollViewWillBeginDecelerating(plat::ScrollView& scrollView) override;

  explicit JobCourseView(plat::Rect frame) : plat::View(frame) {}

 private:
  void build();

  Courses courseArr_;
  bool isShowProgress_ = false;
  std::weak_ptr<JobCourse_Delegate> delegate_;
  std::shared_ptr<JWTableView> myTableView_;
  std::shared_ptr<EmptyView> emptyView_;
  long long parentType_ = 0;
  double lastPoint_ = 0;
};
