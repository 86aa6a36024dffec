/*
 * Lays out an empty row from the screen's size rather than the cell's own: picture, tip and button
 * are stacked from one top offset that depends on the screen height. The factory makes the cell
 * first and builds its views second, because the button's handler needs a shared pointer to the
 * finished cell. A tap then travels from the button through the cell to the delegate, and is
 * dropped when either of the two is gone.
 */
#include "social/forum/postlist/MyAllGroupEmptyCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"

namespace {

// A key without a skin color falls back to black that still carries the key.
plat::Color skinColor(const char* key) {
  return ForumComponentHelper::colorWithKey(key).value_or(plat::Color::blackColor().withKey(key));
}

}  // namespace

std::shared_ptr<MyAllGroupEmptyCell> MyAllGroupEmptyCell::create(Style style, std::string reuseIdentifier) {
  auto cell = std::make_shared<MyAllGroupEmptyCell>(style, std::move(reuseIdentifier));
  // This has to wait until make_shared returns: shared_from_this() inside initSubViews() throws
  // while no shared pointer owns the cell, so the constructor could not call it.
  cell->initSubViews();
  return cell;
}

void MyAllGroupEmptyCell::initSubViews() {
  const plat::Size screen = plat::Screen::main().bounds().size;
  const bool tall = screen.height > 480;
  // On a 568 point screen the picture spans 60 to 231, the tip 256 to 286 and the button 366 to
  // 406. At exactly 480 the short layout applies: 30 to 201, 226 to 256 and 296 to 336.
  const double top = tall ? 60 : 30;
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);

  iconImageView_ = std::make_shared<plat::ImageView>(plat::Rect{0, top, screen.width, 171});
  iconImageView_->setImage(ForumComponentHelper::imageNamed(kImage));
  // The picture is an illustration at its own size in the middle of its band: stretched to the
  // band it read as an empty framed box.
  iconImageView_->setContentMode(plat::ContentMode::Center);
  contentView()->addSubview(iconImageView_);

  tipLabel_ = std::make_shared<plat::Label>(plat::Rect{30, top + 196, screen.width - 60, 30});
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  tipLabel_->setFont(plat::Font::systemFont(15));
  tipLabel_->setTextColor(skinColor(kTextColorKey));
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  tipLabel_->setNumberOfLines(1);
  tipLabel_->setText(ForumComponentHelper::localizedString(kTipKey));
  contentView()->addSubview(tipLabel_);

  findTeamButton_ = std::make_shared<plat::Button>(
      plat::Rect{(screen.width - 130) / 2, tipLabel_->frame().maxY() + (tall ? 80 : 40), 130, 40},
      plat::Button::Type::System);
  findTeamButton_->setBackgroundColor(plat::Color::clearColor());
  findTeamButton_->setTitle(ForumComponentHelper::localizedString(kButtonTitleKey));
  findTeamButton_->setTitleColor(skinColor(kButtonColorKey));
  findTeamButton_->titleLabel()->setFont(plat::Font::systemFont(20));
  findTeamButton_->setBackgroundImage(ForumComponentHelper::imageNamed(kButtonImage));
  findTeamButton_->setHidden(true);
  // The cell owns the button and the button keeps the handler, so capturing a strong pointer here
  // would form a cycle that keeps the cell alive.
  std::weak_ptr<MyAllGroupEmptyCell> weak = std::static_pointer_cast<MyAllGroupEmptyCell>(shared_from_this());
  findTeamButton_->addTarget(
      [weak](plat::Control& sender) {
        if (const auto cell = weak.lock()) cell->onClickfindTeamButton(sender);
      },
      plat::kTouchUpInside);
  contentView()->addSubview(findTeamButton_);
}

void MyAllGroupEmptyCell::onClickfindTeamButton(plat::Control& /*sender*/) {
  if (const auto target = delegate()) target->findTeam();
}
