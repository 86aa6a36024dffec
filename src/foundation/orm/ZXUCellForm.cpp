/*
 * Converts between dates and the cells they are stored in. Writing goes through plainCell, which
 * floors a date to whole seconds; dateFromCell goes the other way and tries a number, then the
 * description text, then seconds written as text.
 */
#include "foundation/orm/ZXUCellForm.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace ZXUCellForm {

std::int64_t wholeSeconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  const double whole = std::floor(seconds);
  // Casting a double outside the 64-bit range is undefined, so such values, infinities included,
  // are clamped first.
  if (whole <= -9.2e18) return INT64_MIN;
  if (whole >= 9.2e18) return INT64_MAX;
  return static_cast<std::int64_t>(whole);
}

plat::Value plainCell(const plat::Value& value) {
  if (value.isDate())
    return plat::Value(static_cast<long long>(wholeSeconds(value.dateValue().secondsSince1970)));
  return value;
}

std::optional<plat::Date> dateFromCell(const plat::Value& cell) {
  if (cell.isNumber() || cell.isDate()) return cell.dateValue();
  const std::string* text = cell.asString();
  if (!text) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char sign = '+';
  int offset = 0;
  if (std::sscanf(text->c_str(), "%4d-%2d-%2d %2d:%2d:%2d %c%4d", &year, &month, &day, &hour, &minute,
                  &second, &sign, &offset) == 8) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // The offset is read as one number: "+0130" gives 130, so 1 * 3600 + 30 * 60 = 5400 seconds,
    // subtracted from the time timegm computed.
    const long long offsetSeconds = (offset / 100) * 3600LL + (offset % 100) * 60LL;
    const long long utc =
        static_cast<long long>(timegm(&tm)) - (sign == '-' ? -offsetSeconds : offsetSeconds);
    return plat::Date{static_cast<double>(utc)};
  }
  // Seconds written as text.
  char* end = nullptr;
  const double seconds = std::strtod(text->c_str(), &end);
  if (end != text->c_str() && *end == '\0') return plat::Date{seconds};
  return std::nullopt;
}

}  // namespace ZXUCellForm
