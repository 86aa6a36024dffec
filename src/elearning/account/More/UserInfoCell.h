#pragma once
// The mine screen's header: a background picture, the avatar's backdrop, the avatar (a circle)
// and the learner's name in white. Its layout comes from the interface resource "UserInfoCell"
// of the component bundle; registerNib installs the built-in one (a 320 × 140 header).

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class UserInfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "UserInfoCell";

  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "UserInfoCell"; }

  // The last object of the interface resource, after initUI; nothing without the resource.
  static std::shared_ptr<UserInfoCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();
  void initUI();

  std::shared_ptr<plat::ImageView> bgImageView() const { return bgImageView_.lock(); }
  std::shared_ptr<plat::ImageView> userInfoBgView() const { return userInfoBgView_.lock(); }
  std::shared_ptr<plat::ImageView> userPicImageView() const { return userPicImageView_.lock(); }
  std::shared_ptr<plat::Label> nicknameLabel() const { return nicknameLabel_.lock(); }

 private:
  std::weak_ptr<plat::ImageView> bgImageView_;
  std::weak_ptr<plat::ImageView> userInfoBgView_;
  std::weak_ptr<plat::ImageView> userPicImageView_;
  std::weak_ptr<plat::Label> nicknameLabel_;
};
