/*
 * Builds a row's views once, fills them for each account and places them by hand. Whether the
 * follow button has a superview is the state that layout reads; setIsSubscribed changes it and
 * asks for a new layout. Taps pass on the account stored by the latest draw. initSubViews must
 * come before the drawing, subscribing and layout calls, which use the views without a null check.
 */
#include "im/ui/publicaccount/PublicAccountAddSearchCell.h"

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/common/PublicAccountCommonViewBuilder.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

void PublicAccountAddSearchCell::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  auto selected = std::make_shared<plat::View>(frame());
  selected->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  setSelectedBackgroundView(selected);
  // The callbacks below are held by views the cell owns, so a strong pointer would keep the cell
  // alive for good.
  std::weak_ptr<PublicAccountAddSearchCell> weak =
      std::static_pointer_cast<PublicAccountAddSearchCell>(shared_from_this());

  avatarImageView_ = std::make_shared<CircleAvatarView>(plat::Rect{{10, 0}, {50, 50}});
  avatarImageView_->setUserInteractionEnabled(true);
  avatarImageView_->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](auto&) {
    if (auto self = weak.lock()) self->tapAvatarAction();
  }));
  contentView()->addSubview(avatarImageView_);

  focusButton_ = plat::Button::withType(plat::Button::Type::System);
  // A one-point image in a plain colour is stretched over the button, which gives the normal and
  // highlighted states a fill of their own.
  focusButton_->setBackgroundImage(
      PublicAccountCommonViewBuilder::imageWithColor(IMBundleManager::colorWithKey("color_7"), {1, 1}));
  focusButton_->setBackgroundImage(
      PublicAccountCommonViewBuilder::imageWithColor(IMBundleManager::colorWithKey("color_8"), {1, 1}),
      plat::kStateHighlighted);
  focusButton_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_5"));
  focusButton_->setTitleColor(IMBundleManager::colorWithKey("color_3"));
  focusButton_->setTitle(IMBundleManager::localizedText("PublicAccountDetailViewController_attention"));
  focusButton_->layer().setBorderWidth(0.5);
  focusButton_->layer().setBorderColor(IMBundleManager::colorWithKey("color_5"));
  focusButton_->layer().setCornerRadius(5);
  // Without clipping, the background image would cover the rounded corners.
  focusButton_->setClipsToBounds(true);
  focusButton_->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->pressFocusAction();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(focusButton_);

  publicTitleLabel_ = std::make_shared<plat::Label>();
  publicTitleLabel_->setBackgroundColor(plat::Color::clearColor());
  publicTitleLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  publicTitleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  publicTitleLabel_->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  contentView()->addSubview(publicTitleLabel_);

  publicDetailLabel_ = std::make_shared<plat::Label>();
  publicDetailLabel_->setBackgroundColor(plat::Color::clearColor());
  publicDetailLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  publicDetailLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  publicDetailLabel_->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  contentView()->addSubview(publicDetailLabel_);

  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(lineView_);
}

// A null account empties both texts and gives the avatar no user info, so a reused cell doesn't
// keep showing its former account. Storing info first matters for taps, which report whatever is
// stored here.
void PublicAccountAddSearchCell::drawPublicCellWithPublicInfo(const IPublicAccountInfoPtr& info) {
  publicAccountInfo_ = info;
  avatarImageView_->setOfficialAccountAvatarWith(info ? info->avatarUserInfo() : std::nullopt, 120);
  publicTitleLabel_->setText(info ? info->name().value_or("") : "");
  publicDetailLabel_->setText(info ? info->desc().value_or("") : "");
}

// Can be repeated with the same value: the superview check keeps a button that is already in place
// from being added again. The layout request is needed because the texts' width depends on the
// button.
void PublicAccountAddSearchCell::setIsSubscribed(bool isSubscribed) {
  isSubscribed_ = isSubscribed;
  if (isSubscribed)
    focusButton_->removeFromSuperview();
  else if (focusButton_->superview() != contentView())
    contentView()->addSubview(focusButton_);
  setNeedsLayout();
}

// Does nothing until a block is set. The account passed may be null after a draw without one, so
// the block has to check it.
void PublicAccountAddSearchCell::tapAvatarAction() {
  if (onTapAvatarBlock_) onTapAvatarBlock_(publicAccountInfo_);
}

void PublicAccountAddSearchCell::pressFocusAction() {
  if (onPressFocusBlock_) onPressFocusBlock_(publicAccountInfo_);
}

// The layout follows the button's presence, so a row without it lets the texts run to the edge.
void PublicAccountAddSearchCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect content = contentView()->bounds();
  avatarImageView_->setFrame({{10, (content.height() - 50) / 2}, {50, 50}});
  const double titleLeft = avatarImageView_->frame().maxX() + 10;
  // In a content view 320 wide and 66 high the texts start at 70 and end at 310, 240 wide. With
  // the button, which then starts at 320 - 10 - 58 = 252, they end at 242 and are 172 wide.
  double titleRight = content.width() - 10;
  if (focusButton_->superview()) {
    const plat::Rect button{{content.width() - 10 - kButtonWidth, (content.height() - kButtonHeight) / 2},
                            {kButtonWidth, kButtonHeight}};
    focusButton_->setFrame(button);
    titleRight = button.minX() - 10;
  }
  // A cell narrower than the fixed margins would give a negative width, so it stops at zero.
  const double width = std::max(0.0, titleRight - titleLeft);
  const double titleHeight = publicTitleLabel_->font().lineHeight();
  publicTitleLabel_->setFrame({{titleLeft, 10}, {width, titleHeight}});
  const double detailHeight = publicDetailLabel_->font().lineHeight();
  publicDetailLabel_->setFrame({{titleLeft, content.height() - 10 - detailHeight}, {width, detailHeight}});
  // One device pixel in points, for example 0.5 at scale 2. The line starts under the texts and
  // runs to the cell's right edge without a margin.
  const double hairline = 1 / plat::Screen::main().scale();
  const plat::Rect b = bounds();
  lineView_->setFrame({{titleLeft, b.height() - 1}, {std::max(0.0, b.width() - titleLeft), hairline}});
}
