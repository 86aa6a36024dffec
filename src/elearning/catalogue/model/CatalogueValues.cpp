#include "elearning/catalogue/model/CatalogueValues.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace catalogue {

namespace {

// The leading number of a text, as the platform's text-to-number reading takes it.
double leadingNumber(std::string_view text) {
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

std::string normalisedHours(std::string_view text) {
  const double read = leadingNumber(text);
  const float f = std::isfinite(read) ? static_cast<float>(read) : 0.0f;
  const double whole = std::trunc(static_cast<double>(f));
  // A whole part beyond the integer range saturates rather than wrapping.
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  const int i = whole > kMax   ? std::numeric_limits<int>::max()
                : whole < kMin ? std::numeric_limits<int>::min()
                               : static_cast<int>(whole);
  char buffer[64];
  if (std::fabs(static_cast<double>(f) - static_cast<double>(i)) <= 0.001)
    std::snprintf(buffer, sizeof buffer, "%d", i);
  else
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(f));
  return buffer;
}

bool isPathId(std::string_view text) {
  if (text.empty() || text.size() > 19) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool sameNumber(const plat::Value& a, const plat::Value& b) {
  if (!a.isNumber() || !b.isNumber()) return false;
  if (a.isInteger() && b.isInteger()) {
    if (a.type() == b.type())
      return a.type() == plat::Value::Type::Int ? a.integerValue() == b.integerValue()
                                                : a.unsignedLongLongValue() == b.unsignedLongLongValue();
    const auto& signedOne = a.type() == plat::Value::Type::Int ? a : b;
    const auto& unsignedOne = a.type() == plat::Value::Type::Int ? b : a;
    return signedOne.integerValue() >= 0 &&
           static_cast<unsigned long long>(signedOne.integerValue()) == unsignedOne.unsignedLongLongValue();
  }
  return a.doubleValue() == b.doubleValue();
}

}  // namespace catalogue
