#pragma once
// A progress ring: a full back ring and a progress arc that grows clockwise from 12 o'clock
// (its stroke end is the progress). Progress 0 hides the arc at once and puts its stroke end
// back to 0 a tenth of a second later (main queue, on the clock), so the reset is not seen.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"

class CircularProgressView : public plat::View {
 public:
  static constexpr double kResetDelaySeconds = 0.1;

  static std::shared_ptr<CircularProgressView> initWithFrame(const plat::Rect& frame, plat::Color backColor,
                                                             plat::Color progressColor, double lineWidth);
  explicit CircularProgressView(const plat::Rect& frame);
  std::string className() const override { return "CircularProgressView"; }

  // Adds the back ring and the progress ring (stroke end 0); called once, by the initialiser.
  void setLineWidth(double lineWidth);
  void setProgress(float progress);
  std::shared_ptr<plat::ShapeLayer> createRingLayerWithCenter(plat::Point center, double radius,
                                                              double lineWidth, plat::Color color) const;

  const plat::Color& backColor() const { return backColor_; }
  const plat::Color& progressColor() const { return progressColor_; }
  double lineWidth() const { return lineWidth_; }
  const std::shared_ptr<plat::ShapeLayer>& backLayer() const { return backLayer_; }
  const std::shared_ptr<plat::ShapeLayer>& progressLayer() const { return progressLayer_; }

 private:
  plat::Color backColor_;
  plat::Color progressColor_;
  double lineWidth_ = 0;
  std::shared_ptr<plat::ShapeLayer> backLayer_;
  std::shared_ptr<plat::ShapeLayer> progressLayer_;
};
