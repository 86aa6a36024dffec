#include "elearning/catalogue/model/CatalogueValues.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "elearning/shell/core/ZUQFigures.h"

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
  return ZUQFigures::hours(static_cast<double>(f));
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
