/*
 * Keeps progress within 0..1 and words it as a rounded percentage: 0.256 reads "26%".
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

namespace plat {

void ProgressView::setProgress(double progress, bool) {
  // NaN is replaced first, since std::clamp would pass it through.
  progress_ = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0);
  setNeedsDisplay();
}

std::string ProgressView::displayText() const {
  return std::to_string(static_cast<int>(std::lround(progress_ * 100))) + "%";
}

}  // namespace plat
