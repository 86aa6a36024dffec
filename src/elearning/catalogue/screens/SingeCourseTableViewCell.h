#pragma once
// One open course in a list, from the interface resource "SingeCourseTableViewCell" of the
// component bundle: picture, title, description, learner count and class hours. The open-course
// list and the search screens fill it; loading colours the texts from the skin.

#include <memory>
#include <string>

#include "appframework/ActiveObject.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class SingeCourseTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "SingeCourseTableViewCell";
  static constexpr const char* kReuseIdentifier = "KSingleCourseCell";
  static constexpr double kHeight = 104;

  SingeCourseTableViewCell();
  std::string className() const override { return "SingeCourseTableViewCell"; }

  // The last top-level object of the interface resource; the identifier is not used (the
  // resource's cell has its own). Nothing when the resource is not registered.
  static std::shared_ptr<SingeCourseTableViewCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();
  // Colours the texts from the skin, as loading the resource does.
  void awakeFromNib();

  // Shows a course (its "title", "logo_url", "zuqdescription", "user_count" and "total_hour"):
  // a new picture view `imageWidth` × 84 at (10, 10) takes the place of the last one, so a
  // reused row never shows the last course's picture; no description shows "lk_no_desc".
  void showCourse(const appfw::ActiveObject& course, double imageWidth);

  std::shared_ptr<plat::ImageView> courseImage() const { return courseImage_.lock(); }
  std::shared_ptr<plat::Label> courseTitle() const { return courseTitle_.lock(); }
  std::shared_ptr<plat::Label> courseDesc() const { return courseDesc_.lock(); }
  std::shared_ptr<plat::Label> learnCountLabel() const { return learnCountLabel_.lock(); }
  std::shared_ptr<plat::Label> totalHourLabel() const { return totalHourLabel_.lock(); }

 private:
  std::weak_ptr<plat::ImageView> courseImage_;
  std::weak_ptr<plat::Label> courseTitle_;
  std::weak_ptr<plat::Label> courseDesc_;
  std::weak_ptr<plat::Label> learnCountLabel_;
  std::weak_ptr<plat::Label> totalHourLabel_;
};
