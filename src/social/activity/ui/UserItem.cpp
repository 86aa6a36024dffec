/*
 * Builds a fixed-size avatar tile and reports taps with the uid it currently shows. Construction
 * has two stages, because the tap handlers need a weak pointer to an object that is already
 * shared. fillByModel stores the uid that both later taps and the check on the name and avatar
 * rely on.
 */
#include "social/activity/ui/UserItem.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "social/activity/ui/ActivityMemberViewCell.h"
#include "social/activity/ui/ActivityViews.h"

namespace {
using activity_views::rect;
}  // namespace

std::shared_ptr<UserItem> UserItem::initWithFrame(const plat::Rect& frame) {
  auto item = std::make_shared<UserItem>(frame);
  item->build();
  return item;
}

// Only the origin of the given frame counts; its width and height are replaced.
UserItem::UserItem(const plat::Rect& frame) : plat::View(rect(frame.x(), frame.y(), 60, 76)) {}

void UserItem::build() {
  const std::weak_ptr<UserItem> weak = std::static_pointer_cast<UserItem>(shared_from_this());
  tapArea_ = std::make_shared<plat::Control>(rect(5, 0, 50, 56));
  tapArea_->addTarget(
      [weak](plat::Control&) {
        if (auto item = weak.lock()) item->tapped();
      },
      plat::kTouchUpInside);
  addSubview(tapArea_);
  header_ = std::make_shared<plat::ImageView>(rect(10, 8, 40, 40));
  // Half of the 40-point side, which together with the clipping makes the picture a circle.
  header_->layer().setCornerRadius(20);
  header_->setContentMode(plat::ContentMode::ScaleAspectFill);
  header_->setClipsToBounds(true);
  header_->setUserInteractionEnabled(true);
  // The avatar lies on top of the tap area and takes touches itself, so it needs its own way to
  // tapped().
  header_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (auto item = weak.lock()) item->tapped();
      }));
  addSubview(header_);
  name_ = activity_views::label(rect(0, 56, 60, 10), 10);
  name_->setTextAlignment(plat::TextAlignment::Center);
  addSubview(name_);
}

void UserItem::tapped() {
  if (onTapAvatarBlock) onTapAvatarBlock(plat::Value(), uid_);
}

void UserItem::fillByModel(const ActivityMember& member) {
  const std::uint64_t uid = member.uid;
  uid_ = static_cast<std::int64_t>(uid);
  const std::weak_ptr<UserItem> weak = std::static_pointer_cast<UserItem>(shared_from_this());
  // The check answers false once the tile is gone or shows someone else: after a fill with uid 7
  // and then 9, the one made for 7 fails. uid_ must therefore be set before this call.
  activity_members::fillNameAndAvatar(name_, header_, uid, [weak, uid] {
    auto item = weak.lock();
    return item && item->uid_ == static_cast<std::int64_t>(uid);
  });
}
