#pragma once
// A row of the section list's side menu: an icon, a title sized to its text, a badge beside
// the title (shown only on the message-box row, and only with a text) and a bottom line.

#include <memory>
#include <string>

#include "platform/ui/BadgeView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class SectionListRightCell : public plat::TableViewCell {
 public:
  static constexpr const char* kTitleColorKey = "forum_postbasecell_textcolor";
  static constexpr const char* kBadgeColorKey = "forum_secrchbyhotwordcell_badgeview";
  static constexpr const char* kLineColorKey = "forum_mygroupcell_groupdetaillabel";

  static std::shared_ptr<SectionListRightCell> create(const std::string& reuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "SectionListRightCell"; }

  void initSubViews();
  void layoutSubviews() override;
  // "" hides the badge.
  void setBadgeText(const std::string& text);

  const std::shared_ptr<plat::ImageView>& tagImageView() const { return tagImageView_; }
  const std::shared_ptr<plat::Label>& titleLable() const { return titleLable_; }
  const std::shared_ptr<plat::ImageView>& tipImageView() const { return tipImageView_; }
  const std::shared_ptr<plat::BadgeView>& countBadgeView() const { return countBadgeView_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

 private:
  std::shared_ptr<plat::ImageView> tagImageView_;
  std::shared_ptr<plat::Label> titleLable_;
  std::shared_ptr<plat::ImageView> tipImageView_;
  std::shared_ptr<plat::BadgeView> countBadgeView_;
  std::shared_ptr<plat::View> lineView_;
};
