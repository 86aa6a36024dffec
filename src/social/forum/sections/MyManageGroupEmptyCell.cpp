/*
 * Builds the placeholder row in code: create constructs the cell and then runs initSubViews, which
 * adds the picture and the tip to the content view at fixed offsets. Widths come from the main
 * screen rather than the cell and are read once, when the cell is made.
 */
#include "social/forum/sections/MyManageGroupEmptyCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<MyManageGroupEmptyCell> MyManageGroupEmptyCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<MyManageGroupEmptyCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

void MyManageGroupEmptyCell::initSubViews() {
  const double width = plat::Screen::main().bounds().width();
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);

  // The band runs from y 60 to 231, so the tip at 256 starts 25 points below it.
  iconImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, 60, width, 171});
  iconImageView_->setImage(ForumComponentHelper::imageNamed(kImage));
  // The picture is an illustration at its own size in the middle of its band: stretched to the
  // band it read as an empty framed box.
  iconImageView_->setContentMode(plat::ContentMode::Center);
  contentView()->addSubview(iconImageView_);

  tipLabel_ = std::make_shared<plat::Label>(plat::Rect{30, 256, width - 60, 80});
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  tipLabel_->setFont(plat::Font::systemFont(15));
  tipLabel_->setTextColor(ForumComponentHelper::colorWithKey(kTextColorKey)
                              .value_or(plat::Color::blackColor().withKey(kTextColorKey)));
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  // Zero lifts the line limit, but the frame stays 80 points high however many lines the tip
  // takes.
  tipLabel_->setNumberOfLines(0);
  tipLabel_->setText(ForumComponentHelper::localizedString(kTipKey));
  contentView()->addSubview(tipLabel_);
}
