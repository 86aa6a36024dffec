/*
 * Registers a factory that builds the description row in code, and fetches rows from it by the
 * same resource name.
 */
#include "elearning/course/views/CourseBriefDescTableViewCell.h"

#include <tuple>

#include "appframework/NibRegistry.h"
#include "elearning/course/views/BriefRowLayout.h"

std::shared_ptr<CourseBriefDescTableViewCell> CourseBriefDescTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<CourseBriefDescTableViewCell>(kNibName);
}

void CourseBriefDescTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<CourseBriefDescTableViewCell>();
    // The outlets are weak and the cell's content view keeps the labels alive. They must be
    // connected before awakeFromNib, which styles the labels through them.
    std::tie(cell->descTitle_, cell->descLabel_) = brief_rows::build(*cell);
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}

void CourseBriefDescTableViewCell::awakeFromNib() {
  brief_rows::style(descTitle(), descLabel(), "lk_details");
}
