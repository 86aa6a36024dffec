#pragma once
// One praiser on the praise list page: avatar, name and the relative time of the praise. The
// name is as wide as its text, up to the room left of the time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/interaction/CmtIrtInterActionModels.h"

class PostPraiseListCell : public plat::TableViewCell {
 public:
  static constexpr double kHeight = 70;
  static constexpr const char* kBackgroundColorKey = "forum_listbottomsubcell_background";
  static constexpr const char* kAvatarPlaceholder = "default_user_image.png";

  PostPraiseListCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "PostPraiseListCell"; }

  void drawCellWithData(const CmtIrtInterAction& praise, plat::IndexPath indexPath);
  void layOut();

  // Kept for the opener; the row never calls it.
  void setJumpToUserHome(std::function<void(std::uint64_t)> block) { jumpToUserHome_ = std::move(block); }
  const std::shared_ptr<plat::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const CmtIrtInterAction& praiseInfo() const { return praiseInfo_; }

 private:
  std::function<void(std::uint64_t)> jumpToUserHome_;
  std::shared_ptr<plat::ImageView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  CmtIrtInterAction praiseInfo_;
};
