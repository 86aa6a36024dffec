/*
 * Builds the subviews shared by the rows and forwards avatar taps to a delegate. Control runs from
 * the tap recognizer through a weak cell to onFaceClick, which needs both the delegate and the
 * index path.
 */
#include "im/ui/groups/AddFriendBaseTableViewCell.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/image/Image.h"
#include "platform/ui/GestureRecognizer.h"

void AddFriendBaseTableViewCell::initSubViews() {
  avatarView_ = std::make_shared<CircleAvatarView>();
  avatarView_->setInnerBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  // shared_from_this works only once a shared_ptr owns the cell, so initSubViews must run after
  // construction, as create() does. The recognizer belongs to the cell's own avatar, and a strong
  // capture would keep the cell alive through it.
  const std::weak_ptr<AddFriendBaseTableViewCell> weak =
      std::static_pointer_cast<AddFriendBaseTableViewCell>(shared_from_this());
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto self = weak.lock()) self->onFaceClick();
  });
  avatarView_->addGestureRecognizer(tap);
  addSubview(avatarView_);
  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setFont(IMBundleManager::fontWithKey("character_13"));
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  addSubview(nameLabel_);
  // The application's own image, not the component skin's.
  triangleImageView_ = std::make_shared<plat::ImageView>(plat::Image::named("triangle_arrow.png"));
  triangleImageView_->setFrame({});
  addSubview(triangleImageView_);
}

void AddFriendBaseTableViewCell::onFaceClick() {
  const auto delegate = delegate_.lock();
  if (delegate && indexPath_) delegate->userfaceDidClickWithIndexPath(*indexPath_);
}
