/*
 * Turns the gap between two moments into one localized phrase. The ranges are tested from the
 * shortest up, so each test relies on the earlier ones having failed and their order matters. Up
 * to a day the phrase counts minutes or hours; beyond that it shows the date itself.
 */
#include "social/activity/ui/NSDate+PrettyDate.h"

#include <cmath>

#include "platform/base/DateFormatter.h"
#include "platform/base/TextFormat.h"
#include "social/activity/ui/ActivityComponentHelper.h"

namespace {

std::string text(const char* key) {
  return ActivityComponentHelper::localizedString(key);
}

std::string filled(const char* key, long long number) {
  return plat::formatText(text(key), {std::to_string(number)});
}

}  // namespace

std::string prettyDateWithReference(plat::Date date, plat::Date reference) {
  const double seconds = reference.secondsSince1970 - date.secondsSince1970;
  // Whole 24-hour spans, not calendar days: 86399 seconds give 0, 90000 give 1. Floor makes a
  // future date negative, so it lands in the first branch.
  const auto days = static_cast<long long>(std::floor(seconds / 86400));
  if (days <= 0) {
    if (seconds < 60) return text("actcomment_just_now");
    if (seconds < 120) return filled("actcomment_minis_ago", 1);
    if (seconds < 3600) return filled("actcomment_minis_ago", static_cast<long long>(seconds / 60));
    if (seconds < 7200) return filled("actcomment_hour_ago", 1);
    // The cast cuts the fraction off, so 10799 seconds still read as 2 hours.
    return filled("actcomment_hour_ago", static_cast<long long>(seconds / 3600));
  }
  if (days == 1)
    return plat::formatText(text("actcomment_yesterday"),
                            {plat::DateFormatter("HH:mm").stringFromDate(date)});
  const char* pattern = days < 365 ? "actcomment_current_year_date_format" : "actcomment_year_date_format";
  return plat::DateFormatter(text(pattern)).stringFromDate(date);
}

std::string prettyDate(plat::Date date) {
  return prettyDateWithReference(date, plat::Date::now());
}
