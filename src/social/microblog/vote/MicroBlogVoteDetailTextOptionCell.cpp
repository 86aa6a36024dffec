/*
 * Shows one option of a text vote as a button with a mark, a wrapping text and a separator line.
 * The subviews take no touches, so a tap anywhere lands on the button itself. Measuring and layout
 * share titleWidth() and the same font, which keeps the height given by contentHeight() in step
 * with the lines the label wraps to.
 */
#include "social/microblog/vote/MicroBlogVoteDetailTextOptionCell.h"

#include <algorithm>

#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {
plat::Font font13() {
  return MicroBlogComponentHelper::fontWithKey("character_13").value_or(plat::Font());
}
}  // namespace

MicroBlogVoteDetailTextOptionCell::MicroBlogVoteDetailTextOptionCell(plat::Rect frame) : plat::Button(frame) {
  leftImageView_ = std::make_shared<plat::ImageView>();
  leftImageView_->setImage(MicroBlogComponentHelper::imageNamed("general_list_addfriend_icon_chose_normal"));
  leftImageView_->setHighlightedImage(
      MicroBlogComponentHelper::imageNamed("general_doodle_icon_drag_normal"));
  leftImageView_->setUserInteractionEnabled(false);
  addSubview(leftImageView_);
  optionTitleLabel_ = std::make_shared<plat::Label>();
  if (auto color = MicroBlogComponentHelper::colorWithKey("color_1")) optionTitleLabel_->setTextColor(*color);
  optionTitleLabel_->setFont(font13());
  optionTitleLabel_->setNumberOfLines(0);
  optionTitleLabel_->setUserInteractionEnabled(false);
  addSubview(optionTitleLabel_);
  separator_ = std::make_shared<plat::View>();
  separator_->setBackgroundColor(MicroBlogComponentHelper::colorWithKey("color_8"));
  separator_->setUserInteractionEnabled(false);
  addSubview(separator_);
}

void MicroBlogVoteDetailTextOptionCell::setItem(MicroblogVoteItem item) {
  item_ = std::move(item);
  optionTitleLabel_->setText(item_.item_text.value_or(""));
  setNeedsLayout();
}

// The kind of vote changes just the highlighted image; the mark of an option not chosen stays as
// the constructor set it.
void MicroBlogVoteDetailTextOptionCell::setIsMutiOption(bool on) {
  isMutiOption_ = on;
  leftImageView_->setHighlightedImage(MicroBlogComponentHelper::imageNamed(
      on ? "general_list_addfriend_icon_chose_pressed" : "general_doodle_icon_drag_normal"));
}

void MicroBlogVoteDetailTextOptionCell::setSelected(bool selected) {
  plat::Button::setSelected(selected);
  leftImageView_->setHighlighted(selected);
}

// With a width of 320 and a mark 20 wide the text gets 320 - 20 - 12 - 16 = 272. A cell narrower
// than its margins gives 0 and no negative width.
double MicroBlogVoteDetailTextOptionCell::titleWidth(double width) const {
  const auto mark = leftImageView_->intrinsicContentSize();
  return std::max(0.0, width - mark.width - kTitleMargin - kRightMargin);
}

// A text 32 high gives a cell of 32 + 2 * 12 = 56; layoutSubviews() takes the same margins off
// again.
double MicroBlogVoteDetailTextOptionCell::contentHeight(double width) const {
  const auto text = plat::TextMetrics::boundingSize(optionTitleLabel_->text(), font13(), titleWidth(width));
  return text.height + 2 * kTitleMargin;
}

void MicroBlogVoteDetailTextOptionCell::layoutSubviews() {
  plat::Button::layoutSubviews();
  const auto b = bounds();
  const auto mark = leftImageView_->intrinsicContentSize();
  leftImageView_->setFrame({{0, kTitleMargin}, mark});
  optionTitleLabel_->setFrame({{mark.width + kTitleMargin, kTitleMargin},
                               {titleWidth(b.size.width), std::max(0.0, b.size.height - 2 * kTitleMargin)}});
  // The line starts at the cell's bottom edge, outside its bounds, so clipping the cell would hide
  // it.
  separator_->setFrame({{0, b.size.height}, {b.size.width, 0.5}});
}
