#pragma once
// The row of the group member picker: round avatar, the member's display name (loaded by uid),
// a role badge (administrator or owner) and, in an organisation group (tag 4), a guest badge for
// add types 1 and 2. A new uid cancels the pending name and avatar loads first, so a reused row
// never shows a late answer for its earlier member. An avatar tap and the beginning of a long
// press (0.5 s) report the member; the tap waits for the long press to fail.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class IMGroupMemberCell : public plat::TableViewCell {
 public:
  using AvatarClickBlock = std::function<void(std::uint64_t uid)>;
  using LongPressBlock = std::function<void(std::uint64_t uid, plat::IndexPath indexPath)>;
  static constexpr std::int64_t kOrganizationTag = 4;

  static std::shared_ptr<IMGroupMemberCell> create(Style style, const std::string& reuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "IMGroupMemberCell"; }

  void setCellWithUid(std::uint64_t uid, plat::IndexPath index);
  void setMemberRole(std::int64_t role);
  // After setMemberRole: the guest badge's place depends on the role.
  void setAddType(std::int64_t addType, std::int64_t groupTag);
  void layoutSubviews() override;

  void setAvatarClickBlock(AvatarClickBlock block) { avatarClickBlock_ = std::move(block); }
  void setLongPressBlock(LongPressBlock block) { longPressBlock_ = std::move(block); }
  std::shared_ptr<plat::View> lineView() const { return lineView_; }
  std::shared_ptr<CircleAvatarView> avatar() const { return avatar_; }
  std::shared_ptr<plat::Label> nameLabel() const { return nameLabel_; }
  std::shared_ptr<plat::Label> roleLabel() const { return roleLabel_; }
  std::shared_ptr<plat::Label> addTypeLabel() const { return addTypeLabel_; }
  std::uint64_t uid() const { return uid_; }
  plat::IndexPath indexPath() const { return indexPath_; }
  std::int64_t role() const { return role_; }

 private:
  void initSubViews();
  static std::shared_ptr<plat::Label> badge();

  AvatarClickBlock avatarClickBlock_;
  LongPressBlock longPressBlock_;
  std::shared_ptr<plat::View> lineView_;
  std::shared_ptr<CircleAvatarView> avatar_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> roleLabel_;
  std::shared_ptr<plat::Label> addTypeLabel_;
  std::uint64_t uid_ = 0;
  plat::IndexPath indexPath_;
  std::int64_t role_ = 0;
};
