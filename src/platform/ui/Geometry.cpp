/*
 * Does the arithmetic of rectangles and affine transforms, and converts the geometry types to
 * dictionary values and printed text. Rectangles may have negative sizes, so most operations go
 * through the min and max edges instead of the origin. Transforms treat a point as a row vector,
 * which fixes the order in which combined steps apply.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace plat {

// Takes the smaller end, so an origin at 10 with width -4 has its minimum at 6 and its maximum at
// 10.
double Rect::minX() const {
  return std::min(origin.x, origin.x + size.width);
}
double Rect::minY() const {
  return std::min(origin.y, origin.y + size.height);
}
double Rect::maxX() const {
  return std::max(origin.x, origin.x + size.width);
}
double Rect::maxY() const {
  return std::max(origin.y, origin.y + size.height);
}
double Rect::midX() const {
  return origin.x + size.width / 2;
}
double Rect::midY() const {
  return origin.y + size.height / 2;
}

Rect Rect::standardized() const {
  return {{minX(), minY()}, {maxX() - minX(), maxY() - minY()}};
}

// Standardizes first so that a positive inset shrinks a rectangle of negative size too. Too large
// an inset leaves a negative size: width 10 inset by 6 gives -2.
Rect Rect::insetBy(double dx, double dy) const {
  const Rect s = standardized();
  return {{s.origin.x + dx, s.origin.y + dy}, {s.size.width - 2 * dx, s.size.height - 2 * dy}};
}

Rect Rect::offsetBy(double dx, double dy) const {
  return {{origin.x + dx, origin.y + dy}, size};
}

bool Rect::contains(Point p) const {
  // The right and bottom edges are outside, so two rectangles side by side never both claim a
  // point, and an empty one holds none.
  return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::contains(const Rect& r) const {
  // Edges count as inside here, so a rectangle contains itself.
  return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

bool Rect::intersects(const Rect& r) const {
  return !intersection(r).isNull();
}

Rect Rect::intersection(const Rect& r) const {
  const double x0 = std::max(minX(), r.minX());
  const double y0 = std::max(minY(), r.minY());
  const double x1 = std::min(maxX(), r.maxX());
  const double y1 = std::min(maxY(), r.maxY());
  // Touching edges are no overlap: spans 0 to 10 and 10 to 20 give the null rectangle, which
  // intersects() relies on.
  if (x1 <= x0 || y1 <= y0) return null();
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

Rect Rect::unionWith(const Rect& r) const {
  // Null is sorted out first because its infinite origin would spoil the maximum below. An empty
  // rectangle that isn't null still stretches the union.
  if (isNull()) return r;
  if (r.isNull()) return *this;
  const double x0 = std::min(minX(), r.minX());
  const double y0 = std::min(minY(), r.minY());
  return {{x0, y0}, {std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0}};
}

// Rounds outwards so that nothing is cut off: a span from 0.4 to 10.2 becomes 0 to 11.
Rect Rect::integral() const {
  const double x0 = std::floor(minX());
  const double y0 = std::floor(minY());
  return {{x0, y0}, {std::ceil(maxX()) - x0, std::ceil(maxY()) - y0}};
}

Rect Rect::null() {
  const double inf = std::numeric_limits<double>::infinity();
  // The infinite origin sets null apart from an empty rectangle at a real place.
  return {{inf, inf}, {0, 0}};
}

// Uses the origin and size as given, without standardizing; a negative inset enlarges the
// rectangle.
Rect insetRect(const Rect& rect, const EdgeInsets& in) {
  return {{rect.origin.x + in.left, rect.origin.y + in.top},
          {rect.size.width - in.left - in.right, rect.size.height - in.top - in.bottom}};
}

AffineTransform AffineTransform::translation(double tx, double ty) {
  return {1, 0, 0, 1, tx, ty};
}
AffineTransform AffineTransform::scale(double sx, double sy) {
  return {sx, 0, 0, sy, 0, 0};
}
AffineTransform AffineTransform::rotation(double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  // A quarter turn takes the point (1, 0) to about (0, 1).
  return {c, s, -s, c, 0, 0};
}

// Applies this transform first, then t: scaling by 2 and then moving by 10 takes x 1 to 12.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
          c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

// The new step goes before the existing transform, the reverse of concat(): scaling by 2,
// translated by 10, takes x 1 to 22. The next two methods work the same way.
AffineTransform AffineTransform::translatedBy(double x, double y) const {
  return translation(x, y).concat(*this);
}
AffineTransform AffineTransform::scaledBy(double sx, double sy) const {
  return scale(sx, sy).concat(*this);
}
AffineTransform AffineTransform::rotatedBy(double r) const {
  return rotation(r).concat(*this);
}

AffineTransform AffineTransform::inverted() const {
  const double det = a * d - b * c;
  // A transform that flattens an axis, such as a scale by 0, has no inverse and comes back
  // unchanged.
  if (det == 0) return *this;
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Point AffineTransform::apply(Point p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}
Size AffineTransform::apply(Size s) const {
  // A size has no position, so the translation is left out. The result can be negative: a quarter
  // turn makes 10 by 20 about -20 by 10.
  return {a * s.width + c * s.height, b * s.width + d * s.height};
}

// Gives the upright box around the four moved corners, so a 10 by 10 square turned by 45 degrees
// comes out about 14.1 wide.
Rect AffineTransform::apply(const Rect& r) const {
  const Rect s = r.standardized();
  const Point corners[] = {apply(Point{s.minX(), s.minY()}), apply(Point{s.maxX(), s.minY()}),
                           apply(Point{s.minX(), s.maxY()}), apply(Point{s.maxX(), s.maxY()})};
  double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Point& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {{x0, y0}, {x1 - x0, y1 - y0}};
}

Value toValue(Point p) {
  return Value::dictionary({{"x", p.x}, {"y", p.y}});
}
Value toValue(Size s) {
  return Value::dictionary({{"width", s.width}, {"height", s.height}});
}
Value toValue(const Rect& r) {
  return Value::dictionary(
      {{"x", r.origin.x}, {"y", r.origin.y}, {"width", r.size.width}, {"height", r.size.height}});
}
Value toValue(const EdgeInsets& e) {
  return Value::dictionary({{"top", e.top}, {"left", e.left}, {"bottom", e.bottom}, {"right", e.right}});
}
Point pointValue(const Value& v) {
  return {v["x"].doubleValue(), v["y"].doubleValue()};
}
Size sizeValue(const Value& v) {
  return {v["width"].doubleValue(), v["height"].doubleValue()};
}
Rect rectValue(const Value& v) {
  // Both readers take the same dictionary, as a rectangle is stored flat with its four keys side
  // by side.
  return {pointValue(v), sizeValue(v)};
}
EdgeInsets edgeInsetsValue(const Value& v) {
  return {v["top"].doubleValue(), v["left"].doubleValue(), v["bottom"].doubleValue(),
          v["right"].doubleValue()};
}

std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "{" << p.x << ", " << p.y << "}";
}
std::ostream& operator<<(std::ostream& os, const Size& s) {
  return os << "{" << s.width << ", " << s.height << "}";
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  // Prints nested braces, such as {{0, 0}, {10, 20}}.
  return os << "{" << r.origin << ", " << r.size << "}";
}
std::ostream& operator<<(std::ostream& os, const EdgeInsets& e) {
  return os << "{" << e.top << ", " << e.left << ", " << e.bottom << ", " << e.right << "}";
}
std::ostream& operator<<(std::ostream& os, const Range& r) {
  return os << "{" << r.location << ", " << r.length << "}";
}
std::ostream& operator<<(std::ostream& os, const AffineTransform& t) {
  return os << "[" << t.a << ", " << t.b << ", " << t.c << ", " << t.d << ", " << t.tx << ", " << t.ty << "]";
}

}  // namespace plat
