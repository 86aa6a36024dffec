/*
 * Builds the whole cell in its constructor: a picture that stretches with the row and, as its
 * child, a tip label. The cell takes no selection style, and the label gets no text here; the code
 * that makes the cell sets it through tipLabel().
 */
#include "social/forum/messagebox/MyMessageBoxEmptyCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"

MyMessageBoxEmptyCell::MyMessageBoxEmptyCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(plat::Color::clearColor());
  setSelectionStyle(SelectionStyle::None);
  const plat::Rect screen = plat::Screen::main().bounds();
  // As wide as the row as it is now, and as it is sized later: the screen's width grown with the
  // row would reach past the list's edge.
  const plat::Rect content = contentView()->bounds();
  // The 40 taken off the height is 20 above and 20 below: content 100 high gives a picture 60
  // high.
  topImageView_ =
      std::make_shared<plat::ImageView>(plat::Rect{0, 20, content.width(), content.height() - 40});
  topImageView_->setBackgroundColor(plat::Color::clearColor());
  topImageView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  topImageView_->setImage(ForumComponentHelper::imageNamed(kPictureImage));
  contentView()->addSubview(topImageView_);

  const double tipHeight = screen.height() > 480 ? 150 : 120;
  tipLabel_ = std::make_shared<plat::Label>(plat::Rect{0, 0, topImageView_->frame().width(), tipHeight});
  tipLabel_->setAutoresizingMask(plat::kFlexibleWidth);
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  tipLabel_->setFont(plat::Font::systemFont(16));
  tipLabel_->setNumberOfLines(0);
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  // If the lookup finds no colour, gray stands in and still carries the key.
  tipLabel_->setTextColor(ForumComponentHelper::colorWithKey(kTipColorKey)
                              .value_or(plat::Color::grayColor().withKey(kTipColorKey)));
  topImageView_->addSubview(tipLabel_);
}
