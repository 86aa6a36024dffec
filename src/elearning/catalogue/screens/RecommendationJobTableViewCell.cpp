/*
 * Makes the job row: registerNib stores a factory that builds a complete cell, and
 * cellWithReuseIdentifier has the registry run it.
 */
#include "elearning/catalogue/screens/RecommendationJobTableViewCell.h"

#include "appframework/NibRegistry.h"

std::shared_ptr<RecommendationJobTableViewCell> RecommendationJobTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<RecommendationJobTableViewCell>(kNibName);
}

void RecommendationJobTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<RecommendationJobTableViewCell>();
    // The label returned stands right of the learner count; this row uses it for courses.
    cell->courseCountLabel_ = cell->buildCommonViews();
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}
