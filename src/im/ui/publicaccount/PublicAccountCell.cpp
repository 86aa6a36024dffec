/*
 * Builds a grid tile for one public account and the header view above a category. The tile's
 * subviews come from build(), which filling the tile and starting or ending editing call first, so
 * these may come in any order. The account last drawn is kept and handed to the delegate on a long
 * press or a tap on the delete button. Whether the tile is editing is not stored: it is read from
 * the shake animation on the content view's layer, which starting and ending editing add and
 * remove.
 */
#include "im/ui/publicaccount/PublicAccountCell.h"

#include <cmath>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"

PublicAccountCell::PublicAccountCell(plat::Rect frame) : plat::CollectionViewCell(frame) {}

// The subviews need the cell's own shared pointer for their actions, so they are made on first
// use rather than in the constructor.
void PublicAccountCell::build() {
  // Later calls return here, so the subviews, the button's action and the long-press recognizer
  // are added once however often the tile is reused.
  if (built_) return;
  built_ = true;
  // The button and the recognizer belong to the cell and keep these closures. A strong pointer in
  // them would form a cycle and the cell would never be freed.
  std::weak_ptr<PublicAccountCell> weak = std::static_pointer_cast<PublicAccountCell>(shared_from_this());
  avatarImageView_ = std::make_shared<CircleAvatarView>(plat::Rect{{0, 0}, {50, 50}});
  contentView()->addSubview(avatarImageView_);
  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setNumberOfLines(2);
  nameLabel_->setFont(plat::Font::systemFont(11));
  nameLabel_->setTextAlignment(plat::TextAlignment::Center);
  nameLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(nameLabel_);
  authImageView_ = std::make_shared<plat::ImageView>();
  authImageView_->setImage(
      plat::Image::named("ios_psp_auth_public.png", IMBundleManager::instance().getIMBundle()));
  contentView()->addSubview(authImageView_);
  publicStatusLabel_ = std::make_shared<plat::Label>();
  publicStatusLabel_->setNumberOfLines(2);
  publicStatusLabel_->setFont(plat::Font::systemFont(11));
  publicStatusLabel_->setTextAlignment(plat::TextAlignment::Center);
  publicStatusLabel_->setTextColor(IMBundleManager::colorWithKey("color_25"));
  contentView()->addSubview(publicStatusLabel_);
  deleteButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {22, 22}});
  deleteButton_->setImage(IMBundleManager::imageNamed("public_delete.png"));
  // Stays hidden until publicBeginEditing shows it.
  deleteButton_->setHidden(true);
  deleteButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->deleteAction();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(deleteButton_);
  addGestureRecognizer(std::make_shared<plat::LongPressGestureRecognizer>([weak](plat::GestureRecognizer& g) {
    if (const auto self = weak.lock()) self->onLongPress(g);
  }));
}

// Takes a null info too: the name and status become empty and the badge is hidden. Each field is
// written on every call, so nothing of the account drawn before stays on a reused tile.
void PublicAccountCell::drawCellWithPublicInfo(const IPublicAccountInfoPtr& info) {
  build();
  publicAccountInfo_ = info;
  avatarImageView_->setOfficialAccountAvatarWith(info ? info->avatarUserInfo() : std::nullopt, 120);
  nameLabel_->setText(info ? info->name().value_or("") : "");
  publicStatusLabel_->setText(
      info && info->isCancel()
          ? IMBundleManager::localizedText("PublicAccountListViewController_publicAccount_already_cancel")
          : "");
  authImageView_->setHidden(!(info && info->isAuth()));
  setNeedsLayout();
}

// Acts on the Began state alone, so the later states of the same press do not call the delegate
// again. The tile starts to shake even when the delegate is gone.
void PublicAccountCell::onLongPress(plat::GestureRecognizer& recognizer) {
  if (recognizer.state() != plat::GestureRecognizer::State::Began) return;
  if (const auto delegate = delegate_.lock()) delegate->beginEditingInCell(*this, publicAccountInfo_);
  publicBeginEditing();
}

void PublicAccountCell::publicBeginEditing() {
  build();
  deleteButton_->setHidden(false);
  plat::LayerAnimation shake;
  shake.keyPath = "transform";
  // Swings from -0.03 to 0.03 and back without end. The animation has to stay on the layer while
  // editing lasts, because isEditing looks for its key.
  shake.fromValue = -0.03;
  shake.toValue = 0.03;
  shake.duration = 0.13;
  shake.autoreverses = true;
  shake.repeatCount = HUGE_VAL;
  shake.removedOnCompletion = false;
  contentView()->layer().addAnimation(shake, kShakeAnimationKey);
}

void PublicAccountCell::publicEndEditing() {
  build();
  deleteButton_->setHidden(true);
  contentView()->layer().removeAnimationForKey(kShakeAnimationKey);
}

bool PublicAccountCell::isEditing() const {
  // A tile not yet built is not editing, so the layer is not asked.
  return built_ && contentView()->layer().animationForKey(kShakeAnimationKey) != nullptr;
}

void PublicAccountCell::deleteAction() {
  if (const auto delegate = delegate_.lock()) delegate->deleteInCell(*this, publicAccountInfo_);
}

void PublicAccountCell::prepareForReuse() {
  plat::CollectionViewCell::prepareForReuse();
  // Has to come before the label is used: publicEndEditing calls build(), which creates nameLabel_
  // if the tile was never drawn.
  publicEndEditing();
  nameLabel_->setText("");
}

void PublicAccountCell::layoutSubviews() {
  plat::CollectionViewCell::layoutSubviews();
  if (!built_) return;
  const plat::Rect b = contentView()->bounds();
  // Each frame builds on the one before. In a tile 80 wide the avatar starts at x 15, the name is
  // 70 wide at x 5 and y 50, and the badge starts at x 77 and y 52.
  avatarImageView_->setFrame({{(b.width() - 50) / 2, 0}, {50, 50}});
  // Kept at zero or more, since a tile narrower than 10 would give a negative width.
  const double nameWidth = std::max(0.0, b.width() - 10);
  nameLabel_->setFrame({{(b.width() - nameWidth) / 2, avatarImageView_->frame().maxY()}, {nameWidth, 20}});
  const plat::Size badge{authImageView_->image().width(), authImageView_->image().height()};
  authImageView_->setFrame({{nameLabel_->frame().maxX() + 2, nameLabel_->frame().minY() + 2},
                            {badge.width * 0.8, badge.height * 0.8}});
  publicStatusLabel_->setFrame({{0, b.height() - 20}, {70, 20}});
  deleteButton_->setFrame({{0, 0}, {22, 22}});
}

// No closure here needs the view's shared pointer, so the subviews can be made in the constructor,
// and setCategoryName can use the label without a check. The picture is added first so that the
// text lies over it.
PublicAccountReusableView::PublicAccountReusableView(plat::Rect frame) : plat::CollectionReusableView(frame) {
  backImageView_ = std::make_shared<plat::ImageView>();
  backImageView_->setImage(IMBundleManager::imageNamed("public_bg.png"));
  addSubview(backImageView_);
  categoryLabel_ = std::make_shared<plat::Label>();
  categoryLabel_->setFont(plat::Font::systemFont(14));
  categoryLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  categoryLabel_->setBackgroundColor(plat::Color::clearColor());
  addSubview(categoryLabel_);
}

void PublicAccountReusableView::layoutSubviews() {
  plat::CollectionReusableView::layoutSubviews();
  const plat::Rect b = bounds();
  backImageView_->setFrame(b);
  // Leaves 20 free on both sides: a header 320 wide gives a label 280 wide.
  categoryLabel_->setFrame({{20, 0}, {std::max(0.0, b.width() - 40), b.height()}});
}
