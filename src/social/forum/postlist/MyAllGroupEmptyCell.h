#pragma once
// The empty row of the followed-sections list, which the mixed post lists borrow for their own
// empty state: a picture, a one-line tip under it and a find-section button that is made
// hidden. A tap on the button tells the delegate (not owned). Short screens (480 points or
// less) pull the picture and the button up.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyAllGroupEmptyCellDelegate {
 public:
  virtual ~MyAllGroupEmptyCellDelegate() = default;
  virtual void findTeam() = 0;
};

class MyAllGroupEmptyCell : public plat::TableViewCell {
 public:
  static constexpr const char* kImage = "mygroup_empty_cell_bg.png";
  static constexpr const char* kTipKey = "MyAllGroupEmptyCell.Tip";
  static constexpr const char* kButtonTitleKey = "MyAllGroupEmptyCell.FindSection.ButtonTitle";
  static constexpr const char* kTextColorKey = "forum_emptycells_textcolor";
  static constexpr const char* kButtonColorKey = "forum_commonbutton_title_color";
  static constexpr const char* kButtonImage = "mygroup_find_community.png";

  // initWithStyle:reuseIdentifier: with its sub views built.
  static std::shared_ptr<MyAllGroupEmptyCell> create(Style style = Style::Default,
                                                     std::string reuseIdentifier = "");
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "MyAllGroupEmptyCell"; }

  void initSubViews();
  void onClickfindTeamButton(plat::Control& sender);

  const std::shared_ptr<plat::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<plat::Button>& findTeamButton() const { return findTeamButton_; }
  std::shared_ptr<MyAllGroupEmptyCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MyAllGroupEmptyCellDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::shared_ptr<plat::ImageView> iconImageView_;
  std::shared_ptr<plat::Label> tipLabel_;
  std::shared_ptr<plat::Button> findTeamButton_;
  std::weak_ptr<MyAllGroupEmptyCellDelegate> delegate_;
};
