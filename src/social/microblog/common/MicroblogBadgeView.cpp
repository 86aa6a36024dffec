/*
 * Sizes a count bubble to its text and pins it to a corner, an edge or the centre of a reference
 * area. Each setter, a new count and a layout pass all end in placeBadge, which works out the
 * whole frame afresh from the stored values, so the setters can be called in any order.
 */
#include "social/microblog/common/MicroblogBadgeView.h"

#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

void MicroblogBadgeView::setBadgeStrokeWidth(double width) {
  strokeWidth_ = width;
  placeBadge();
}

void MicroblogBadgeView::setBadgeAlignment(int alignment) {
  alignment_ = alignment;
  placeBadge();
}

void MicroblogBadgeView::setBadgePositionAdjustment(plat::Point adjustment) {
  adjustment_ = adjustment;
  placeBadge();
}

void MicroblogBadgeView::setFrameToPositionInRelationWith(plat::Rect frame) {
  reference_ = frame;
  placeBadge();
}

void MicroblogBadgeView::setNotifyNum(long count, long style) {
  CountBubble::setNotifyNum(count, style);
  placeBadge();
}

void MicroblogBadgeView::layoutSubviews() {
  CountBubble::layoutSubviews();
  placeBadge();
}

void MicroblogBadgeView::placeBadge() {
  plat::Size reference = reference_.size;
  // Only the size of the reference counts; its origin plays no part in the placing.
  if (reference_.isEmpty()) {
    const plat::View* parent = superviewPtr();
    reference = parent ? parent->frame().size : plat::Size{};
  }
  const double W = reference.width;
  const double H = reference.height;
  const double margin = 2 * strokeWidth_;
  // A stroke width of 1 gives margin 2, so a text 7 wide makes a bubble of 20 by 20; alignment 2
  // in a reference 100 wide then puts x at 80.
  const double w = plat::TextMetrics::width(text(), font()) + kTextPadding + 2 * margin;
  const double h = kBaseHeight + 2 * margin;
  double x = frame().x();
  double y = frame().y();
  bool aligned = true;
  switch (alignment_) {
    case 1:
      x = -w / 2, y = -h / 2;
      break;
    case 2:
      x = W - w, y = 0;
      break;
    case 3:
      x = (W - w) / 2, y = -h / 2;
      break;
    case 4:
      x = -w / 2, y = (H - h) / 2;
      break;
    case 5:
      x = W - w / 2, y = (H - h) / 2;
      break;
    case 6:
      x = -w / 2, y = H - h / 2;
      break;
    case 7:
      x = W - w / 2, y = H - h / 2;
      break;
    case 8:
      x = (W - w) / 2, y = H - h / 2;
      break;
    case 9:
      x = W / 2 - w, y = (H - h) / 2;
      break;
    default:
      aligned = false;
      break;
  }
  // Without an alignment the origin stays as it is: adding the adjustment again on every pass
  // would walk the bubble away.
  if (aligned) {
    x += adjustment_.x;
    y += adjustment_.y;
  }
  const plat::Rect placed = plat::Rect{{x, y}, {w, h}}.integral();
  layer().setCornerRadius(h / 2);
  // layoutSubviews comes through here too, so a pass that moves nothing must not set the frame
  // again.
  if (placed != frame()) setFrame(placed);
  setNeedsDisplay();
}
