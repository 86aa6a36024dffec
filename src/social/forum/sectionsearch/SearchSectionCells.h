#pragma once
// The two rows of the section search page: up to 10 hot words as buttons that wrap across the
// row, each with its heat as a badge, and up to 20 categories in a grid of three columns. Each
// button remembers which item it shows, so a tap opens that item even when two items share a
// title or a name was cut for its button.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "social/forum/sdk/ForumSectionModels.h"

class SearchSectionByHotWordCell : public plat::TableViewCell {
 public:
  static constexpr std::size_t kLabelUnits = 7;
  static constexpr double kButtonHeight = 33;
  static constexpr double kShortButtonWidth = 33;
  static constexpr double kFirstRowY = 48;
  static constexpr double kRowStep = 48;
  static constexpr double kLeft = 9;  // the page's margin, kept on both sides of the cloud
  static constexpr double kGap = 11;
  static constexpr double kBadgeInset = 5;  // the badge's centre, left of its button's corner
  static constexpr const char* kTitleKey = "SectionSectionByHotWordCell.Title";
  static constexpr const char* kShortImage = "searchcommunity_short_back.png";
  static constexpr const char* kLongImage = "searchcommunity_long_back.png";
  static constexpr const char* kTitleColorKey = "forum_searchbyhotwordcell_hotwordbtn";
  static constexpr const char* kBadgeColorKey = "forum_secrchbyhotwordcell_badgeview";

  using JumpToSearchResultPage = std::function<void(const std::string& name, const std::string& tagName)>;

  static std::shared_ptr<SearchSectionByHotWordCell> create(const std::string& reuseIdentifier);
  SearchSectionByHotWordCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "SearchSectionByHotWordCell"; }

  double calculateCellHeightWithHotLetters(const std::vector<ForumTagInfo>& hotLetters) const;
  void drawHotLettersWithHotLettersArray(const std::vector<ForumTagInfo>& hotLetters);
  // The width of the text on one line in the font (the bounding size is not a limit here).
  static double getbuttonWidthWithText(const std::string& text, plat::Size size, const plat::Font& font);
  void onclickhotwordButton(plat::Button& button);

  // The text a hot word's button shows: the name cut to 7 units, never halfway through a pair.
  static std::string buttonLabel(const ForumTagInfo& tag);
  // The heat badge's text: none for 0, "999+" from 1000, else the number.
  static std::string heatText(std::uint32_t heat);

  void setJumpToSearchResultPage(JumpToSearchResultPage jump) { jumpToSearchResultPage_ = std::move(jump); }
  const std::vector<ForumTagInfo>& tagArray() const { return tagArray_; }
  const std::vector<std::shared_ptr<plat::Button>>& buttons() const { return buttons_; }
  const std::shared_ptr<plat::ImageView>& lineImageView() const { return lineImageView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  // The heat badge of a button; nullptr without one.
  static std::shared_ptr<plat::BadgeView> badgeOf(const plat::Button& button);

 private:
  void initSubViews();
  static double buttonWidth(const std::string& label);
  // How far a heat badge stands out past its button's right edge.
  static double badgeReach(std::uint32_t heat);
  // Where each hot word's button stands; the height and the drawing both follow it.
  static std::vector<plat::Rect> buttonFrames(const std::vector<ForumTagInfo>& hotLetters);

  std::shared_ptr<plat::ImageView> lineImageView_;
  std::shared_ptr<plat::Label> titleLabel_;
  JumpToSearchResultPage jumpToSearchResultPage_;
  std::vector<ForumTagInfo> tagArray_;
  std::vector<std::shared_ptr<plat::Button>> buttons_;
};

class SearchSectionByCategoryCell : public plat::TableViewCell {
 public:
  static constexpr double kRowStep = 42;
  static constexpr const char* kTitleKey = "SearchSectionByCategoryCell.title";
  static constexpr const char* kButtonImage = "apply_reason.png";
  static constexpr const char* kButtonColorKey = "forum_searchsectionbycategorycell_categorybutton";

  using JumpToSearchResultPage = std::function<void(const ForumCategoryInfo& category)>;

  static std::shared_ptr<SearchSectionByCategoryCell> create(const std::string& reuseIdentifier);
  SearchSectionByCategoryCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "SearchSectionByCategoryCell"; }

  // Sizes the grid and answers 58 + 42 × the number of grid rows.
  double calculateCellHeight(const std::vector<ForumCategoryInfo>& categories);
  void drawSearchCommunityCategoryCellWithCategoryList(const std::vector<ForumCategoryInfo>& categories);
  void onclickcategoryButton(plat::Button& button);

  void setJumpToSearchResultPage(JumpToSearchResultPage jump) { JumpToSearchResultPage_ = std::move(jump); }
  const std::vector<ForumCategoryInfo>& categoryList() const { return categoryList_; }
  const std::shared_ptr<plat::ImageView>& backImageView() const { return backImageView_; }
  const std::shared_ptr<plat::ImageView>& titleHolder() const { return titleHolder_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  double cellHeight() const { return cellHeight_; }
  std::vector<std::shared_ptr<plat::Button>> buttons() const;

 private:
  void initSubViews();

  std::shared_ptr<plat::ImageView> lineImageView_;
  std::shared_ptr<plat::ImageView> titleHolder_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::vector<ForumCategoryInfo> categoryList_;
  JumpToSearchResultPage JumpToSearchResultPage_;
  std::shared_ptr<plat::ImageView> backImageView_;
  double cellHeight_ = 0;
};
