#pragma once
// The header row of a section's home page: a card with the section's avatar (its content-service
// picture at 160, or the placeholder until it arrives), its name and its introduction. The
// layout follows the main screen's width at the time the cell is made.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/webimage/WebImageManager.h"

class SectionPageInfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "CommunityInfoTableViewCell";
  static constexpr const char* kCardColorKey = "forum_pageinfocell_bgimage";
  static constexpr const char* kNameColorKey = "forum_pageinfocell_namelabel";
  static constexpr const char* kIntroColorKey = "forum_pageinfocell_charactorlabel";
  static constexpr const char* kPlaceholderImage = "createCommunity_avatar_new.png";
  static constexpr std::int64_t kAvatarSize = 160;

  // initWithStyle:reuseIdentifier:
  static std::shared_ptr<SectionPageInfoCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
  SectionPageInfoCell(Style style, std::string reuseIdentifier)
      : plat::TableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "SectionPageInfoCell"; }

  // drawCommunityTableViewCellWithAvatar:Name:Detail:
  void drawCommunityTableViewCellWithAvatar(const std::string& imageID, const std::string& name,
                                            const std::string& detail);
  void clearSubViewsContents();

  const std::shared_ptr<plat::ImageView>& cellBackgroundImageView() const { return cellBackgroundImageView_; }
  const std::shared_ptr<plat::ImageView>& communityAvatarImageView() const {
    return communityAvatarImageView_;
  }
  const std::shared_ptr<plat::Label>& communityNameLabel() const { return communityNameLabel_; }
  const std::shared_ptr<plat::Label>& communityCharactorLabel() const { return communityCharactorLabel_; }
  // The address of the avatar asked last ("" for none).
  const std::string& avatarURL() const { return avatarURL_; }

 private:
  void buildSubviews();

  std::shared_ptr<plat::ImageView> cellBackgroundImageView_;
  std::shared_ptr<plat::ImageView> communityAvatarImageView_;
  std::shared_ptr<plat::Label> communityNameLabel_;
  std::shared_ptr<plat::Label> communityCharactorLabel_;
  std::string avatarURL_;
  std::shared_ptr<plat::WebImageOperation> avatarLoad_;
};
