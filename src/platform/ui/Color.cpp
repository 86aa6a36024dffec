/*
 * Builds colours whose components are held within 0..1 and prints them as hex text. The
 * with-methods change a copy, so the original stays as it was.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace plat {

namespace {
double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
int byte(double v) {
  // Rounds to nearest rather than truncating: 0.5 gives 127.5, hence 128, printed as 80.
  return static_cast<int>(std::lround(clamp01(v) * 255));
}
}  // namespace

Color::Color(double red, double green, double blue, double alpha)
    : r_(clamp01(red)), g_(clamp01(green)), b_(clamp01(blue)), a_(clamp01(alpha)) {}

Color Color::rgb255(int red, int green, int blue, double alpha) {
  return Color(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

Color Color::withAlpha(double alpha) const {
  Color c = *this;
  c.a_ = clamp01(alpha);
  return c;
}

Color Color::withKey(std::string key) const {
  Color c = *this;
  c.key_ = std::move(key);
  return c;
}

std::string Color::hexString() const {
  char buf[16];
  // Tests the stored alpha, not its rounded byte: 0.999 still takes the long form, ending in FF.
  if (a_ >= 1) {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r_), byte(g_), byte(b_));
  } else {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r_), byte(g_), byte(b_), byte(a_));
  }
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
  os << c.hexString();
  if (!c.key().empty()) os << " (" << c.key() << ")";
  return os;
}

}  // namespace plat
