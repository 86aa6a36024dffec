/*
 * Lays out a square picture above a two-line name and fills both from a shared prize, with touches
 * left to the control itself.
 */
#include "social/lottery/ui/LTPrizeView.h"

#include "social/lottery/ui/LTViewSupport.h"

LTPrizeView::LTPrizeView(plat::Rect frame) : plat::Control(frame) {
  imageView_ = std::make_shared<plat::ImageView>();
  imageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  imageView_->setUserInteractionEnabled(false);
  addSubview(imageView_);
  nameLabel_ = lt_ui::label({}, 10, "", plat::TextAlignment::Center, 2);
  nameLabel_->setUserInteractionEnabled(false);
  addSubview(nameLabel_);
  layoutSubviews();
}

void LTPrizeView::layoutSubviews() {
  const plat::Rect b = bounds();
  const double pictureBottom = b.height() * 0.7;
  // Sized by height alone: in a tile of 100 by 120 the picture ends at 84, so its side is 79 and
  // it starts at x 10.5.
  const double side = std::max(0.0, pictureBottom - 5);
  imageView_->setFrame(plat::Rect{(b.width() - side) / 2, 5, side, side});
  nameLabel_->setFrame(plat::Rect{5, pictureBottom, std::max(0.0, b.width() - 10),
                                  std::max(0.0, b.height() - 2 - pictureBottom)});
}

void LTPrizeView::setPrize(std::shared_ptr<const LTPrize> prize) {
  // Compares pointers, not contents, so an equal copy loads its picture again.
  if (prize == prize_) return;
  prize_ = std::move(prize);
  if (!prize_) return;
  ++pictureLoads_;
  lt_ui::loadPicture(imageView_, prize_->imageFileId, kPictureSize);
  nameLabel_->setText(prize_->prizeName);
}
