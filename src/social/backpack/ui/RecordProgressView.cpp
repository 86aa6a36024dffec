/*
 * Draws a progress arc and moves a small light around it. updatePlayerPercent feeds both from one
 * fraction: the light's layer is moved at once, while the arc waits in percent_ until the next
 * drawRect.
 */
#include "social/backpack/ui/RecordProgressView.h"

#include <cmath>
#include <numbers>

#include "platform/ui/GraphicsContext.h"
#include "social/backpack/ui/BackpackUtil.h"

// Starts the light centred on the top edge, where angle 0 also puts it: in a frame 100 wide, a 20
// × 20 light gets origin (40, -10), so its centre is (50, 0).
RecordProgressView::RecordProgressView(plat::Rect frame) : plat::View(frame) {
  lighterLayer_ = std::make_shared<plat::Layer>();
  const plat::Image light = BackpackUtil::imageNamed("sendgift_record_lighter.png");
  lighterLayer_->setContents(light);
  const plat::Size size{light.width(), light.height()};
  lighterLayer_->setFrame({(frame.size.width - size.width) / 2, -size.height / 2, size.width, size.height});
  layer().addSublayer(lighterLayer_);
}

void RecordProgressView::updatePlayerPercent(double fraction) {
  percent_ = fraction * 100;
  moveLightToPosition(fraction * 2 * std::numbers::pi);
  setNeedsDisplay();
}

void RecordProgressView::moveLightToPosition(double angle) {
  const plat::Rect box = bounds();
  // cos and sin count from 3 o'clock, so a quarter turn is taken off to start at the top. In a 100
  // × 100 box, angle π/2 gives x = 50 × (1 + 1) = 100 and y = 50 × (1 + 0) = 50, the right edge.
  const double x = box.size.width / 2 * (1 + std::cos(angle - std::numbers::pi / 2));
  const double y = box.size.height / 2 * (1 + std::sin(angle - std::numbers::pi / 2));
  plat::Rect light = lighterLayer_->frame();
  light.origin = {x - light.size.width / 2, y - light.size.height / 2};
  lighterLayer_->setFrame(light);
}

void RecordProgressView::drawRect(const plat::Rect&) {
  // From 100 up no arc is drawn; the light is a layer of its own and is not affected.
  if (percent_ >= 100) return;
  auto& context = plat::GraphicsContext::current();
  context.setStrokeColor(plat::Color::rgba(0.4, 0.7294, 0.498));
  context.setLineWidth(kLineWidth);
  const plat::Size size = frame().size;
  const double start = -std::numbers::pi / 2;
  context.beginPath();
  // Half of the 2-point line lies outside the radius, hence the 1 taken off to keep the stroke
  // within the width. At 25 percent the arc ends at -π/2 + π/2 = 0, 3 o'clock.
  context.arc({size.width / 2, size.height / 2}, size.width / 2 - 1, start,
              start + 2 * std::numbers::pi * percent_ / 100, false);
  context.strokePath();
}

void RecordProgressView::layoutSubviews() {
  plat::Rect light = lighterLayer_->frame();
  light.origin.x = (bounds().size.width - light.size.width) / 2;
  lighterLayer_->setFrame(light);
}
