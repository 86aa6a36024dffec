#pragma once
// Geometry of the headless UI, in points: points, sizes, rectangles, edge insets, ranges of
// UTF-16 units and affine transforms. Plain values; rectangles may have negative sizes only as
// the caller made them (standardized() turns them around).

#include <cstddef>
#include <iosfwd>
#include <limits>

#include "platform/base/Value.h"

namespace plat {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  Point origin;
  Size size;

  // The four-number form is a constructor rather than brace elision, so {x, y, w, h} reads the
  // same to every compiler.
  constexpr Rect() = default;
  constexpr Rect(Point origin, Size size) : origin(origin), size(size) {}
  constexpr Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  double minX() const;
  double minY() const;
  double midX() const;
  double midY() const;
  double maxX() const;
  double maxY() const;
  Point center() const { return {midX(), midY()}; }

  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
  bool isNull() const { return *this == null(); }
  // The rectangle with non-negative width and height covering the same area.
  Rect standardized() const;
  // Outset by negative values, inset by positive values, on both sides.
  Rect insetBy(double dx, double dy) const;
  Rect offsetBy(double dx, double dy) const;
  bool contains(Point p) const;  // min edges inside, max edges outside
  bool contains(const Rect& r) const;
  bool intersects(const Rect& r) const;
  // The common area; null() when the two do not meet.
  Rect intersection(const Rect& r) const;
  Rect unionWith(const Rect& r) const;
  // Whole-point edges outward.
  Rect integral() const;

  // The platform's null rectangle (infinite origin), answered where nothing meets.
  static Rect null();
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// The rectangle with the insets taken off its sides.
Rect insetRect(const Rect& rect, const EdgeInsets& insets);

// A stretch of UTF-16 units of a text.
struct Range {
  std::size_t location = 0;
  std::size_t length = 0;
  std::size_t end() const { return location + length; }
  bool contains(std::size_t index) const { return index >= location && index < end(); }
  static constexpr std::size_t notFound = std::numeric_limits<std::size_t>::max();
  friend bool operator==(const Range&, const Range&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform translation(double tx, double ty);
  static AffineTransform scale(double sx, double sy);
  static AffineTransform rotation(double radians);

  bool isIdentity() const { return *this == AffineTransform{}; }
  // This transform followed by `then`.
  AffineTransform concat(const AffineTransform& then) const;
  AffineTransform translatedBy(double tx, double ty) const;
  AffineTransform scaledBy(double sx, double sy) const;
  AffineTransform rotatedBy(double radians) const;
  // The inverse; the transform itself when it cannot be inverted.
  AffineTransform inverted() const;
  Point apply(Point p) const;
  Size apply(Size s) const;  // without the translation
  // The bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const;
  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

// Geometry inside dynamic values (notification user information, key-value changes): a
// dictionary of "x", "y", "width", "height" (as many as the kind has).
Value toValue(Point p);
Value toValue(Size s);
Value toValue(const Rect& r);
Value toValue(const EdgeInsets& e);
Point pointValue(const Value& v);
Size sizeValue(const Value& v);
Rect rectValue(const Value& v);
EdgeInsets edgeInsetsValue(const Value& v);

std::ostream& operator<<(std::ostream& os, const Point& p);
std::ostream& operator<<(std::ostream& os, const Size& s);
std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const EdgeInsets& e);
std::ostream& operator<<(std::ostream& os, const Range& r);
std::ostream& operator<<(std::ostream& os, const AffineTransform& t);

}  // namespace plat
