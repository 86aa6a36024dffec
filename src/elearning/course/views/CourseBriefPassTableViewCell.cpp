/*
 * Registers a factory that builds the pass-condition row in code, and fetches rows from it by the
 * same resource name.
 */
#include "elearning/course/views/CourseBriefPassTableViewCell.h"

#include <tuple>

#include "appframework/NibRegistry.h"
#include "elearning/course/views/BriefRowLayout.h"

std::shared_ptr<CourseBriefPassTableViewCell> CourseBriefPassTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<CourseBriefPassTableViewCell>(kNibName);
}

void CourseBriefPassTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<CourseBriefPassTableViewCell>();
    // build returns the title first and the text second, matching this order of outlets.
    // awakeFromNib reads them, so it has to come after.
    std::tie(cell->passTitle_, cell->passDescription_) = brief_rows::build(*cell);
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}

void CourseBriefPassTableViewCell::awakeFromNib() {
  brief_rows::style(passTitle(), passDescription(), "lk_passing_style");
}
