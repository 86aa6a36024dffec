/*
 * Makes the row's views once and refills them for each account. initSubViews has to run before an
 * account is drawn or the row is laid out, because both use the views without a check. Drawing
 * stores the account, fills the texts and picks the name's top; layoutSubviews then turns that top
 * into frames.
 */
#include "im/ui/publicaccount/PublicAccountLocalSearchCell.h"

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVHexColors.h"

void PublicAccountLocalSearchCell::initSubViews() {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(plat::Color::clearColor());
  const plat::Color textColor = qyv_colorWithHexString("131313").value_or(plat::Color::blackColor());
  publicAvatarView_ = std::make_shared<CircleAvatarView>(plat::Rect{{12, 8}, {40, 40}});
  publicAvatarView_->setUserInteractionEnabled(true);
  // The cell must already be owned by a shared_ptr, so this cannot run from its constructor. The
  // block is held below a view the cell owns, so a strong capture would keep the cell alive in a
  // cycle.
  std::weak_ptr<PublicAccountLocalSearchCell> weak =
      std::static_pointer_cast<PublicAccountLocalSearchCell>(shared_from_this());
  publicAvatarView_->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](auto&) {
    if (auto self = weak.lock()) self->onAvatarClick();
  }));
  contentView()->addSubview(publicAvatarView_);
  publicNameLabel_ = std::make_shared<plat::Label>();
  publicNameLabel_->setBackgroundColor(plat::Color::clearColor());
  publicNameLabel_->setFont(plat::Font::systemFont(17));
  publicNameLabel_->setTextColor(textColor);
  contentView()->addSubview(publicNameLabel_);
  publicMsgLabel_ = std::make_shared<plat::Label>();
  publicMsgLabel_->setBackgroundColor(plat::Color::clearColor());
  publicMsgLabel_->setFont(plat::Font::systemFont(13));
  publicMsgLabel_->setTextColor(textColor);
  contentView()->addSubview(publicMsgLabel_);
  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(lineView_);
}

void PublicAccountLocalSearchCell::drawPublicCellWithPublicInfo(const IPublicAccountInfoPtr& info) {
  publicAccountInfo_ = info;
  publicAvatarView_->setOfficialAccountAvatarWith(info ? info->avatarUserInfo() : std::nullopt, 120);
  publicNameLabel_->setText(info ? info->name().value_or("") : "");
  const std::string message = info ? info->lastMessage().value_or("") : "";
  publicMsgLabel_->setText(message);
  // Chosen on every call, so a reused cell does not keep the last account's position. A missing
  // preview and an empty one count the same.
  nameTop_ = message.empty() ? kNameTopAlone : kNameTopWithMessage;
  setNeedsLayout();
}

void PublicAccountLocalSearchCell::onAvatarClick() {
  if (onAvatarClick_) onAvatarClick_(publicAccountInfo_);
}

void PublicAccountLocalSearchCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect b = bounds();
  // 12 + 40 + 6 = 58, the fixed left edge of the message label too; moving the avatar shifts the
  // name and the line but not the message.
  const double nameLeft = publicAvatarView_->frame().maxX() + 6;
  publicNameLabel_->setFrame({{nameLeft, nameTop_}, {170, 19}});
  publicMsgLabel_->setFrame({{58, 28}, {170, 19}});
  const double hairline = 1 / plat::Screen::main().scale();
  // One device pixel high, for example 0.5 at scale 2.
  lineView_->setFrame({{nameLeft, b.height() - 1}, {std::max(0.0, b.width() - nameLeft), hairline}});
}
