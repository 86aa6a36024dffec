#pragma once
// A layer that fills a path: moves, lines, quadratic curves and closes, kept as records (what a
// screen drew is read back by tests).

#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"

namespace plat {

struct BezierPath {
  enum class Kind { Move, Line, Quad, Close };
  struct Element {
    Kind kind;
    Point to;
    Point control;  // quadratic curves only
  };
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

 private:
  BezierPath path_;
  std::optional<Color> fill_;
};

}  // namespace plat
