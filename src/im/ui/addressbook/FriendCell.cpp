/*
 * Draws one contact row with an avatar, a name and a thin line below, and reports taps on the
 * avatar. create builds the subviews once, setModel fills them on each use, and a tap passes the
 * uid of the stored model to the block the owner has set.
 */
#include "im/ui/addressbook/FriendCell.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/UCUserInterface.h"

std::shared_ptr<FriendCell> FriendCell::create() {
  auto cell = std::make_shared<FriendCell>(Style::Default, kReuseIdentifier);
  cell->build();
  return cell;
}

void FriendCell::build() {
  setBackgroundColor(plat::Color::clearColor());
  contentView()->setBackgroundColor(plat::Color::clearColor());
  setClipsToBounds(true);
  contentView()->setClipsToBounds(true);
  headImageView_ = std::make_shared<CircleAvatarView>(plat::Rect{{10, 8}, {40, 40}});
  headImageView_->setUserInteractionEnabled(true);
  // Held weakly because the cell owns the avatar view, which in turn keeps this recogniser and its
  // handler.
  std::weak_ptr<FriendCell> weak = std::static_pointer_cast<FriendCell>(shared_from_this());
  headImageView_->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](auto&) {
    if (auto self = weak.lock()) self->headTapAction();
  }));
  contentView()->addSubview(headImageView_);
  nameLable_ = std::make_shared<plat::Label>();
  nameLable_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  nameLable_->setFont(IMBundleManager::fontWithKey("character_4"));
  nameLable_->setTextAlignment(plat::TextAlignment::Left);
  contentView()->addSubview(nameLable_);
  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(lineView_);
}

void FriendCell::setModel(const friendCellModel& model) {
  // The copy is kept for headTapAction. Name and avatar are both looked up by uid, so the
  // lowercased names in the model are not what the row shows.
  model_ = model;
  UCUserInterface::setTextWithUid(nameLable_, model.uid);
  headImageView_->setImageWithUid(model.uid);
}

void FriendCell::headTapAction() {
  if (block) block(model_.uid);
}

void FriendCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect b = bounds();
  const double lineHeight = nameLable_->font().lineHeight();
  // Centres one line of text: a line height of 20 in a row of 56 gives y 18. The name starts 10
  // after the avatar's right edge at 50 and stops 10 before the row's end.
  nameLable_->setFrame({{60, (b.height() - lineHeight) / 2}, {std::max(0.0, b.width() - 70), lineHeight}});
  // One physical pixel: at a screen scale of 2 the line is 0.5 high.
  const double hairline = 1 / plat::Screen::main().scale();
  lineView_->setFrame({{60, b.height() - 1}, {std::max(0.0, b.width() - 60), hairline}});
}

// Picks the name a contact is filed under: the short name, else the nick name. With no short name
// and the nick name "zoe" it gives "zoe"; if neither has text, the result is null or an empty
// string, just as the short name was.
std::optional<std::string> friendIndexName(const friendCellModel& model) {
  if (model.nickNameShort && !model.nickNameShort->empty()) return model.nickNameShort;
  if (model.nickName && !model.nickName->empty()) return model.nickName;
  return model.nickNameShort;
}
