/*
 * Builds an icon and a label inside a centred bubble, and fades the whole view out on request. The
 * factory creates the subviews, so a view made through the constructor alone has null ones.
 */
#include "elearning/video/View/VMTipsView.h"

#include "platform/ui/Font.h"

VMTipsView::VMTipsView(plat::Rect frame) : plat::View(frame) {}

std::shared_ptr<VMTipsView> VMTipsView::initWithFrame(plat::Rect frame) {
  auto tip = std::make_shared<VMTipsView>(frame);
  // In a frame of 300 × 200 the bubble starts at (100, 50).
  tip->bubbleView_ = std::make_shared<plat::ImageView>(
      plat::Rect{{(frame.size.width - 100) / 2, (frame.size.height - 100) / 2}, {100, 100}});
  tip->bubbleView_->setBackgroundColor(plat::Color::rgb255(0x11, 0x11, 0x11, 0.8));
  tip->addSubview(tip->bubbleView_);
  // Coordinates are the bubble's own: 26 + 48 + 26 fills its width of 100.
  tip->tipImageView_ = std::make_shared<plat::ImageView>(plat::Rect{{26, 11}, {48, 48}});
  tip->bubbleView_->addSubview(tip->tipImageView_);
  tip->tipLbael_ = std::make_shared<plat::Label>(plat::Rect{{0, 65}, {100, 30}});
  tip->tipLbael_->setTextAlignment(plat::TextAlignment::Center);
  tip->tipLbael_->setTextColor(plat::Color::whiteColor());
  tip->tipLbael_->setFont(plat::Font::systemFont(20));
  tip->bubbleView_->addSubview(tip->tipLbael_);
  return tip;
}

void VMTipsView::dismissTips() {
  std::weak_ptr<plat::View> weakMe = std::static_pointer_cast<plat::View>(shared_from_this());
  plat::View::animate(
      0.3, 0, plat::kAnimationBeginFromCurrentState,
      [weakMe] {
        if (const auto me = weakMe.lock()) {
          me->setAlpha(0);
          me->setTransform(plat::AffineTransform::scale(1.2, 1.2));
        }
      },
      [weakMe](bool) {
        if (const auto me = weakMe.lock()) {
          // Hidden first, so that restoring the alpha and the scale does not show the tip again
          // for a moment.
          me->setHidden(true);
          me->setAlpha(1);
          me->setTransform(plat::AffineTransform::identity());
        }
      });
}
