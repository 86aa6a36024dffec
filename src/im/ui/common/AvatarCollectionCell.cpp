/*
 * Shows one avatar and passes its taps on with the uid last set. A tap climbs from the avatar
 * through its superviews to the cell, whose avatarTapped tells the delegate and the block.
 */
#include "im/ui/common/AvatarCollectionCell.h"

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"

AvatarCollectionCell::AvatarCollectionCell(plat::Rect frame)
    : plat::CollectionViewCell(frame),
      avatar_(std::make_shared<CircleAvatarView>(plat::Rect{{0, 0}, {40, 40}})) {
  avatar_->setUserInteractionEnabled(true);
  // The recogniser lives on the avatar, which the cell owns: it finds its cell through the view
  // tree instead of holding one.
  avatar_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([](plat::GestureRecognizer& tap) {
        for (auto view = tap.view(); view; view = view->superview()) {
          if (auto cell = std::dynamic_pointer_cast<AvatarCollectionCell>(view)) {
            cell->avatarTapped();
            return;
          }
        }
      }));
  contentView()->addSubview(avatar_);
}

void AvatarCollectionCell::setAvatarWithUid(std::uint64_t uid) {
  if (uid == 0) return;
  uid_ = uid;
  // Stops a load still running for the cell's former person from drawing over the new picture. It
  // also clears the avatar's record of what it shows, so setting the same uid again starts a new
  // load.
  avatar_->cancelCurrentUidImageLoad();
  if (uid == kMembersUid)
    avatar_->setImage(IMBundleManager::imageNamed(kMembersImage));
  else
    avatar_->setImageWithUid(uid);
}

void AvatarCollectionCell::avatarTapped() {
  if (const auto target = delegate.lock()) target->didClickAvatar(uid_);
  if (clickAvatarBlock) clickAvatarBlock(uid_);
}
