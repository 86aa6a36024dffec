/*
 * Builds the label once and leaves its text to whoever fills the row through titleLable(); each
 * layout centres it again for the row's current height.
 */
#include "social/me/ui/MePageTitleCell.h"

#include "platform/ui/Font.h"
#include "social/me/ui/MeComponentCommon.h"

MePageTitleCell::MePageTitleCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)), titleLable_(std::make_shared<plat::Label>()) {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(plat::Color::clearColor());
  titleLable_->setTextAlignment(plat::TextAlignment::Left);
  titleLable_->setFont(plat::Font::systemFont(14));
  titleLable_->setTextColor(
      MeComponentCommon::colorWithKey("me_pagetitlecell_title_color").value_or(plat::Color::grayColor()));
  contentView()->addSubview(titleLable_);
}

void MePageTitleCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Size content = contentView()->bounds().size;
  // In a 30-point row the label's top is at (30 - 16) / 2 = 7.
  titleLable_->setFrame({6, (content.height - 16) / 2, content.width, 16});
}
