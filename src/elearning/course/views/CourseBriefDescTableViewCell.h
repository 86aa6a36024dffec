#pragma once
// The course brief's description row ("lk_details" over the description), laid out by its
// interface resource "CourseBriefDescTableViewCell" (registered by courseViewsStartup), in the
// skin's table-cell title and sub-title colours. Outlets are not owned.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CourseBriefDescTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "CourseBriefDescTableViewCell";

  CourseBriefDescTableViewCell() : plat::TableViewCell(Style::Default, kNibName) {}
  std::string className() const override { return "CourseBriefDescTableViewCell"; }

  static std::shared_ptr<CourseBriefDescTableViewCell> cellWithReuseIdentifier(
      const std::string& identifier = "");
  static void registerNib();

  std::shared_ptr<plat::Label> descTitle() const { return descTitle_.lock(); }
  std::shared_ptr<plat::Label> descLabel() const { return descLabel_.lock(); }

  void awakeFromNib();

 private:
  std::weak_ptr<plat::Label> descTitle_;
  std::weak_ptr<plat::Label> descLabel_;
};
