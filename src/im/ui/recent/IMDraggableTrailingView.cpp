/*
 * Shapes and draws the connector between two frames. computeGeometry turns startFrame and
 * moveFrame into radii, edge points and curve controls held in public fields, and drawRect works
 * them out afresh before it fills and strokes the shape.
 */
#include "im/ui/recent/IMDraggableTrailingView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicsContext.h"

namespace {

plat::Point centerOf(const plat::Rect& r) {
  return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// The cubic curve that traces the quadratic one from `from` with control `control` to `to`.
void quadTo(plat::GraphicsContext& g, plat::Point from, plat::Point control, plat::Point to) {
  const plat::Point c1{from.x + 2.0 / 3 * (control.x - from.x), from.y + 2.0 / 3 * (control.y - from.y)};
  const plat::Point c2{to.x + 2.0 / 3 * (control.x - to.x), to.y + 2.0 / 3 * (control.y - to.y)};
  g.curveTo(c1, c2, to);
}

}  // namespace

double IMDraggableTrailingView::twoPointDistancePoint1(plat::Point p1, plat::Point p2) {
  return std::hypot(p2.x - p1.x, p2.y - p1.y);
}

void IMDraggableTrailingView::computeGeometry() {
  pointX = centerOf(startFrame);
  pointY = centerOf(moveFrame);
  const double d = twoPointDistancePoint1(pointX, pointY);
  // When the centres coincide there is no direction to divide out, so straight down is taken.
  double ux = 0, uy = 1;
  if (std::fabs(d) >= 1e-8) {
    ux = (pointY.x - pointX.x) / d;
    uy = (pointY.y - pointX.y) / d;
  }
  // The home circle shrinks with distance: for an 18 by 18 badge r1 is 6 at the start, 3 at 60
  // points and negative beyond 120, hence the clamp in drawRect.
  r1 = std::min(startFrame.size.width, startFrame.size.height) / 3 - d / 20;
  r2 = std::min(moveFrame.size.width, moveFrame.size.height) / 2;
  const double nx = -uy, ny = ux;
  pointA = {pointX.x + r1 * nx, pointX.y + r1 * ny};
  pointB = {pointX.x - r1 * nx, pointX.y - r1 * ny};
  pointD = {pointY.x + r2 * nx, pointY.y + r2 * ny};
  pointC = {pointY.x - r2 * nx, pointY.y - r2 * ny};
  // The controls lie half the distance along from A and B, parallel to the line between the
  // centres.
  pointO = {pointA.x + d / 2 * ux, pointA.y + d / 2 * uy};
  pointP = {pointB.x + d / 2 * ux, pointB.y + d / 2 * uy};
}

void IMDraggableTrailingView::drawRect(const plat::Rect& /*rect*/) {
  computeGeometry();
  auto& g = plat::GraphicsContext::current();
  const plat::Color color = drawColor.value_or(plat::Color(1, 0, 0, 1));
  g.setFillColor(color);
  g.setStrokeColor(color);
  g.setLineWidth(0.1);
  const double r = std::max(0.0, r1);
  g.fillEllipse({pointX.x - r, pointX.y - r, 2 * r, 2 * r});
  g.strokeEllipse({pointX.x - r, pointX.y - r, 2 * r, 2 * r});
  auto outline = [&] {
    g.beginPath();
    g.moveTo(pointA);
    quadTo(g, pointA, pointO, pointD);
    g.lineTo(pointC);
    quadTo(g, pointC, pointP, pointB);
  };
  outline();
  g.closePath();
  g.fillPath();
  // The second path is left open, so the side from B to A is not stroked.
  outline();
  g.strokePath();
}
