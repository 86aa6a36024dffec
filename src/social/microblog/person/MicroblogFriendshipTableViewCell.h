/*
 * Splits a row's life in two: create builds the views once, and drawCellWithInfo fills them again
 * for whichever person the cell is to show, which lets a table reuse cells. The height needs no
 * cell, so a table can ask for it before any row exists.
 */
#pragma once
// One row of a following or fan list: the listed person's avatar, name, fan and following
// counts, and the mutual-follow mark right-aligned 20 points from the screen edge (the name stops
// before it).

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/common/MicroBlogBaseTableViewCell.h"
#include "social/microblog/service/MicroblogUserRecords.h"

class UCECircleAvatarView;

class MicroblogFriendshipTableViewCell : public MicroBlogBaseTableViewCell {
 public:
  // The constructor tags the cell with this identifier and the list page dequeues by it; both have
  // to use the same constant, or reuse finds nothing.
  static constexpr const char* kReuseIdentifier = "MicroblogFriendshipTableViewCell";
  static constexpr const char* kFansKey = "MicroBlogDetailViewController.fansNumLabel";
  static constexpr const char* kFollowersKey = "MicroBlogDetailViewController.followersNumLabel";
  static constexpr const char* kRelationKey = "MicroBlogDetailViewController.relationLabel";
  static constexpr const char* kAvatarPlaceholder = "default_user_avatar";

  // Builds the row's views.
  static std::shared_ptr<MicroblogFriendshipTableViewCell> create();
  // Leaves the view pointers null. Use create to get a cell that can be drawn.
  MicroblogFriendshipTableViewCell() : MicroBlogBaseTableViewCell(Style::Default, kReuseIdentifier) {}
  std::string className() const override { return "MicroblogFriendshipTableViewCell"; }

  // 2 × the font step + 64.
  static double getCellHeight();
  // Needs a cell from create. It may be called again for another person, as the texts and the mark
  // are reset each time.
  void drawCellWithInfo(const MicroblogFriendshipUserInfo& info);

  const std::shared_ptr<plat::Label>& userNameLabel() const { return userNameLabel_; }
  const std::shared_ptr<UCECircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& fansNumLabel() const { return fansNumLabel_; }
  const std::shared_ptr<plat::Label>& followersNumLabel() const { return followersNumLabel_; }
  const std::shared_ptr<plat::Label>& relationLabel() const { return relationLabel_; }
  const std::shared_ptr<plat::ImageView>& avatarBgImageView() const { return avatarBgImageView_; }

 private:
  // Private, so outside code gets its views through create.
  void initSubView() override;

  std::shared_ptr<plat::Label> userNameLabel_;
  std::shared_ptr<UCECircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> fansNumLabel_;
  std::shared_ptr<plat::Label> followersNumLabel_;
  std::shared_ptr<plat::Label> relationLabel_;
  std::shared_ptr<plat::ImageView> avatarBgImageView_;
};
