/*
 * Draws a header row whose only record of being expanded is the arrow image's highlighted flag. A
 * tap reads the flag, tells the block the old value, then flips it; acting on the change is left
 * to the block.
 */
#include "social/microblog/vote/MicroBlogStartVoteExpandableCell.h"

#include <algorithm>

#include "social/microblog/vote/MicroBlogStartVoteRowStyle.h"

using namespace vote_rows;

MicroBlogStartVoteExpandableCell::MicroBlogStartVoteExpandableCell(plat::Rect frame) : plat::View(frame) {
  titleLabel_ = label("color_1");
  addSubview(titleLabel_);
  rightImageView_ = std::make_shared<plat::ImageView>(
      MicroBlogComponentHelper::imageNamed("general_arrow_down_icon_normal"));
  rightImageView_->setHighlightedImage(MicroBlogComponentHelper::imageNamed("general_arrow_up_icon_normal"));
  addSubview(rightImageView_);
  tapControl_ = tapArea(*this, [this] { singleTap(); });
  separator_ = separator(*this);
}

void MicroBlogStartVoteExpandableCell::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  setNeedsLayout();
}

void MicroBlogStartVoteExpandableCell::singleTap() {
  const bool expanded = rightImageView_->isHighlighted();
  // Runs before the flip: the first tap on a new row passes false and leaves the arrow
  // highlighted.
  if (clickBlock) clickBlock(expanded);
  rightImageView_->setHighlighted(!expanded);
}

void MicroBlogStartVoteExpandableCell::layoutSubviews() {
  const auto b = bounds().size;
  // The title keeps to the top 44 points while the arrow is centred in the full height.
  titleLabel_->setFrame({{17, 0}, {std::max(0.0, b.width - 17), 44}});
  const auto arrow = rightImageView_->intrinsicContentSize();
  rightImageView_->setFrame({{b.width - 10 - arrow.width, (b.height - arrow.height) / 2}, arrow});
  tapControl_->setFrame({{0, 0}, b});
  placeSeparator(separator_, *this, 0);
}
