/*
 * Formats hours with two decimals and scores with one, dropping the decimals when isWhole()
 * accepts the value: 6.0004 hours reads "6", 7.5 reads "7.50".
 */
#include "elearning/shell/core/ZUQFigures.h"

#include <cmath>
#include <cstdio>

namespace {

std::string written(double value, int decimals) {
  if (ZUQFigures::isWhole(value)) {
    // -0.0004 reads 0, as any value within the bound of its whole part does.
    const double whole = std::trunc(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", whole == 0 ? 0.0 : whole);
    return text;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

bool ZUQFigures::isWhole(double value) {
  // NaN and infinities are not whole, so written() formats them in its decimals branch.
  return std::isfinite(value) && std::fabs(value - std::trunc(value)) <= 0.001;
}

std::string ZUQFigures::hours(double value) {
  return written(value, 2);
}

std::string ZUQFigures::score(double value) {
  return written(value, 1);
}
