/*
 * Turns colours into luminances, compares them as a ratio, and picks a title ink from the result.
 */
#include "platform/ui/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
double luminance(const Color& c) {
  const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}
}  // namespace

double contrastRatio(const Color& a, const Color& b) {
  const double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Yellow has luminance about 0.93, so white reaches only 1.05 / 0.98, about 1.07, and the grey is
// returned.
Color readableInkOn(const Color& ground) {
  const Color white = Color::white(1);
  return contrastRatio(white, ground) >= 3 ? white : Color::rgb255(51, 51, 51);
}

}  // namespace plat
