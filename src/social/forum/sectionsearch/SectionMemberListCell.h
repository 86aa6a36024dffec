#pragma once
// One member of a section: the avatar, the display name (the uid in decimal until the name is
// known) and, for the owner and the managers, the role. The views are placed by layoutSubviews
// from the row's height and the screen's width.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/forum/sdk/ForumSectionModels.h"

class SectionMemberListCell : public plat::TableViewCell {
 public:
  static constexpr const char* kOwnerKey = "ForumCommon.Role.Owner";
  static constexpr const char* kManagerKey = "ForumCommon.Role.Manager";
  static constexpr const char* kWaitingKey = "ForumCommon.Role.WaitToBeMember";
  static constexpr const char* kPlaceholderImage = "default_user_image.png";
  static constexpr const char* kRoleColorKey = "forum_mygroupcell_groupdetaillabel";
  static constexpr const char* kLineColorKey = "forum_postcommentcell_lineview";

  // initWithStyle:reuseIdentifier:
  static std::shared_ptr<SectionMemberListCell> create(const std::string& reuseIdentifier);
  SectionMemberListCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "SectionMemberListCell"; }

  // The role text key of the role: the owner's and the managers' only.
  static std::string roleTextKey(std::uint32_t role);

  void drawSectionUserInfo(const ForumSectionUserInfo& member);
  void layoutSubviews() override;

  const std::shared_ptr<plat::View>& backView() const { return backView_; }
  const std::shared_ptr<plat::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& roleLable() const { return roleLable_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }

 private:
  void buildSubviews();

  std::shared_ptr<plat::View> backView_;
  std::shared_ptr<plat::ImageView> avatarView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> roleLable_;
  std::shared_ptr<plat::ImageView> lineImageView_;
};
