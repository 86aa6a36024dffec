/*
 * Builds a form row around one button whose tap runs the block the owner has set. The button is
 * sized from its title at each layout, so a new title asks for a new layout.
 */
#include "social/microblog/vote/MicroBlogStartVoteAddMoreCell.h"

#include <algorithm>

#include "social/microblog/vote/MicroBlogStartVoteRowStyle.h"

using namespace vote_rows;

MicroBlogStartVoteAddMoreCell::MicroBlogStartVoteAddMoreCell(plat::Rect frame) : plat::View(frame) {
  addMoreButton_ = std::make_shared<plat::Button>();
  if (auto c = color("color_3")) addMoreButton_->setTitleColor(*c);
  addMoreButton_->titleLabel()->setFont(font13());
  addMoreButton_->addTarget([this](plat::Control&) { addMoreButtonClick(); }, plat::kTouchUpInside);
  addSubview(addMoreButton_);
  separator_ = separator(*this);
}

void MicroBlogStartVoteAddMoreCell::setTitle(std::string title) {
  title_ = std::move(title);
  addMoreButton_->setTitle(title_);
  setNeedsLayout();
}

// With no block set the tap does nothing.
void MicroBlogStartVoteAddMoreCell::addMoreButtonClick() {
  if (addMoreBlock) addMoreBlock();
}

void MicroBlogStartVoteAddMoreCell::layoutSubviews() {
  const auto b = bounds().size;
  auto size = fitted(*addMoreButton_);
  // A fitted height of 16 becomes 30, which in a 44-point row puts the button at y 7.
  size.height = std::max(size.height, 30.0);
  addMoreButton_->setFrame({{17, (b.height - size.height) / 2}, size});
  placeSeparator(separator_, *this, 0);
}
