#pragma once
// The row of one of the user's groups: round group avatar (tappable), the organisation icon for
// an organisation group (tag 4), the name and a hairline separator hidden on a section's last row.
// The name starts 6 points after the icon, or 10 after the avatar when there is none; each
// setCellWithGroup rewrites everything that depends on the group, so a reused row keeps nothing
// of its previous one.

#include <functional>
#include <memory>
#include <string>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class GroupListCell : public plat::TableViewCell {
 public:
  static constexpr std::int64_t kOrganizationTag = 4;
  using AvatarClickBlock = std::function<void(const IMSGroup& group)>;

  static std::shared_ptr<GroupListCell> create(Style style, const std::string& reuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "GroupListCell"; }

  void initSubViews();
  void setCellWithGroup(const IMSGroup& group, bool isBottom);
  void didClickAvatar();
  void layoutSubviews() override;

  const AvatarClickBlock& avatarClickBlock() const { return avatarClickBlock_; }
  void setAvatarClickBlock(AvatarClickBlock block) { avatarClickBlock_ = std::move(block); }
  std::shared_ptr<CircleAvatarView> avatarView() const { return avatarView_; }
  std::shared_ptr<plat::Label> titleLabel() const { return titleLabel_; }
  std::shared_ptr<plat::ImageView> tagView() const { return tagView_; }
  std::shared_ptr<plat::View> lineView() const { return lineView_; }
  const std::optional<IMSGroup>& group() const { return group_; }

 private:
  AvatarClickBlock avatarClickBlock_;
  std::shared_ptr<CircleAvatarView> avatarView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> tagView_;
  std::shared_ptr<plat::View> lineView_;
  std::optional<IMSGroup> group_;
};
