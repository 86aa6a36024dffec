/*
 * Declares a passive view: its parts are created in the constructor and live as long as it does,
 * and its single update method rewrites only the two figures.
 */
#pragma once
// The hours of the learner's current training: learned (orange, two decimals) against required
// (one decimal).

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class MyCourseHeaderView : public plat::View {
 public:
  explicit MyCourseHeaderView(plat::Rect frame = {});
  std::string className() const override { return "MyCourseHeaderView"; }

  void RefreshData_CourseProcess_TotalHour(double totalHour, double userHour);

  // These accessors hand out the live parts, so a change made through them shows on screen and can
  // be overwritten by the next refresh.
  const std::shared_ptr<plat::ImageView>& imageViewTimeProgress() const { return imageViewTimeProgress_; }
  const std::shared_ptr<plat::Label>& labCurrentCycle() const { return labCurrentCycle_; }
  const std::shared_ptr<plat::Label>& labCurrentCycleText() const { return labCurrentCycleText_; }
  const std::shared_ptr<plat::Label>& labRequireCycle() const { return labRequireCycle_; }
  const std::shared_ptr<plat::Label>& labRequireCycleText() const { return labRequireCycleText_; }

 private:
  std::shared_ptr<plat::ImageView> imageViewTimeProgress_;
  std::shared_ptr<plat::Label> labCurrentCycle_;
  std::shared_ptr<plat::Label> labCurrentCycleText_;
  std::shared_ptr<plat::Label> labRequireCycle_;
  std::shared_ptr<plat::Label> labRequireCycleText_;
  std::shared_ptr<plat::ImageView> imageViewArrow_;
  std::shared_ptr<plat::ImageView> imageViewVerticalLine_;
  std::shared_ptr<plat::ImageView> imageViewButtomLine_;
  // Parent of the parts above; a new part belongs in here to move together with the others.
  std::shared_ptr<plat::View> viewContent_;
};
