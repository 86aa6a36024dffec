/*
 * Stacks a background, a fitted picture and a one-line name in the constructor, after which the
 * setters only swap the background, the text or the picture.
 */
#include "social/lottery/ui/LTPrizeCombView.h"

#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"

LTPrizeCombView::LTPrizeCombView(plat::Rect frame) : plat::View(frame) {
  const plat::Rect b = bounds();
  bgImageView_ = std::make_shared<plat::ImageView>(b);
  bgImageView_->setImage(LTUtil::imageNamed(kNormalImage));
  addSubview(bgImageView_);

  // Leaves 25 free below the picture's height for the name: in a cell 100 high the picture ends at
  // 80 and the label takes 82 to 95.
  const plat::Rect picture{12.5, 5, b.width() - 25, b.height() - 25};
  combImageView_ = std::make_shared<plat::ImageView>(picture);
  combImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  // No picture until the board knows its prize (it may not load at all).
  combImageView_->setHidden(true);
  addSubview(combImageView_);

  nameLabel_ = lt_ui::label(plat::Rect{0, picture.maxY() + 2, b.width(), 13}, 10, kTitleColorKey,
                            plat::TextAlignment::Center);
  nameLabel_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  addSubview(nameLabel_);
}

void LTPrizeCombView::setSeled(bool seled) {
  seled_ = seled;
  bgImageView_->setImage(LTUtil::imageNamed(seled ? kSelectedImage : kNormalImage));
}

void LTPrizeCombView::setName(const std::string& name) {
  nameLabel_->setText(name);
}

void LTPrizeCombView::setCombImage(const std::optional<std::string>& url) {
  // Shown before the load starts, whatever its outcome, and nothing here hides it again.
  combImageView_->setHidden(false);
  lt_ui::loadPictureAt(combImageView_, url);
}
