/*
 * Draws the covered part of a ring as one closed band, which either clips the picture or is filled
 * with the ring colour. The setters here store a value and request a redraw; the angle is worked
 * out from the stored values when drawRect runs.
 */
#include "elearning/shell/ui/RingProgressView.h"

#include <algorithm>
#include <numbers>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/GraphicsContext.h"

RingProgressView::RingProgressView(plat::Rect frame) : plat::View(frame) {}

void RingProgressView::setImageName(std::string name) {
  imageName_ = std::move(name);
  image_ = imageFrombundle(imageName_);
  setNeedsDisplay();
}

// Only the lower end is cut here: with a span of 180 degrees, 2.0 is a valid full circle.
void RingProgressView::setProgress(double progress) {
  progress_ = std::max(0.0, progress);
  setNeedsDisplay();
}

void RingProgressView::setReadsAsShare(bool share) {
  readsAsShare_ = share;
  setNeedsDisplay();
}

// With both angles at 90, 0.5 gives 90 degrees and 2.5 gives 450, cut to 360.
double RingProgressView::coveredDegrees() const {
  const double span = readsAsShare_ ? 360 : startAngle_ + endAngle_;
  return std::clamp(progress_ * span, 0.0, 360.0);
}

void RingProgressView::setRingColor(plat::Color color) {
  ringColor_ = color;
  setNeedsDisplay();
}

void RingProgressView::drawRect(const plat::Rect& rect) {
  const double degrees = coveredDegrees();
  if (degrees <= 0) return;
  const double outer = std::min(rect.width(), rect.height()) / 2;
  if (outer <= 0) return;
  // The band is at least one unit thick: radius 5 at ratio 0.1 gives 0.5, raised to 1, so inner is
  // 4.
  const double inner = std::max(0.0, outer - std::max(1.0, thicknessRatio_ * outer));
  const plat::Point centre{rect.x() + rect.width() / 2, rect.y() + rect.height() / 2};
  // From the top, clockwise on the screen.
  const double start = -std::numbers::pi / 2;
  const double end = start + degrees * std::numbers::pi / 180;
  auto& context = plat::GraphicsContext::current();
  context.save();
  context.beginPath();
  context.arc(centre, outer, start, end, true);
  // Running back from end to start joins both arcs into one band outline.
  context.arc(centre, inner, end, start, false);
  context.closePath();
  if (image_) {
    context.clipPath();
    context.drawImage(image_, rect);
  } else {
    context.setFillColor(ringColor_);
    context.fillPath();
  }
  context.restore();
}
