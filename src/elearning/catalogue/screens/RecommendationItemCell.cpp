/*
 * Lays out the views shared by the recommendation rows at a base width of 320 and keeps weak
 * references to them, handing the second count label back to the subclass.
 */
#include "elearning/catalogue/screens/RecommendationItemCell.h"

#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/shell/ui/SkinManage.h"

namespace {

constexpr double kWidth = 320;
const plat::Color kCountColor = plat::Color::rgb255(0x81, 0x81, 0x81);

}  // namespace

RecommendationItemCell::RecommendationItemCell() {
  setFrame({{0, 0}, {kWidth, kHeight}});
}

std::shared_ptr<plat::Label> RecommendationItemCell::buildCommonViews() {
  const auto content = contentView();
  const auto& colours = SkinManage::shareInstance()->colorScheme();
  // Text starts at 140, so 320 - 150 = 170 ends it at 310, 10 short of the edge.
  const double right = kWidth - 150;
  auto image = catalogue::addRowImage(content, {{10, 10}, {120, 80}});
  auto title =
      catalogue::addRowLabel(content, {{140, 10}, {right, 20}}, 16, colours.elearningTableCellTitleColor);
  auto desc =
      catalogue::addRowLabel(content, {{140, 32}, {right, 36}}, 13, colours.elearningTableCellSubTitleColor);
  desc->setNumberOfLines(2);
  auto users = catalogue::addRowLabel(content, {{140, 74}, {80, 16}}, 11, kCountColor);
  auto second = catalogue::addRowLabel(content, {{225, 74}, {85, 16}}, 11, kCountColor);
  // The learner count keeps its 80 points; the other labels grow with a wider row.
  for (const auto& label : {title, desc, second})
    label->setAutoresizingMask(plat::kFlexibleWidth);
  descImage_ = image;
  titleLabel_ = title;
  descLabel_ = desc;
  userCountLabel_ = users;
  return second;
}
