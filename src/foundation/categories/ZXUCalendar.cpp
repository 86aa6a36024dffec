#include "foundation/categories/ZXUCalendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/app/Device.h"

namespace {

std::unique_ptr<icu::Calendar> makeCalendar(const std::string& timeZone, const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto calendar = std::make_unique<icu::GregorianCalendar>(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)),
      icu::Locale::createCanonical(locale.c_str()), status);
  if (U_FAILURE(status)) return nullptr;
  // One calendar from the first day on, as the platform's Gregorian calendar.
  calendar->setGregorianChange(std::numeric_limits<double>::lowest(), status);
  return calendar;
}

// The calendar of a zone and locale, made once a thread: making one (its zone, its week rules) costs
// far more than the question asked of it, and a list asks once a row. Every use sets the time or
// clears the fields first, so what an earlier use left does not matter.
icu::Calendar* calendarFor(const std::string& timeZone, const std::string& locale) {
  static constexpr std::size_t kLimit = 8;
  thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<icu::Calendar>> made;
  const auto key = std::make_pair(timeZone, locale);
  if (const auto found = made.find(key); found != made.end()) return found->second.get();
  auto calendar = makeCalendar(timeZone, locale);
  if (!calendar) return nullptr;
  if (made.size() >= kLimit) made.clear();
  return made.emplace(key, std::move(calendar)).first->second.get();
}

UCalendarDateFields field(ZXUCalendar::Unit unit) {
  switch (unit) {
    case ZXUCalendar::Unit::Year:
      return UCAL_YEAR;
    case ZXUCalendar::Unit::Month:
      return UCAL_MONTH;
    case ZXUCalendar::Unit::WeekOfYear:
      return UCAL_WEEK_OF_YEAR;
    case ZXUCalendar::Unit::Day:
      return UCAL_DATE;
    case ZXUCalendar::Unit::Hour:
      return UCAL_HOUR_OF_DAY;
    case ZXUCalendar::Unit::Minute:
      return UCAL_MINUTE;
    case ZXUCalendar::Unit::Second:
      return UCAL_SECOND;
  }
  return UCAL_DATE;
}

UDate millis(plat::Date date) {
  return std::round(date.secondsSince1970 * 1000.0);
}

}  // namespace

std::string ZXUCalendar::timeZone() const {
  return timeZone_.empty() ? plat::Device::current(&plat::DeviceFacts::timeZone) : timeZone_;
}

ZXUCalendar::Components ZXUCalendar::components(plat::Date date) const {
  auto* const calendar = calendarFor(
      timeZone(), locale_.empty() ? plat::Device::current(&plat::DeviceFacts::localeIdentifier) : locale_);
  Components out;
  if (!calendar) return out;
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(millis(date), status);
  // Years before the common era count down in ICU's YEAR field; the extended year does not.
  out.year = calendar->get(UCAL_EXTENDED_YEAR, status);
  out.month = calendar->get(UCAL_MONTH, status) + 1;
  out.day = calendar->get(UCAL_DATE, status);
  out.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
  out.minute = calendar->get(UCAL_MINUTE, status);
  out.second = calendar->get(UCAL_SECOND, status);
  out.weekOfYear = calendar->get(UCAL_WEEK_OF_YEAR, status);
  out.weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
  return out;
}

ZXUCalendar::Difference ZXUCalendar::difference(plat::Date from, plat::Date to) const {
  auto* const calendar = calendarFor(
      timeZone(), locale_.empty() ? plat::Device::current(&plat::DeviceFacts::localeIdentifier) : locale_);
  Difference out;
  if (!calendar) return out;
  UErrorCode status = U_ZERO_ERROR;
  calendar->setTime(millis(from), status);
  const UDate target = millis(to);
  // Each call moves the calendar on by the whole units it counted, so the next unit counts the rest.
  out.years = calendar->fieldDifference(target, UCAL_YEAR, status);
  out.months = calendar->fieldDifference(target, UCAL_MONTH, status);
  out.days = calendar->fieldDifference(target, UCAL_DATE, status);
  out.hours = calendar->fieldDifference(target, UCAL_HOUR_OF_DAY, status);
  out.minutes = calendar->fieldDifference(target, UCAL_MINUTE, status);
  if (U_FAILURE(status)) return {};
  return out;
}

plat::Date ZXUCalendar::dateByAdding(Unit unit, std::int64_t n, plat::Date date) const {
  auto* const calendar = calendarFor(
      timeZone(), locale_.empty() ? plat::Device::current(&plat::DeviceFacts::localeIdentifier) : locale_);
  if (!calendar) return date;
  UErrorCode status = U_ZERO_ERROR;
  const double fraction = date.secondsSince1970 * 1000.0 - millis(date);
  calendar->setTime(millis(date), status);
  // ICU adds in 32-bit steps.
  constexpr std::int64_t kStep = std::numeric_limits<std::int32_t>::max();
  while (n != 0 && U_SUCCESS(status)) {
    const std::int64_t part = n > kStep ? kStep : (n < -kStep ? -kStep : n);
    calendar->add(field(unit), static_cast<int32_t>(part), status);
    n -= part;
  }
  if (U_FAILURE(status)) return date;
  return plat::Date{(calendar->getTime(status) + fraction) / 1000.0};
}

plat::Date ZXUCalendar::dateFromComponents(int year, int month, int day, int hour, int minute,
                                           int second) const {
  auto* const calendar = calendarFor(
      timeZone(), locale_.empty() ? plat::Device::current(&plat::DeviceFacts::localeIdentifier) : locale_);
  if (!calendar) return {};
  calendar->clear();
  calendar->set(UCAL_EXTENDED_YEAR, year);
  calendar->set(UCAL_MONTH, month - 1);
  calendar->set(UCAL_DATE, day);
  calendar->set(UCAL_HOUR_OF_DAY, hour);
  calendar->set(UCAL_MINUTE, minute);
  calendar->set(UCAL_SECOND, second);
  UErrorCode status = U_ZERO_ERROR;
  return plat::Date{calendar->getTime(status) / 1000.0};
}

const ZXUCalendar& zxu_currentCalendar() {
  static const ZXUCalendar calendar;
  return calendar;
}
