#pragma once
// Calendar comparisons of dates in the shared current calendar (Gregorian, the device's time
// zone). "Now" is the platform clock's wall time.

#include <cstdint>

#include "platform/base/Value.h"

// Same year, month and day.
bool zxu_isEqualToDateIgnoringTime(plat::Date date, plat::Date other);
bool zxu_isToday(plat::Date date);
bool zxu_isTomorrow(plat::Date date);
bool zxu_isYesterday(plat::Date date);

// Same week-of-year number and less than 604800 s apart, either way.
bool zxu_isSameWeekAsDate(plat::Date date, plat::Date other);
bool zxu_isThisWeek(plat::Date date);
bool zxu_isNextWeek(plat::Date date);  // the week of now + 604800 s
bool zxu_isLastWeek(plat::Date date);  // the week of now - 604800 s

// Same month of the same year.
bool zxu_isSameMonthAsDate(plat::Date date, plat::Date other);
bool zxu_isThisMonth(plat::Date date);
bool zxu_isNextMonth(plat::Date date);  // the month of now + 1 calendar month
bool zxu_isLastMonth(plat::Date date);  // the month of now - 1 calendar month

bool zxu_isSameYearAsDate(plat::Date date, plat::Date other);
bool zxu_isThisYear(plat::Date date);
bool zxu_isNextYear(plat::Date date);
bool zxu_isLastYear(plat::Date date);

// Strictly before or after: the same instant answers false to both.
bool zxu_isEarlierThanDate(plat::Date date, plat::Date other);
bool zxu_isLaterThanDate(plat::Date date, plat::Date other);

// n calendar months later or earlier; the day is clipped to the end of a shorter month.
plat::Date zxu_dateByAddingMonths(plat::Date date, std::int64_t months);
plat::Date zxu_dateBySubtractingMonths(plat::Date date, std::int64_t months);
