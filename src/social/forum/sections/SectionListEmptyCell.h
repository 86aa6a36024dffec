/*
 * Declares a table cell built wholly in code and the one-method interface through which it reports
 * its button. Cells are meant to come from create, which also builds the subviews; until those are
 * built, the view accessors return null pointers.
 */
#pragma once
// The hot list's empty row, as high as the table: a tip, an illustration and a create button
// that stays hidden here. A tap on the button tells the delegate when it answers.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

// Receives the button's tap. The cell keeps its implementer by shared pointer, so the implementer
// lives at least as long as the cell refers to it.
class SectionListEmptyCellDelegate {
 public:
  virtual ~SectionListEmptyCellDelegate() = default;
  virtual void createButtonClick() = 0;
};

class SectionListEmptyCell : public plat::TableViewCell {
 public:
  static constexpr const char* kTipColorKey = "forum_sectioncategorycell_categorylabel";
  static constexpr const char* kImage = "hot_team_empty_cell_bg.png";
  static constexpr const char* kButtonTitleKey = "SectionListRightSideViewController.CreateButton.Title";
  static constexpr const char* kButtonColorKey = "forum_commonbutton_title_color";
  static constexpr const char* kButtonImage = "mygroup_find_team.png";

  // Use this instead of the inherited constructors, which leave the label, picture and button
  // null.
  static std::shared_ptr<SectionListEmptyCell> create(const std::string& reuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "SectionListEmptyCell"; }

  // Run once per cell, by create. A second call would add another set of views over the first, and
  // the fields would then refer only to the new ones.
  void initSubViews();
  void onClickCreateButton();

  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<plat::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<plat::Button>& createButton() const { return createButton_; }
  const std::shared_ptr<SectionListEmptyCellDelegate>& delegate() const { return delegate_; }
  // Passing null turns the button's report off. A delegate that itself owns this cell would form a
  // cycle that keeps both alive until the delegate is replaced.
  void setDelegate(std::shared_ptr<SectionListEmptyCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

 private:
  std::shared_ptr<plat::Label> tipLabel_;
  std::shared_ptr<plat::ImageView> iconImageView_;
  std::shared_ptr<plat::Button> createButton_;
  std::shared_ptr<SectionListEmptyCellDelegate> delegate_;
};
