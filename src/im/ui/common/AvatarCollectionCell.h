#pragma once
// One item of the member strip: a 40-point round avatar at the cell's origin that reports taps
// with the uid it shows. The all-ones uid is the strip's "members" item.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/ui/CollectionViewCell.h"

class CircleAvatarView;

class AvatarCollectionDelegate {
 public:
  virtual ~AvatarCollectionDelegate() = default;
  virtual void didClickAvatar(std::uint64_t /*uid*/) {}
};

class AvatarCollectionCell : public plat::CollectionViewCell {
 public:
  static constexpr std::uint64_t kMembersUid = std::numeric_limits<std::uint64_t>::max();
  static constexpr const char* kMembersImage = "chat_chatlist_addfriend_icon_Members_normal.png";

  explicit AvatarCollectionCell(plat::Rect frame = {});
  std::string className() const override { return "AvatarCollectionCell"; }

  const std::shared_ptr<CircleAvatarView>& avatar() const { return avatar_; }
  std::uint64_t uid() const { return uid_; }
  // 0 leaves the cell as it is; the all-ones uid shows the members image, any other its avatar.
  void setAvatarWithUid(std::uint64_t uid);

  std::function<void(std::uint64_t uid)> clickAvatarBlock;
  std::weak_ptr<AvatarCollectionDelegate> delegate;

  // The avatar's tap: the delegate first, then the block.
  void avatarTapped();

 private:
  std::shared_ptr<CircleAvatarView> avatar_;
  std::uint64_t uid_ = 0;
};
