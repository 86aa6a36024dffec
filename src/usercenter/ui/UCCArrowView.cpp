#include "usercenter/ui/UCCArrowView.h"

#include "platform/ui/GraphicsContext.h"

UCCArrowView::UCCArrowView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::whiteColor());
}

void UCCArrowView::drawRect(const plat::Rect& rect) {
  auto& context = plat::GraphicsContext::current();
  context.setStrokeColor(plat::Color::grayColor());
  context.setLineWidth(1);
  context.beginPath();
  context.moveTo({0, 0});
  context.lineTo({rect.width(), rect.midY()});
  context.lineTo({0, rect.maxY()});
  context.strokePath();
}
