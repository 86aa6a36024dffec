/*
 * Draws progress with two stacked ring layers of the same size: a full one behind and one in front
 * whose stroke end is moved. initWithFrame stores the colours and has setLineWidth build both
 * layers, after which setProgress touches only the front one. setProgress needs those layers, so
 * the view has to come from initWithFrame.
 */
#include "social/activity/ui/CircularProgressView.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<CircularProgressView> CircularProgressView::initWithFrame(const plat::Rect& frame,
                                                                          plat::Color backColor,
                                                                          plat::Color progressColor,
                                                                          double lineWidth) {
  auto view = std::make_shared<CircularProgressView>(frame);
  // The colours come first, because setLineWidth copies them into the layers it makes.
  view->backColor_ = backColor;
  view->progressColor_ = progressColor;
  view->setLineWidth(lineWidth);
  return view;
}

CircularProgressView::CircularProgressView(const plat::Rect& frame) : plat::View(frame) {}

std::shared_ptr<plat::ShapeLayer> CircularProgressView::createRingLayerWithCenter(plat::Point center,
                                                                                  double radius,
                                                                                  double lineWidth,
                                                                                  plat::Color color) const {
  auto ring = std::make_shared<plat::ShapeLayer>();
  ring->setFrame(plat::Rect{{center.x - radius, center.y - radius}, {2 * radius, 2 * radius}});
  ring->setContentsScale(plat::Screen::main().scale());
  plat::BezierPath path;
  // The centre is given in the layer's own square, hence radius twice. The arc runs one full turn
  // from the top, so a stroke end of 0.25 stops at 3 o'clock.
  path.addArc({radius, radius}, radius, -std::numbers::pi / 2, 3 * std::numbers::pi / 2, true);
  ring->setPath(path);
  ring->setFillColor(plat::Color::clearColor());
  ring->setStrokeColor(color);
  ring->setLineWidth(lineWidth);
  ring->setLineJoin(plat::ShapeLayer::LineJoin::Bevel);
  return ring;
}

void CircularProgressView::setLineWidth(double lineWidth) {
  lineWidth_ = lineWidth;
  const plat::Rect frame = this->frame();
  const plat::Point center{frame.width() / 2, frame.height() / 2};
  const double radius = bounds().width() / 2 - lineWidth / 2;
  backLayer_ = createRingLayerWithCenter(center, radius, lineWidth, backColor_);
  // Added before the progress ring, so that the arc is drawn on top.
  layer().addSublayer(backLayer_);
  progressLayer_ = createRingLayerWithCenter(center, radius, lineWidth, progressColor_);
  progressLayer_->setStrokeEnd(0);
  layer().addSublayer(progressLayer_);
}

void CircularProgressView::setProgress(float progress) {
  if (progress != 0) {
    progressLayer_->setHidden(false);
    progressLayer_->setStrokeEnd(progress);
    return;
  }
  progressLayer_->setHidden(true);
  // Held weakly, so the delayed step does not keep the ring alive and does nothing once it is
  // gone.
  const std::weak_ptr<plat::ShapeLayer> ring = progressLayer_;
  plat::DispatchQueue::main()->after(std::chrono::milliseconds(100), [ring] {
    if (auto layer = ring.lock()) layer->setStrokeEnd(0);
  });
}
