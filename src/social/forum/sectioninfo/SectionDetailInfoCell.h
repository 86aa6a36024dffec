#pragma once
// The information cell of a section's page: the avatar block, the category row, the tags block
// and the introduction block, stacked in a fixed layout on the main screen's width. Drawing sets
// the texts and pictures and sizes the introduction block to its text; a cell never drawn
// measures a record's row height.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "social/forum/sectioninfo/SectionAvatarView.h"
#include "social/forum/sectioninfo/SectionIntroView.h"
#include "social/forum/sectioninfo/SectionTagsView.h"

class SectionDetailInfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "CommunityDetailInfoCell";
  static constexpr const char* kCategoryTitleKey = "SectionDetailInfoCell.CategoryTitle";
  static constexpr const char* kBackgroundColorKey = "forum_postcommnetsubcell_backgroundcolor";
  static constexpr const char* kTitleColorKey = "forum_hotsectioncell_namelabel";
  static constexpr const char* kCategoryColorKey = "forum_searchresultcell_followcountlabel";
  static constexpr const char* kLineColorKey = "forum_sectiondetailinfocell_lineimageview";

  // initWithStyle:reuseIdentifier:
  static std::shared_ptr<SectionDetailInfoCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
  SectionDetailInfoCell(Style style, std::string reuseIdentifier)
      : plat::TableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "SectionDetailInfoCell"; }

  const std::shared_ptr<SectionAvatarView>& avatarCell() const { return avatarCell_; }
  const std::shared_ptr<plat::Label>& typeLabel() const { return typeLabel_; }
  const std::shared_ptr<plat::Label>& typeShowLabel() const { return typeShowLabel_; }
  const std::shared_ptr<SectionTagsView>& tagGotoCell() const { return tagGotoCell_; }
  const std::shared_ptr<SectionIntroView>& introGotoCell() const { return introGotoCell_; }

  // Both set a missing introduction of the record to "".
  void drawCommunityDetailInfoCellWithCommunityInfo(ForumSectionInfo& section);
  double calculateCommunityDetailCellHeight(ForumSectionInfo& section) const;
  // The height of the text's bounding rectangle in the size (wrapped by characters).
  static double getbuttonWidthWithText(const std::string& text, plat::Size size, const plat::Font& font);

 private:
  void build();
  static double introHeight(const std::string& intro);

  std::shared_ptr<SectionAvatarView> avatarCell_;
  std::shared_ptr<plat::Label> typeLabel_;
  std::shared_ptr<plat::Label> typeShowLabel_;
  std::shared_ptr<SectionTagsView> tagGotoCell_;
  std::shared_ptr<SectionIntroView> introGotoCell_;
};
