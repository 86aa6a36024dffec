/*
 * Makes the open-course row: registerNib stores a factory that lays out the shared views, and
 * cellWithReuseIdentifier loads a cell through it.
 */
#include "elearning/catalogue/screens/RecommendationCourseTableViewCell.h"

#include "appframework/NibRegistry.h"

std::shared_ptr<RecommendationCourseTableViewCell> RecommendationCourseTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<RecommendationCourseTableViewCell>(kNibName);
}

void RecommendationCourseTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<RecommendationCourseTableViewCell>();
    // Only a weak reference is kept, so the label lives as long as its view tree.
    cell->classHourLabel_ = cell->buildCommonViews();
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}
