/*
 * Strokes one dashed line across the full width of the view, saving and restoring the context so
 * that its colour, width and dash don't leak into later drawing.
 */
#include "social/lottery/ui/LTSeparateLineView.h"

#include "platform/ui/GraphicsContext.h"
#include "social/lottery/ui/LTUtil.h"

void LTSeparateLineView::drawRect(const plat::Rect& rect) {
  plat::View::drawRect(rect);
  auto& context = plat::GraphicsContext::current();
  context.save();
  if (const auto color = LTUtil::colorWithKey(kColorKey)) context.setStrokeColor(*color);
  context.setLineWidth(kLineWidth);
  context.setLineDash({2, 2}, 0);
  // A height of 50 gives y 49, so the stroke of width 2 covers 48 to 50 and none of it is cut off.
  const double y = rect.size.height - 1;
  context.beginPath();
  context.moveTo({0, y});
  context.lineTo({rect.size.width, y});
  context.strokePath();
  context.restore();
}
