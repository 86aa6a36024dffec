#pragma once
// The course brief's pass-condition row ("lk_passing_style" over the condition), laid out by
// its interface resource "CourseBriefPassTableViewCell" (registered by courseViewsStartup), in
// the skin's table-cell title and sub-title colours. Outlets are not owned.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseBriefPassTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "CourseBriefPassTableViewCell";

  CourseBriefPassTableViewCell() : plat::TableViewCell(Style::Default, kNibName) {}
  std::string className() const override { return "CourseBriefPassTableViewCell"; }

  static std::shared_ptr<CourseBriefPassTableViewCell> cellWithReuseIdentifier(
      const std::string& identifier = "");
  static void registerNib();

  std::shared_ptr<plat::Label> passTitle() const { return passTitle_.lock(); }
  std::shared_ptr<plat::Label> passDescription() const { return passDescription_.lock(); }

  void awakeFromNib();

 private:
  std::weak_ptr<plat::Label> passTitle_;
  std::weak_ptr<plat::Label> passDescription_;
};
