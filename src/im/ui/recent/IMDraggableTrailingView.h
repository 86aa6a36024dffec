#pragma once
// The elastic connector of a badge drag: a shrinking circle at the badge's home joined by two
// curves to the moving copy. It keeps the geometry of its last drawing, in its own coordinates.

#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

class IMDraggableTrailingView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "IMDraggableTrailingView"; }

  static double twoPointDistancePoint1(plat::Point p1, plat::Point p2);

  plat::Rect startFrame, moveFrame;
  std::optional<plat::Color> drawColor;

  // Works the geometry out for the two frames (drawRect does it first).
  void computeGeometry();
  void drawRect(const plat::Rect& rect) override;

  plat::Point pointX, pointY, pointA, pointB, pointC, pointD, pointO, pointP;
  double r1 = 0, r2 = 0;
};
