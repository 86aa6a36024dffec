/*
 * Draws the rule as a one-point layer that is built on first use. Later layouts add the same layer
 * again, not a new one.
 */
#include "usercenter/ui/UCCLineView.h"

#include <cmath>

#include "usercenter/ui/UCCColor.h"

const std::shared_ptr<plat::Layer>& UCCLineView::bottomLineLayer() {
  if (!bottomLineLayer_) {
    bottomLineLayer_ = std::make_shared<plat::Layer>();
    bottomLineLayer_->setBorderColor(UCCColor::colorWithKey("UCCSegmentLineBackgroundColor"));
    bottomLineLayer_->setBorderWidth(1);
    // A height of 15 gives 7.5, rounded up to 8.
    const double y = std::ceil(static_cast<float>(frame().height()) / 2.0f);
    bottomLineLayer_->setFrame({{0, y}, {frame().width(), 1}});
  }
  return bottomLineLayer_;
}

void UCCLineView::layoutSubviews() {
  plat::View::layoutSubviews();
  layer().addSublayer(bottomLineLayer());
}
