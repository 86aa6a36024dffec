/*
 * Lays out the whole row once, in the constructor, by arithmetic on the width and height of the
 * frame it is given; nothing here places the parts again later.
 */
#include "social/forum/common/PostGetMoreCommentSubCell.h"

#include "platform/ui/Font.h"
#include "social/forum/common/ForumComponentHelper.h"

PostGetMoreCommentSubCell::PostGetMoreCommentSubCell(plat::Rect frame) : plat::View(frame) {
  const double width = frame.width();
  const double height = frame.height();

  clickButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, width, height}, plat::Button::Type::Custom);
  clickButton_->setBackgroundColor(plat::Color::clearColor());
  clickButton_->addTarget([this](plat::Control& sender) { buttonClicked(sender); }, plat::kTouchUpInside);
  addSubview(clickButton_);

  // The label ends 40 points right of the row's middle, and the arrow follows 4 points on: in a
  // row 320 wide the label is 200 wide and the arrow starts at 204.
  getMoreLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 10, width / 2 + 40, 20});
  getMoreLabel_->setBackgroundColor(plat::Color::clearColor());
  getMoreLabel_->setTextAlignment(plat::TextAlignment::Right);
  getMoreLabel_->setFont(plat::Font::systemFont(14));
  getMoreLabel_->setText(ForumComponentHelper::localizedString(kTipKey));
  addSubview(getMoreLabel_);

  getMoreImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{getMoreLabel_->frame().maxX() + 4, (height - kArrowSide) / 2, kArrowSide, kArrowSide});
  getMoreImageView_->setImage(ForumComponentHelper::imageNamed(kArrowImage));
  addSubview(getMoreImageView_);

  // The lower line starts half a point above the bottom edge, so it stays inside the row: 39.5 for
  // a height of 40.
  for (const double y : {0.0, height - 0.5}) {
    auto line = std::make_shared<plat::View>(plat::Rect{0, y, width, 0.5});
    line->setBackgroundColor(ForumComponentHelper::colorWithKey(kLineColorKey));
    addSubview(line);
  }
}
