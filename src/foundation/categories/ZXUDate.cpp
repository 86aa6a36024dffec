#include <cmath>

#include "foundation/categories/ZXUCalendar.h"
#include "foundation/categories/ZXUDateCompare.h"
#include "foundation/categories/ZXUDateCreated.h"

namespace {

constexpr double kWeek = 604800;

plat::Date plus(plat::Date date, double seconds) {
  return plat::Date{date.secondsSince1970 + seconds};
}

}  // namespace

plat::Date zxu_dateByAddingDays(plat::Date date, std::int64_t days) {
  return zxu_currentCalendar().dateByAdding(ZXUCalendar::Unit::Day, days, date);
}

plat::Date zxu_dateBySubtractingDays(plat::Date date, std::int64_t days) {
  return zxu_dateByAddingDays(date, -days);
}

plat::Date zxu_dateWithDaysFromNow(std::int64_t days) {
  return zxu_dateByAddingDays(plat::Date::now(), days);
}

plat::Date zxu_dateWithDaysBeforeNow(std::int64_t days) {
  return zxu_dateBySubtractingDays(plat::Date::now(), days);
}

plat::Date zxu_dateTomorrow() {
  return zxu_dateWithDaysFromNow(1);
}

plat::Date zxu_dateYesterday() {
  return zxu_dateWithDaysBeforeNow(1);
}

plat::Date zxu_dateWithHoursFromNow(std::int64_t hours) {
  return plus(plat::Date::now(), static_cast<double>(hours) * 3600);
}

plat::Date zxu_dateWithHoursBeforeNow(std::int64_t hours) {
  return plus(plat::Date::now(), -static_cast<double>(hours) * 3600);
}

plat::Date zxu_dateWithMinutesFromNow(std::int64_t minutes) {
  return plus(plat::Date::now(), static_cast<double>(minutes) * 60);
}

plat::Date zxu_dateWithMinutesBeforeNow(std::int64_t minutes) {
  return plus(plat::Date::now(), -static_cast<double>(minutes) * 60);
}

plat::DateFormatter zxu_ISO8601DateFormatter() {
  plat::DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ");
  formatter.setLocaleIdentifier("en_US_POSIX");
  return formatter;
}

bool zxu_isEqualToDateIgnoringTime(plat::Date date, plat::Date other) {
  const auto a = zxu_currentCalendar().components(date);
  const auto b = zxu_currentCalendar().components(other);
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool zxu_isToday(plat::Date date) {
  return zxu_isEqualToDateIgnoringTime(date, plat::Date::now());
}

bool zxu_isTomorrow(plat::Date date) {
  return zxu_isEqualToDateIgnoringTime(date, zxu_dateTomorrow());
}

bool zxu_isYesterday(plat::Date date) {
  return zxu_isEqualToDateIgnoringTime(date, zxu_dateYesterday());
}

bool zxu_isSameWeekAsDate(plat::Date date, plat::Date other) {
  if (zxu_currentCalendar().components(date).weekOfYear != zxu_currentCalendar().components(other).weekOfYear)
    return false;
  return std::fabs(date.secondsSince1970 - other.secondsSince1970) < kWeek;
}

bool zxu_isThisWeek(plat::Date date) {
  return zxu_isSameWeekAsDate(date, plat::Date::now());
}

bool zxu_isNextWeek(plat::Date date) {
  return zxu_isSameWeekAsDate(date, plus(plat::Date::now(), kWeek));
}

bool zxu_isLastWeek(plat::Date date) {
  return zxu_isSameWeekAsDate(date, plus(plat::Date::now(), -kWeek));
}

bool zxu_isSameMonthAsDate(plat::Date date, plat::Date other) {
  const auto a = zxu_currentCalendar().components(date);
  const auto b = zxu_currentCalendar().components(other);
  return a.year == b.year && a.month == b.month;
}

bool zxu_isThisMonth(plat::Date date) {
  return zxu_isSameMonthAsDate(date, plat::Date::now());
}

bool zxu_isNextMonth(plat::Date date) {
  return zxu_isSameMonthAsDate(date, zxu_dateByAddingMonths(plat::Date::now(), 1));
}

bool zxu_isLastMonth(plat::Date date) {
  return zxu_isSameMonthAsDate(date, zxu_dateBySubtractingMonths(plat::Date::now(), 1));
}

bool zxu_isSameYearAsDate(plat::Date date, plat::Date other) {
  return zxu_currentCalendar().components(date).year == zxu_currentCalendar().components(other).year;
}

bool zxu_isThisYear(plat::Date date) {
  return zxu_isSameYearAsDate(date, plat::Date::now());
}

bool zxu_isNextYear(plat::Date date) {
  return zxu_currentCalendar().components(date).year ==
         zxu_currentCalendar().components(plat::Date::now()).year + 1;
}

bool zxu_isLastYear(plat::Date date) {
  return zxu_currentCalendar().components(plat::Date::now()).year ==
         zxu_currentCalendar().components(date).year + 1;
}

bool zxu_isEarlierThanDate(plat::Date date, plat::Date other) {
  return date < other;
}

bool zxu_isLaterThanDate(plat::Date date, plat::Date other) {
  return date > other;
}

plat::Date zxu_dateByAddingMonths(plat::Date date, std::int64_t months) {
  return zxu_currentCalendar().dateByAdding(ZXUCalendar::Unit::Month, months, date);
}

plat::Date zxu_dateBySubtractingMonths(plat::Date date, std::int64_t months) {
  return zxu_dateByAddingMonths(date, -months);
}
