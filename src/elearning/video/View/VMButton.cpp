/*
 * Lays a hidden picture over a custom button and reveals it from the highlight setter, so the
 * picture follows the button's own highlight state.
 */
#include "elearning/video/View/VMButton.h"

VMButton::VMButton(plat::Rect frame) : plat::Button(frame, plat::Button::Type::Custom) {}

std::shared_ptr<VMButton> VMButton::initWithFrame(plat::Rect frame, const plat::Image& hightlightImage) {
  auto button = std::make_shared<VMButton>(frame);
  const plat::Size size{hightlightImage.width(), hightlightImage.height()};
  // Half the leftover space goes on each side: a 20 by 20 picture in a 40 by 34 button sits at
  // (10, 7). A larger picture gets a negative origin and overhangs evenly.
  button->hightlightImageView_ = std::make_shared<plat::ImageView>(
      plat::Rect{{(frame.size.width - size.width) / 2, (frame.size.height - size.height) / 2}, size});
  button->hightlightImageView_->setImage(hightlightImage);
  button->hightlightImageView_->setHidden(true);
  button->addSubview(button->hightlightImageView_);
  return button;
}

void VMButton::setHighlighted(bool highlighted) {
  plat::Button::setHighlighted(highlighted);
  // The picture is null when the button came from the constructor alone.
  if (hightlightImageView_) hightlightImageView_->setHidden(!highlighted);
}
