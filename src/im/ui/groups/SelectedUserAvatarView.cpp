/*
 * Builds a round avatar, a clear button of the same size laid over it and a centred name label,
 * then fills them for one user. initWithFrame makes the view and runs build() once;
 * drawWithUserInfo comes after that, since it uses the subviews. The user it stores is the one a
 * later tap hands to the delegate.
 */
#include "im/ui/groups/SelectedUserAvatarView.h"

#include "im/ui/groups/GroupUserLoaders.h"
#include "im/ui/shell/IMBundleManager.h"

// build() runs only after make_shared has returned because it calls shared_from_this(), which
// throws while no shared_ptr owns the object yet.
std::shared_ptr<SelectedUserAvatarView> SelectedUserAvatarView::initWithFrame(plat::Rect frame) {
  auto view = std::make_shared<SelectedUserAvatarView>(frame);
  view->build();
  return view;
}

void SelectedUserAvatarView::build() {
  const double w = frame().size.width;
  ivAvatar_ = std::make_shared<CircleAvatarView>(plat::Rect{{0, 0}, {w, w}});
  addSubview(ivAvatar_);
  faceContentButton_ = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {w, w}});
  faceContentButton_->setBackgroundColor(plat::Color::clearColor());
  // The view owns the button and the button owns this handler, so a strong capture would form a
  // cycle and keep the view alive.
  const std::weak_ptr<SelectedUserAvatarView> weak =
      std::static_pointer_cast<SelectedUserAvatarView>(shared_from_this());
  faceContentButton_->addTarget(
      [weak](plat::Control&) {
        const auto self = weak.lock();
        if (!self) return;
        const auto delegate = self->delegate_.lock();
        if (delegate && self->userInfo_) delegate->didClickedAvatar(*self->userInfo_);
      },
      plat::kTouchUpInside);
  addSubview(faceContentButton_);
  lbName_ = std::make_shared<plat::Label>();
  lbName_->setBackgroundColor(plat::Color::clearColor());
  lbName_->setTextAlignment(plat::TextAlignment::Center);
  lbName_->setTextColor(IMBundleManager::colorWithKey("color_7"));
  lbName_->setFont(plat::Font::systemFont(15));
  addSubview(lbName_);
}

void SelectedUserAvatarView::drawWithUserInfo(const SelectedUserInfo& info) {
  userInfo_ = info;
  const auto& loaders = GroupUserLoaders::shared();
  loaders.setImageWithUid(ivAvatar_, info.uid);
  loaders.setTextWithUid(lbName_, info.uid);
  const plat::Rect avatar = ivAvatar_->frame();
  // The name starts where the avatar ends: with a 38 wide avatar the label is at (0, 38), 38 wide
  // and 30 high.
  lbName_->setFrame({{0, avatar.size.height}, {avatar.size.width, 30}});
}
