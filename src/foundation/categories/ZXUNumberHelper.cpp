#include "foundation/categories/ZXUNumberHelper.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// trunc(v * 10 + 0.5) / 10 through a signed 32-bit integer, saturated at its limits.
double roundedTenths(double v) {
  const double tenths = std::trunc(v * 10 + 0.5);
  const double limit = std::numeric_limits<std::int32_t>::max();
  return (tenths > limit ? limit : tenths) / 10;
}

}  // namespace

std::string zxu_fileSizeString(double bytes) {
  if (!(bytes > 0)) return "0B";
  if (bytes < 1024) return format("%.1fB", bytes);
  const double k = roundedTenths(bytes / 1024);
  if (k < 1024) return format("%.1fKB", k);
  return format("%.1fMB", roundedTenths(bytes / 1048576));
}
