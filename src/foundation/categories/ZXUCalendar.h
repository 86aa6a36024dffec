#pragma once
// A Gregorian calendar in a time zone and locale (the locale sets the first day of the week and
// how week-of-year numbers are counted). The shared current calendar follows the device's
// settings: it reads the device's time zone and locale at every use.

#include <cstdint>
#include <string>

#include "platform/base/Value.h"

class ZXUCalendar {
 public:
  enum class Unit { Year, Month, WeekOfYear, Day, Hour, Minute, Second };

  struct Components {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // of the month
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekOfYear = 0;
    int weekday = 0;  // 1 Sunday to 7 Saturday
  };

  // Follows the device (empty time zone and locale).
  ZXUCalendar() = default;
  ZXUCalendar(std::string timeZone, std::string localeIdentifier)
      : timeZone_(std::move(timeZone)), locale_(std::move(localeIdentifier)) {}

  // The calendar difference from one date to a later one, largest unit first, each unit what is
  // left after the larger ones (a date before `from` gives negative parts).
  struct Difference {
    std::int64_t years = 0;
    std::int64_t months = 0;
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
  };

  std::string timeZone() const;  // the one in use
  Components components(plat::Date date) const;
  Difference difference(plat::Date from, plat::Date to) const;
  // `n` units later (earlier for negative n), by the calendar's rules: days keep the clock time
  // across daylight-saving changes, months clip the day to the end of a shorter month.
  plat::Date dateByAdding(Unit unit, std::int64_t n, plat::Date date) const;
  // The date at year-month-day hour:minute:second in this calendar's zone (tests, screens).
  plat::Date dateFromComponents(int year, int month, int day, int hour = 0, int minute = 0,
                                int second = 0) const;

 private:
  std::string timeZone_;
  std::string locale_;
};

// The shared calendar that follows the device's settings.
const ZXUCalendar& zxu_currentCalendar();
