#pragma once
// The signed-in user's row at the top of the section drawer (189 high): the avatar in a ring,
// the display name (the uid until the name arrives) and the role in the section on a tag that
// fits the role text. A tap on the avatar goes to the delegate.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class SectionRightSideUserInfoCellDelegate {
 public:
  virtual ~SectionRightSideUserInfoCellDelegate() = default;
  virtual void touchAvatar(const std::shared_ptr<plat::ImageView>& /*avatar*/) {}
};

class SectionRightSideUserInfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "UserInfoCell";
  static constexpr const char* kDefaultAvatarImage = "default_user_image.png";
  static constexpr const char* kRoleTagImage = "creater_backImage.png";
  static constexpr const char* kRingBorderColorKey =
      "forum_sectionrightsideuserinfocell_avartarbackimageborder";
  static constexpr const char* kAvatarBorderColorKey = "forum_sectionrightsideuserinfocell_avartarborder";
  static constexpr const char* kTextColorKey = "forum_postbasecell_textcolor";
  static constexpr const char* kLineColorKey = "forum_sectionrightside_lineimage";

  // The text key of a role (0 not a member, 1 owner, 2 manager, 3 member, 4 waiting); "" for others.
  static std::string roleTextKey(std::int64_t role);

  // initWithStyle:reuseIdentifier:
  static std::shared_ptr<SectionRightSideUserInfoCell> create(
      const std::string& reuseIdentifier = kReuseIdentifier);
  SectionRightSideUserInfoCell(Style style, std::string reuseIdentifier)
      : plat::TableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "SectionRightSideUserInfoCell"; }

  void drawUserInfoCellWithUserRole(std::int64_t role);
  void onclickavatarButton(plat::Control& sender);

  std::shared_ptr<SectionRightSideUserInfoCellDelegate> avatarTapDelegate() const {
    return avatarTapDelegate_.lock();
  }
  void setAvatarTapDelegate(std::weak_ptr<SectionRightSideUserInfoCellDelegate> delegate) {
    avatarTapDelegate_ = std::move(delegate);
  }

  const std::shared_ptr<plat::View>& avartarBackImageView() const { return avartarBackImageView_; }
  const std::shared_ptr<plat::ImageView>& avartarView() const { return avartarView_; }
  const std::shared_ptr<plat::Button>& avatarButton() const { return avatarButton_; }
  const std::shared_ptr<plat::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<plat::Label>& userRoleLabel() const { return userRoleLabel_; }
  const std::shared_ptr<plat::ImageView>& userRoleImageView() const { return userRoleImageView_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }

 private:
  void buildSubviews();

  // Only a ring drawn by its border: no picture is ever put in it.
  std::shared_ptr<plat::View> avartarBackImageView_;
  std::shared_ptr<plat::ImageView> avartarView_;
  std::shared_ptr<plat::Button> avatarButton_;
  std::shared_ptr<plat::Label> userNameLabel_;
  std::shared_ptr<plat::Label> userRoleLabel_;
  std::shared_ptr<plat::ImageView> userRoleImageView_;
  std::shared_ptr<plat::ImageView> lineImageView_;
  std::weak_ptr<SectionRightSideUserInfoCellDelegate> avatarTapDelegate_;
};
