/*
 * Makes the train row: registerNib stores the factory under kNibName, and cellWithReuseIdentifier
 * must use that same name to get a cell.
 */
#include "elearning/catalogue/screens/RecommendationTrainTableViewCell.h"

#include "appframework/NibRegistry.h"

std::shared_ptr<RecommendationTrainTableViewCell> RecommendationTrainTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<RecommendationTrainTableViewCell>(kNibName);
}

void RecommendationTrainTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<RecommendationTrainTableViewCell>();
    // The content view keeps the label alive; the member is weak and locks to null afterwards.
    cell->courseCountLabel_ = cell->buildCommonViews();
    cell->awakeFromNib();
    return appfw::NibRegistry::Objects{cell};
  });
}
