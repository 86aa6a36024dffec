/*
 * Declares a table cell that draws one section from a ForumSectionInfo. Use create(), which also
 * builds the views; after that the cell can be drawn any number of times. The cell keeps no copy
 * of the section, only the views showing it, so a changed section must be drawn again.
 */
#pragma once
// One hot section: a card 13 points below the row's top with the avatar, the name, the member
// count behind a small icon, the introduction, and the post count at the right (one space for
// no posts).

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/forum/sdk/ForumSectionModels.h"

class HotSectionCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "HotSectionCell";
  static constexpr const char* kCardColorKey = "forum_hotsectioncell_background";
  static constexpr const char* kNameColorKey = "forum_hotsectioncell_namelabel";
  static constexpr const char* kIntroColorKey = "forum_hotsectioncell_introlabel";
  static constexpr const char* kFollowColorKey = "forum_hotsectioncell_followcountlabel";
  static constexpr const char* kIconImage = "topnav_homepage.png";
  static constexpr const char* kPlaceholderImage = "createCommunity_avatar_new.png";
  static constexpr const char* kPostCountKey = "HotSectionCell.PostCount";
  // The size asked of the download address, apart from the 70 by 71 points the avatar takes on the
  // card.
  static constexpr int kAvatarSize = 160;

  // The inherited constructors only make an empty cell, with the view pointers below still null.
  static std::shared_ptr<HotSectionCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "HotSectionCell"; }

  // Run once per cell, by create(). A second call would add a second set of views over the first,
  // which would stay on the card.
  void initSubViews();
  // Needs initSubViews() to have run, as it writes to the labels unchecked. Absent texts are drawn
  // as empty ones.
  void drawHotCommunityCellWithCommunityInfo(const ForumSectionInfo& info);

  const std::shared_ptr<plat::ImageView>& cellBackImageView() const { return cellBackImageView_; }
  const std::shared_ptr<plat::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& introLabel() const { return introLabel_; }
  const std::shared_ptr<plat::ImageView>& smallImageView() const { return smallImageView_; }
  const std::shared_ptr<plat::Label>& followCountLabel() const { return followCountLabel_; }
  const std::shared_ptr<plat::Label>& postCountLable() const { return postCountLable_; }

 private:
  // Parent of the other views, so their frames count from the card's corner and not from the
  // row's.
  std::shared_ptr<plat::ImageView> cellBackImageView_;
  std::shared_ptr<plat::ImageView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> introLabel_;
  std::shared_ptr<plat::ImageView> smallImageView_;
  std::shared_ptr<plat::Label> followCountLabel_;
  std::shared_ptr<plat::Label> postCountLable_;
};
