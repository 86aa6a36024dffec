/*
 * Draws the played part of a clip as a ring, redrawn on each updatePlayerPercent call and absent
 * at 100 or above.
 */
#include "social/microblog/composeinput/MicroblogEditAudioPlayProgressView.h"

#include <numbers>

#include "platform/ui/GraphicsContext.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

void MicroblogEditAudioPlayProgressView::updatePlayerPercent(double fraction) {
  percent_ = fraction * 100;
  setNeedsDisplay();
}

void MicroblogEditAudioPlayProgressView::drawRect(const plat::Rect&) {
  if (percent_ >= 100) return;
  auto& context = plat::GraphicsContext::current();
  const plat::Rect area = bounds();
  const double start = -std::numbers::pi / 2;
  context.setStrokeColor(
      MicroBlogComponentHelper::colorWithKey("color_14").value_or(plat::Color::blackColor()));
  context.setLineWidth(kLineWidth);
  context.beginPath();
  // The radius is cut by 2, half of kLineWidth, so the stroke stays within the view's width. At
  // percent 25 the end angle is 0, which is 3 o'clock.
  context.arc({area.width() / 2, area.height() / 2}, area.width() / 2 - 2, start,
              percent_ * 2 * std::numbers::pi / 100 + start, true);
  context.strokePath();
}
