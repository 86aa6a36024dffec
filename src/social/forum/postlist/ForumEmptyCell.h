#pragma once
// What the two empty-list rows of the post lists share: a tip line, a picture, a second text
// and a button, in a full layout (built with the cell) or a compact one (`resetSubviewFrame`),
// both lower by 40 (full) or 10 (compact) points on a tall screen (640 x 1136 pixels). The
// owner sets the texts, the button's title, image and visibility, and the delegate.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ForumEmptyCell : public plat::TableViewCell {
 public:
  static constexpr const char* kTextColorKey = "forum_emptycells_textcolor";
  static constexpr const char* kButtonTitleColorKey = "forum_commonbutton_title_color";
  static constexpr const char* kPictureImage = "hot_team_empty_cell_bg.png";
  static constexpr double kButtonWidth = 120;
  static constexpr double kButtonHeight = 37;
  static constexpr double kFontSize = 15;

  // The current screen mode measures 640 x 1136 pixels (none counts as not tall).
  static bool isTallScreen();

  std::string className() const override { return "ForumEmptyCell"; }

  // The full layout.
  virtual void initSubViews();
  // The compact layout.
  void resetSubviewFrame();
  // The button's action: the delegate's createButtonClick.
  virtual void onClickCreateButton() = 0;

  const std::shared_ptr<plat::Label>& topLabel() const { return topLabel_; }
  const std::shared_ptr<plat::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<plat::Label>& bottomLabel() const { return bottomLabel_; }
  const std::shared_ptr<plat::Button>& createButton() const { return createButton_; }

 protected:
  ForumEmptyCell(Style style, std::string reuseIdentifier);
  // Connects the button once, however often it is asked.
  void connectButton();

 private:
  std::shared_ptr<plat::Label> topLabel_;
  std::shared_ptr<plat::ImageView> iconImageView_;
  std::shared_ptr<plat::Label> bottomLabel_;
  std::shared_ptr<plat::Button> createButton_;
  bool buttonConnected_ = false;
};
