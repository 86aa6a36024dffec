#pragma once
// The header row of a filter group, from the interface resource "CourseFilterInfoTableViewCell"
// of the component bundle: the group's title, a label for the chosen option, and the button that
// opens or closes the group (its selected state is the group being closed).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseFilterInfoTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "CourseFilterInfoTableViewCell";
  static constexpr double kHeight = 44;

  explicit CourseFilterInfoTableViewCell(std::string reuseIdentifier = "KCourseFilterInfoTableViewCell");
  std::string className() const override { return "CourseFilterInfoTableViewCell"; }

  // A header made from the resource (which names its own identifier), without selection
  // highlight; nothing when the resource is not registered.
  static std::shared_ptr<CourseFilterInfoTableViewCell> cellWithReuseIdentifier(
      const std::string& identifier);
  static void registerNib();
  void awakeFromNib();

  std::shared_ptr<plat::Button> openBtn() const { return openBtn_.lock(); }
  const std::shared_ptr<plat::Label>& title() const { return title_; }
  const std::shared_ptr<plat::Label>& selectedInfo() const { return selectedInfo_; }
  std::function<void(bool)> openBtnClicked;

  void openBtnClick();

 private:
  std::weak_ptr<plat::Button> openBtn_;
  std::shared_ptr<plat::Label> title_;
  std::shared_ptr<plat::Label> selectedInfo_;
};
