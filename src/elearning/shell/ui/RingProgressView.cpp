#include "elearning/shell/ui/RingProgressView.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"

RingProgressView::RingProgressView(plat::Rect frame) : plat::View(frame) {}

void RingProgressView::setImageName(std::string name) {
  imageName_ = std::move(name);
  image_ = imageFrombundle(imageName_);
  setNeedsDisplay();
}

void RingProgressView::setProgress(double progress) {
  progress_ = std::max(0.0, progress);
  setNeedsDisplay();
}

double RingProgressView::coveredDegrees() const {
  return std::clamp(progress_ * (startAngle_ + endAngle_), 0.0, 360.0);
}
