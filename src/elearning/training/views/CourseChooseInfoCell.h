#pragma once
// One text row of the course choice (the train's choice remark or a warning), laid out by its
// interface resource "CourseChooseInfoCell" (registered by trainingViewsStartup). The label is
// the cell's own and follows the cell's width.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseChooseInfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "CourseChooseInfoCell";

  explicit CourseChooseInfoCell(const std::string& reuseIdentifier = kNibName);
  std::string className() const override { return "CourseChooseInfoCell"; }

  // A new cell from the resource (null when it is not registered).
  static std::shared_ptr<CourseChooseInfoCell> fromNib();
  static void registerNib();

  const std::shared_ptr<plat::Label>& markLabel() const { return markLabel_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::Label> markLabel_;
};
