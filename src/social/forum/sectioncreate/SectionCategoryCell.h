/*
 * Declares a reusable table row that owns its label, mark and button, and exposes them so the
 * tree's owner can adjust the marks after drawing.
 */
#pragma once
// A row of the category tree: the category's name indented by its level, a check mark for the
// chosen category and an arrow button the creation form keeps hidden.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class SectionCategoryCell : public plat::TableViewCell {
 public:
  static constexpr const char* kBackgroundColorKey = "forum_postcommnetsubcell_backgroundcolor";
  static constexpr const char* kLabelColorKey = "forum_sectioncategorycell_categorylabel";
  static constexpr const char* kLineColorKey = "forum_sectioncategorycell_lineview";
  static constexpr const char* kArrowImage = "Friecnd_circle_up";
  static constexpr const char* kMarkImage = "type_selected";
  // The bottom line is placed from this value, at 44 - 3 = 41 points, so a row shown at another
  // height would have its line out of place.
  static constexpr double kHeight = 44;

  // initWithStyle:reuseIdentifier:
  static std::shared_ptr<SectionCategoryCell> create(const std::string& reuseIdentifier);
  // Public because std::make_shared has to reach it. Use create instead: a cell made directly has
  // no subviews.
  SectionCategoryCell(Style style, std::string reuseIdentifier)
      : plat::TableViewCell(style, std::move(reuseIdentifier)) {}
  std::string className() const override { return "SectionCategoryCell"; }

  const std::shared_ptr<plat::Label>& categoryLabel() const { return categoryLabel_; }
  // Drawing hides this mark, so show it after drawSectionCategroycellWithName, not before.
  const std::shared_ptr<plat::ImageView>& markImageView() const { return markImageView_; }
  const std::shared_ptr<plat::Button>& actionButton() const { return actionButton_; }

  // drawSectionCategroycellWithName:level:isShowActionButton:
  void drawSectionCategroycellWithName(const std::string& name, long level, bool isShowActionButton);
  void setActionButtonHidden(bool hidden, bool animated);

 private:
  void build();

  // These three stay null until build runs, then live as long as the cell and are reused for each
  // new row.
  std::shared_ptr<plat::Label> categoryLabel_;
  std::shared_ptr<plat::ImageView> markImageView_;
  std::shared_ptr<plat::Button> actionButton_;
};
