#pragma once
// Dates relative to a date or to now (the platform clock's wall time), and the ISO 8601
// formatter of server times.

#include <cstdint>

#include "platform/base/DateFormatter.h"
#include "platform/base/Value.h"

// n calendar days later (earlier for negative n) in the current calendar: the clock time is kept
// across daylight-saving changes.
plat::Date zxu_dateByAddingDays(plat::Date date, std::int64_t days);
plat::Date zxu_dateBySubtractingDays(plat::Date date, std::int64_t days);
plat::Date zxu_dateWithDaysFromNow(std::int64_t days);
plat::Date zxu_dateWithDaysBeforeNow(std::int64_t days);
plat::Date zxu_dateTomorrow();
plat::Date zxu_dateYesterday();
// Plain hours (3600 s) and minutes (60 s) from now.
plat::Date zxu_dateWithHoursFromNow(std::int64_t hours);
plat::Date zxu_dateWithHoursBeforeNow(std::int64_t hours);
plat::Date zxu_dateWithMinutesFromNow(std::int64_t minutes);
plat::Date zxu_dateWithMinutesBeforeNow(std::int64_t minutes);

// A new formatter: locale "en_US_POSIX", "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZZ" (milliseconds and
// an offset with a colon, "Z" for UTC), the device's current time zone.
plat::DateFormatter zxu_ISO8601DateFormatter();
