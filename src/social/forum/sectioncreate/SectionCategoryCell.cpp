/*
 * Lays out a category row once and refills it each time the tree shows it. Creation builds the
 * arrow, label, check mark and line; drawing then resets the marks, sets the name and shifts the
 * label by level. The check mark is left hidden after drawing, so the caller shows it afterwards
 * on the chosen row.
 */
#include "social/forum/sectioncreate/SectionCategoryCell.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/Font.h"
#include "social/forum/common/ForumComponentHelper.h"

// Construction and building are separate steps: the constructor leaves the subview pointers null,
// and drawing uses them without a test.
std::shared_ptr<SectionCategoryCell> SectionCategoryCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SectionCategoryCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

void SectionCategoryCell::build() {
  // Positions follow the screen width, not the cell's own. At 375 points the label is 294 wide,
  // the mark starts at 325 and the line runs from 31 to 351.
  const double s = plat::Device::current(&plat::DeviceFacts::screenWidth);
  contentView()->setBackgroundColor(ForumComponentHelper::colorWithKey(kBackgroundColorKey));
  contentView()->setAutoresizingMask(plat::kFlexibleSize);

  actionButton_ = std::make_shared<plat::Button>(plat::Rect{31, 15, 13, 8});
  actionButton_->setBackgroundColor(plat::Color::clearColor());
  actionButton_->setBackgroundImage(ForumComponentHelper::imageNamed(kArrowImage));
  actionButton_->setHidden(true);
  contentView()->addSubview(actionButton_);

  categoryLabel_ = std::make_shared<plat::Label>(plat::Rect{31 + 13 + 10, 10, s - 81, 20});
  categoryLabel_->setFont(plat::Font::systemFont(15));
  // A missing colour leaves the label's default text colour in place.
  if (const auto color = ForumComponentHelper::colorWithKey(kLabelColorKey))
    categoryLabel_->setTextColor(*color);
  categoryLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(categoryLabel_);

  markImageView_ = std::make_shared<plat::ImageView>(plat::Rect{s - 50, 10, 20, 20});
  markImageView_->setImage(ForumComponentHelper::imageNamed(kMarkImage));
  markImageView_->setHidden(true);
  contentView()->addSubview(markImageView_);

  auto line = std::make_shared<plat::ImageView>(plat::Rect{31, kHeight - 3, s - 55, 1});
  line->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
  contentView()->addSubview(line);
}

void SectionCategoryCell::drawSectionCategroycellWithName(const std::string& name, long level,
                                                          bool isShowActionButton) {
  categoryLabel_->setText("");
  // A reused cell still carries the marks of its former row, so they are cleared before the new
  // name goes in.
  markImageView_->setHidden(true);
  actionButton_->setHidden(true);
  categoryLabel_->setText(name);
  // Levels outside 0 to 3 are clamped, giving indents of 10 to 40 points. The arrow ends at 31 +
  // 13 = 44, so level 0 puts the label at 54, as built, and level 3 or deeper at 84.
  const double indent = 10.0 * double(std::clamp(level, 0L, 3L) + 1);
  const plat::Rect arrow = actionButton_->frame();
  plat::Rect label = categoryLabel_->frame();
  categoryLabel_->setFrame({arrow.x() + arrow.width() + indent, label.y(), label.width(), label.height()});
  if (isShowActionButton) setActionButtonHidden(true, true);
}

void SectionCategoryCell::setActionButtonHidden(bool hidden, bool /*animated*/) {
  // The arrow only appears or goes; the 0.2 s fade has nothing to show headless.
  actionButton_->setHidden(hidden);
}
