/*
 * Builds the subviews of a settings row once and places them anew at each layout pass. The
 * constructor sets skin colours, fonts and images; the owner then fills in texts and picks a
 * style. Layout turns the style into visibility and measures the labels, working inwards from the
 * left edge for title and mark and from the right edge for arrow, value and spinner.
 */
#include "social/appsetting/AppSettingItemCell.h"

#include <cmath>

#include "social/appsetting/AppSettingUIHelper.h"

namespace {
// The fallback keeps a row readable when the skin has no colour under the key.
plat::Color skinColor(const char* key, plat::Color fallback) {
  return AppSettingUIHelper::colorWithKey(key).value_or(fallback);
}
// Whole points, as a label sized to fit is.
plat::Size fitted(const plat::Label& label) {
  // Rounding up keeps a label from being cut by a fraction of a point: 63.2 by 19.1 becomes 64 by
  // 20.
  const plat::Size size = label.sizeThatFits({0, 0});
  return {std::ceil(size.width), std::ceil(size.height)};
}
}  // namespace

AppSettingItemCell::AppSettingItemCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      titleLabel_(std::make_shared<plat::Label>()),
      rightLabel_(std::make_shared<plat::Label>()),
      arrowImageView_(std::make_shared<plat::ImageView>()),
      tipView_(std::make_shared<plat::ImageView>()),
      tipLabel_(std::make_shared<plat::Label>()),
      loadingView_(std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray)) {
  auto selected = std::make_shared<plat::View>();
  selected->setBackgroundColor(skinColor("setting_cell_selected", plat::Color::lightGrayColor()));
  setSelectedBackgroundView(selected);

  titleLabel_->setTextColor(skinColor("setting_cell_titleLabel_text", plat::Color::blackColor()));
  titleLabel_->setHighlightedTextColor(plat::Color::whiteColor());
  titleLabel_->setFont(plat::Font::systemFont(16));

  arrowImageView_->setImage(AppSettingUIHelper::imageNamed("appsetting_arrow.png"));

  rightLabel_->setTextColor(skinColor("setting_cell_rightLabel_text", plat::Color::grayColor()));
  rightLabel_->setHighlightedTextColor(plat::Color::whiteColor());
  rightLabel_->setFont(plat::Font::systemFont(14));
  rightLabel_->setTextAlignment(plat::TextAlignment::Right);

  tipView_->setImage(
      AppSettingUIHelper::imageNamed("appsetting_msgUnreadRemind.png").stretchableImage(10, 10));
  tipLabel_->setTextColor(plat::Color::whiteColor());
  tipLabel_->setFont(plat::Font::boldSystemFont(12));
  // The label is a child of the mark, not of the content view, so its frame is relative to the
  // mark and it is hidden along with it.
  tipView_->addSubview(tipLabel_);

  // Layout never changes the visibility of the spinner or the mark; the owner of the row has to
  // switch them.
  loadingView_->setHidden(true);

  for (const plat::ViewPtr& v :
       std::vector<plat::ViewPtr>{titleLabel_, arrowImageView_, rightLabel_, tipView_, loadingView_})
    contentView()->addSubview(v);
}

void AppSettingItemCell::layoutSubviews() {
  // The base class goes first, because the content bounds read below depend on its layout.
  plat::TableViewCell::layoutSubviews();
  switch (cellStyle_) {
    case 0:
      arrowImageView_->setHidden(false);
      rightLabel_->setHidden(true);
      break;
    case 1:
      arrowImageView_->setHidden(true);
      rightLabel_->setHidden(true);
      break;
    case 2:
      arrowImageView_->setHidden(true);
      rightLabel_->setHidden(false);
      break;
    default:
      break;
  }
  const plat::Rect content = contentView()->bounds();
  const double middle = content.height() / 2;

  const plat::Size title = fitted(*titleLabel_);
  titleLabel_->setFrame({{20, middle - title.height / 2}, title});

  // Keeps 10 points free at the right of the 16-point arrow: a content width of 320 puts it at
  // 294.
  const double arrowX = content.width() - 10 - 16;
  arrowImageView_->setFrame({{arrowX, middle - 8}, {16, 16}});

  const plat::Size value = fitted(*rightLabel_);
  // The arrow's column stays reserved even when the arrow is hidden, so values end 36 points from
  // the right edge. At width 320 a value 40 wide starts at 244.
  const double valueX = arrowX - 10 - value.width;
  rightLabel_->setFrame({{valueX, middle - value.height / 2}, value});

  // The mark holds its label with insets 2 top, 7 left, 4 bottom, 7 right.
  const plat::Size tip = fitted(*tipLabel_);
  const plat::Size mark{tip.width + 14, tip.height + 6};
  tipView_->setFrame({{titleLabel_->frame().maxX() + 10, middle - mark.height / 2}, mark});
  tipLabel_->setFrame({{7, 2}, tip});

  const plat::Size spinner = loadingView_->sizeThatFits({0, 0});
  // Placed from the value's left edge, so it moves when the value text changes: with the value at
  // 244, a 20-point spinner starts at 222.
  loadingView_->setFrame({{valueX - 2 - spinner.width, middle - spinner.height / 2}, spinner});
}
