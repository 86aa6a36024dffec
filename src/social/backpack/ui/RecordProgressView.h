#pragma once
// The ring laid over the record button: a green arc from 12 o'clock, clockwise, over `percent`
// of the circle, and a small light travelling on the ellipse inscribed in the bounds.

#include <memory>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

class RecordProgressView : public plat::View {
 public:
  static constexpr double kLineWidth = 2;

  explicit RecordProgressView(plat::Rect frame = {});
  std::string className() const override { return "RecordProgressView"; }

  double percent() const { return percent_; }
  const std::shared_ptr<plat::Layer>& lighterLayer() const { return lighterLayer_; }

  // `fraction` from 0 to 1: percent becomes fraction × 100 and the light moves to fraction × 2π.
  void updatePlayerPercent(double fraction);
  // `angle` in radians, 0 at the top, growing clockwise on screen.
  void moveLightToPosition(double angle);

  void drawRect(const plat::Rect& rect) override;
  void layoutSubviews() override;

 private:
  double percent_ = 0;
  std::shared_ptr<plat::Layer> lighterLayer_;
};
