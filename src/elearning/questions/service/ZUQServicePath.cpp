/*
 * Turns values into text first and percent-encodes that text for its place in the address.
 */
#include "elearning/questions/service/ZUQServicePath.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/net/URLEncoding.h"

std::string ZUQServicePath::text(const plat::Value& value) {
  if (value.isNull()) return "";
  if (value.type() == plat::Value::Type::Double) {
    const double d = value.doubleValue();
    // Whole doubles print as integers, 42.0 as "42", while 42.5 falls through to stringValue. The
    // bound lies just under the largest 64-bit integer, so the cast cannot overflow.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
      return std::to_string(static_cast<long long>(d));
  }
  return value.stringValue();
}

std::string ZUQServicePath::segment(const plat::Value& value) {
  return plat::percentEscapePathSegment(text(value));
}

std::string ZUQServicePath::queryValue(const plat::Value& value) {
  return plat::percentEscapeQueryValue(text(value));
}

std::string ZUQServicePath::lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
