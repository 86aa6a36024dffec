#pragma once
// The course brief's information row: "ls_course_infomation" over the line that counts the
// course's videos, documents and exercises, in the skin's table-cell title and sub-title
// colours; laid out by its interface resource "CourseBriefConditionTableViewCell" (registered by
// courseScreensStartup). Outlets are not owned.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseBriefConditionTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "CourseBriefConditionTableViewCell";
  static constexpr const char* kReuseIdentifier = "KCourseBriefConditionTableViewCell";

  CourseBriefConditionTableViewCell() : plat::TableViewCell(Style::Default, kReuseIdentifier) {}
  std::string className() const override { return "CourseBriefConditionTableViewCell"; }

  // A new row from the resource (the identifier is the resource's own); null when the resource
  // is not registered.
  static std::shared_ptr<CourseBriefConditionTableViewCell> cellWithReuseIdentifier(
      const std::string& identifier = "");
  static void registerNib();

  std::shared_ptr<plat::Label> courseBriefTitle() const { return courseBriefTitle_.lock(); }
  std::shared_ptr<plat::Label> courseBriefInfo() const { return courseBriefInfo_.lock(); }

  void awakeFromNib();

 private:
  std::weak_ptr<plat::Label> courseBriefTitle_;
  std::weak_ptr<plat::Label> courseBriefInfo_;
};
