#pragma once
// One found section: the avatar, the name, one line of introduction and, in the top-right
// corner, either the searched word that the section's tags hold ("#word#", name mode) or the
// member count (tag mode). In name mode the searched words are coloured where they first occur
// (case ignored) in the name and the introduction; an introduction too long for its line is
// shown around its matches (the text before, the match centred, the text after). A table draws
// all its cells in one mode.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/webimage/WebImageManager.h"
#include "social/forum/sdk/ForumSectionModels.h"

class SearchSectionResultCell : public plat::TableViewCell {
 public:
  static constexpr double kAvatarSize = 160;
  static constexpr const char* kPlaceholderImage = "createCommunity_avatar_new.png";
  static constexpr const char* kMemberCountImage = "hot_communitymembercount.png";
  static constexpr const char* kMatchColorKey = "forum_searchresultcell_inlabel";
  static constexpr const char* kNameColorKey = "forum_searchresultcell_namelabel";
  static constexpr const char* kLabelsColorKey = "forum_searchresultcell_labels";
  static constexpr const char* kCountColorKey = "forum_searchresultcell_followcountlabel";
  static constexpr const char* kLineColorKey = "forum_searchresultcell_line";

  static std::shared_ptr<SearchSectionResultCell> create(const std::string& reuseIdentifier);
  SearchSectionResultCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "SearchSectionResultCell"; }

  // Name mode.
  void drawCellWithCommunityInfo(const ForumSectionInfo& section,
                                 const std::vector<std::string>& hotWordArray);
  // Tag mode: no highlighting, the member count.
  void drawCellWithCommunityInfo(const ForumSectionInfo& section);

  void nameMatchWithName(const std::string& name, const std::vector<std::string>& hotwordArray);
  void introMatchWithIntro(const std::string& intro, const std::vector<std::string>& hotWordArray);
  // Places the introduction's window at unit `location` around `matchString`.
  void setMatchStringWithLocation(std::size_t location, const std::string& matchString,
                                  const std::string& sourceString,
                                  const plat::AttributedString& sourceAttrString);
  void tagMatchWithTags(const std::string& tags, const std::vector<std::string>& hotwords);
  // One line in the introduction's font.
  static double getLabelWidthWithText(const std::string& text);

  void layoutSubviews() override;

  const std::shared_ptr<plat::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& introLabel() const { return introLabel_; }
  const std::shared_ptr<plat::Label>& beforeLabel() const { return beforeLabel_; }
  const std::shared_ptr<plat::Label>& middleLabel() const { return middleLabel_; }
  const std::shared_ptr<plat::Label>& afterLabel() const { return afterLabel_; }
  const std::shared_ptr<plat::ImageView>& smallImageView() const { return smallImageView_; }
  const std::shared_ptr<plat::Label>& followCountLabel() const { return followCountLabel_; }
  const std::shared_ptr<plat::Label>& inLabel() const { return inLabel_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }
  double introLabelWidth() const { return introLabelWidth_; }
  // The avatar address last asked for ("" without an image id).
  const std::string& avatarURL() const { return avatarURL_; }

 private:
  void initSubViews();
  void placeFixedFrames();
  void loadAvatar(const std::string& imageID, unsigned options);
  void clearLines();

  std::shared_ptr<plat::ImageView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_, introLabel_, beforeLabel_, middleLabel_, afterLabel_;
  std::shared_ptr<plat::ImageView> smallImageView_;
  std::shared_ptr<plat::Label> followCountLabel_, inLabel_;
  std::shared_ptr<plat::ImageView> lineImageView_;
  double introLabelWidth_ = 0;
  std::string avatarURL_;
  std::shared_ptr<plat::WebImageOperation> avatarLoad_;
};

// The row of a search that found nothing: a picture and a tip.
class SearchEmplyCell : public plat::TableViewCell {
 public:
  static constexpr const char* kTipKey = "SearchEmptyCell.Tip";
  static constexpr const char* kIconImage = "search_empty_bg.png";
  static constexpr const char* kTipImage = "search_empty_tip_bg.png";
  static constexpr const char* kTipColorKey = "forum_emptycells_textcolor";

  static std::shared_ptr<SearchEmplyCell> create(const std::string& reuseIdentifier);
  SearchEmplyCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "SearchEmplyCell"; }

  const std::shared_ptr<plat::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<plat::ImageView>& tipImageView() const { return tipImageView_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }

 private:
  void initSubViews();
  std::shared_ptr<plat::ImageView> iconImageView_, tipImageView_;
  std::shared_ptr<plat::Label> tipLabel_;
};
