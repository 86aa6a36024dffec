#pragma once
// One course of a train in the course choice, laid out by its interface resource
// "CourseInfoCell" (registered by trainingViewsStartup): choose button, picture, required-course
// badge, title, hours and a separator the cell keeps a hairline whatever its resource says. The
// course choice loads it from the resource and fills the outlets, which the cell's view tree
// holds.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseInfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "CourseInfoCell";
  static constexpr double kHeight = 50;

  explicit CourseInfoCell(const std::string& reuseIdentifier = kNibName)
      : plat::TableViewCell(Style::Default, reuseIdentifier) {}
  std::string className() const override { return "CourseInfoCell"; }

  // A new cell from the resource (null when it is not registered).
  static std::shared_ptr<CourseInfoCell> fromNib();
  static void registerNib();

  // Draws as a cell does, then makes the separator a hairline at its place and width.
  void drawRect(const plat::Rect& rect) override;

  std::shared_ptr<plat::Button> chooseButton() const { return chooseButton_.lock(); }
  std::shared_ptr<plat::ImageView> courseImageView() const { return courseImageView_.lock(); }
  std::shared_ptr<plat::Label> courseTitleLabel() const { return courseTitleLabel_.lock(); }
  std::shared_ptr<plat::Label> courseTimeLabel() const { return courseTimeLabel_.lock(); }
  std::shared_ptr<plat::ImageView> obligatoryCourseImageView() const {
    return obligatoryCourseImageView_.lock();
  }
  std::shared_ptr<plat::Label> line() const { return line_.lock(); }

 private:
  std::weak_ptr<plat::Button> chooseButton_;
  std::weak_ptr<plat::ImageView> courseImageView_;
  std::weak_ptr<plat::Label> courseTitleLabel_;
  std::weak_ptr<plat::Label> courseTimeLabel_;
  std::weak_ptr<plat::ImageView> obligatoryCourseImageView_;
  std::weak_ptr<plat::Label> line_;
};
