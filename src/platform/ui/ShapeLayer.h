#pragma once
// A layer that fills and strokes a path: moves, lines, quadratic curves, circular arcs and
// closes, kept as records (what a screen drew is read back by tests). The stroke is drawn from
// strokeStart to strokeEnd, fractions of the path's length.

#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"

namespace plat {

struct BezierPath {
  enum class Kind { Move, Line, Quad, Arc, Close };
  struct Element {
    Kind kind;
    Point to;
    Point control;  // quadratic curves only
    // Arcs: the centre (in `to`), the radius and the angles in radians from the x axis.
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    bool clockwise = true;
  };
  // A circular arc around `center` from `startAngle` to `endAngle`.
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    elements.push_back({Kind::Arc, center, {}, radius, startAngle, endAngle, clockwise});
  }
  void moveTo(Point p) { elements.push_back({Kind::Move, p, {}}); }
  void lineTo(Point p) { elements.push_back({Kind::Line, p, {}}); }
  void quadCurveTo(Point p, Point control) { elements.push_back({Kind::Quad, p, control}); }
  void close() { elements.push_back({Kind::Close, {}, {}}); }
  bool empty() const { return elements.empty(); }
  std::vector<Element> elements;
};

class ShapeLayer : public Layer {
 public:
  std::string className() const override { return "ShapeLayer"; }
  const BezierPath& path() const { return path_; }
  void setPath(BezierPath path) { path_ = std::move(path); }
  const std::optional<Color>& fillColor() const { return fill_; }
  void setFillColor(std::optional<Color> color) { fill_ = std::move(color); }

  enum class LineJoin { Miter, Round, Bevel };
  const std::optional<Color>& strokeColor() const { return stroke_; }
  void setStrokeColor(std::optional<Color> color) { stroke_ = std::move(color); }
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width) { lineWidth_ = width; }
  LineJoin lineJoin() const { return lineJoin_; }
  void setLineJoin(LineJoin join) { lineJoin_ = join; }
  double strokeStart() const { return strokeStart_; }
  void setStrokeStart(double start) { strokeStart_ = start; }
  double strokeEnd() const { return strokeEnd_; }
  void setStrokeEnd(double end) { strokeEnd_ = end; }
  // Pixels per point of the layer's content.
  double contentsScale() const { return contentsScale_; }
  void setContentsScale(double scale) { contentsScale_ = scale; }

 private:
  BezierPath path_;
  std::optional<Color> fill_;
  std::optional<Color> stroke_;
  double lineWidth_ = 1;
  LineJoin lineJoin_ = LineJoin::Miter;
  double strokeStart_ = 0;
  double strokeEnd_ = 1;
  double contentsScale_ = 1;
};

}  // namespace plat
