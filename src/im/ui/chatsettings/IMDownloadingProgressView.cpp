#include "im/ui/chatsettings/IMDownloadingProgressView.h"

#include <algorithm>
#include <numbers>

#include "platform/ui/GraphicsContext.h"
#include "uikit/QYVHexColors.h"

void IMDownloadingProgressView::setProgress(double progress) {
  progress_ = progress;
  setNeedsDisplay();
}

void IMDownloadingProgressView::drawRect(const plat::Rect& rect) {
  plat::View::drawRect(rect);
  auto& context = plat::GraphicsContext::current();
  context.setStrokeColor(qyv_colorWithHexString(kRingColor).value_or(plat::Color::blackColor()));
  context.setLineWidth(kLineWidth);
  context.setLineCap(plat::LineCap::Round);
  const plat::Point center{rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
  const double radius = std::min(rect.size.width, rect.size.height) / 2 - 1.5;
  constexpr double kPi = std::numbers::pi;
  const double start = -kPi / 2;
  const double end = 2 * kPi * progress_ - kPi / 2 + 0.05;
  context.beginPath();
  // Clockwise on the screen (the y axis points down), from twelve o'clock.
  context.arc(center, radius, start, end, true);
  context.strokePath();
}
