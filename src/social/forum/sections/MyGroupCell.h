#pragma once
// One row of the my-sections lists: a card 15 points below the row's top holding the section's
// avatar, the manager mark over the avatar's lower right corner (roles 1 and 2 only), and the
// name and introduction (at most two lines) centred as one block beside the 71-point avatar.
// Drawing resets everything first, so a reused row shows nothing of its previous section.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyGroupCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MyGroupCell";
  static constexpr const char* kCardColorKey = "forum_mygroupcell_groupdetaillabel_high";
  static constexpr const char* kTitleColorKey = "forum_mygroupcell_grouptitlelabel";
  static constexpr const char* kDetailColorKey = "forum_mygroupcell_groupdetaillabel";
  static constexpr const char* kDetailHighlightColorKey = "forum_mygroupcell_groupdetaillabel_high";
  static constexpr const char* kManagerImage = "square_mygroup_manager.png";
  static constexpr const char* kPlaceholderImage = "createCommunity_avatar_new.png";
  static constexpr double kAvatarSide = 71;
  static constexpr int kAvatarSize = 160;

  // initWithStyle:reuseIdentifier: with its sub views built.
  static std::shared_ptr<MyGroupCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "MyGroupCell"; }

  void initSubViews();
  void drawCellWithAvatar(const std::string& imageID, const std::string& name, const std::string& detail,
                          std::uint64_t role);

  const std::shared_ptr<plat::ImageView>& cellBackImageView() const { return cellBackImageView_; }
  const std::shared_ptr<plat::ImageView>& groupImageView() const { return groupImageView_; }
  const std::shared_ptr<plat::ImageView>& managerTagImageView() const { return managerTagImageView_; }
  const std::shared_ptr<plat::Label>& groupTitleLabel() const { return groupTitleLabel_; }
  const std::shared_ptr<plat::Label>& groupDetailLabel() const { return groupDetailLabel_; }

 private:
  std::shared_ptr<plat::ImageView> cellBackImageView_;
  std::shared_ptr<plat::ImageView> groupImageView_;
  std::shared_ptr<plat::ImageView> managerTagImageView_;
  std::shared_ptr<plat::Label> groupTitleLabel_;
  std::shared_ptr<plat::Label> groupDetailLabel_;
};
