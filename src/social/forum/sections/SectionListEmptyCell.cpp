/*
 * Stacks the tip, picture and button from top to bottom and passes button taps to the delegate.
 * create runs initSubViews only after make_shared, because the button's callback needs a weak
 * pointer to the cell, which a constructor cannot obtain yet. The tip's text is not set here:
 * whoever shows the cell fills it in.
 */
#include "social/forum/sections/SectionListEmptyCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"

std::shared_ptr<SectionListEmptyCell> SectionListEmptyCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SectionListEmptyCell>(Style::Default, reuseIdentifier);
  cell->initSubViews();
  return cell;
}

void SectionListEmptyCell::initSubViews() {
  const double W = plat::Screen::main().bounds().width();
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);

  tipLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 32, W, 20});
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  tipLabel_->setFont(plat::Font::systemFont(17));
  tipLabel_->setTextColor(ForumComponentHelper::colorWithKey(kTipColorKey)
                              .value_or(plat::Color::blackColor().withKey(kTipColorKey)));
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(tipLabel_);

  // The tip ends at 32 + 20 = 52, so the picture runs from 102 to 262 and the button below it
  // starts at 302.
  iconImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, tipLabel_->frame().maxY() + 50, W, 160});
  iconImageView_->setImage(ForumComponentHelper::imageNamed(kImage));
  contentView()->addSubview(iconImageView_);

  // Taking half the button's width off the middle centres it: on a 320-point screen x is 100, with
  // 100 points left on either side.
  createButton_ = std::make_shared<plat::Button>(
      plat::Rect{W / 2 - 60, iconImageView_->frame().maxY() + 40, 120, 37}, plat::Button::Type::Custom);
  createButton_->setTitle(ForumComponentHelper::localizedString(kButtonTitleKey));
  createButton_->setTitleColor(ForumComponentHelper::colorWithKey(kButtonColorKey)
                                   .value_or(plat::Color::blackColor().withKey(kButtonColorKey)));
  createButton_->titleLabel()->setFont(plat::Font::systemFont(15));
  createButton_->setBackgroundImage(ForumComponentHelper::imageNamed(kButtonImage));
  createButton_->setBackgroundColor(plat::Color::clearColor());
  createButton_->setHidden(true);
  // The cell owns the button and the button keeps this callback, so capturing a strong pointer
  // would form a cycle and the cell would never be freed.
  std::weak_ptr<SectionListEmptyCell> weak =
      std::static_pointer_cast<SectionListEmptyCell>(shared_from_this());
  createButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto cell = weak.lock()) cell->onClickCreateButton();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(createButton_);
}

// Without a delegate the tap is dropped, so setting one is optional.
void SectionListEmptyCell::onClickCreateButton() {
  if (delegate_) delegate_->createButtonClick();
}
