/*
 * Turns a server time into words by the seconds between it and the device's clock. tell makes the
 * choice, from the shortest span to the longest, and intervalSinceNow passes on its text alone.
 */
#include "elearning/qa/views/QARelativeTime.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/TextFormat.h"

std::string QARelativeTime::intervalSinceNow(const std::string& time, const std::string& pattern) {
  return tell(time, pattern).text;
}

QARelativeTime::Told QARelativeTime::tell(const std::string& time, const std::string& pattern) {
  const auto then = RZPubFunction::getDateFromString(time, pattern);
  if (!then) return {};
  const plat::Date now = plat::Date::now();
  const double d = now.secondsSince1970 - then->secondsSince1970;
  const std::string dayText = RZPubFunction::DateGetstrFromNSDate(then, "yyyy-MM-dd");
  if (d < 3600) {
    // The cast drops the fraction, so 150 seconds tell 2 minutes; the floor of "1" avoids a "0
    // minutes".
    const std::string minutes = d < 60 ? "1" : std::to_string(static_cast<long long>(d / 60));
    return {plat::formatText(localStringByKey("ls_question_a_min_ago"), {minutes}), true};
  }
  // 7199 seconds still tell 1 hour, and exactly 43200 tell 12.
  if (d <= 43200)
    return {plat::formatText(localStringByKey("ls_question_a_hours_ago"),
                             {std::to_string(static_cast<long long>(d / 3600))}),
            true};
  // Both days are compared as text in one pattern. At 14:00, a time of 01:00 the same day is
  // "today", while 23:00 of the evening before, 15 hours back, gives its date. ago stays false
  // from here on.
  if (d <= 86400)
    return {dayText == RZPubFunction::DateGetstrFromNSDate(now, "yyyy-MM-dd")
                ? localStringByKey("ls_question_today")
                : dayText};
  return {dayText};
}
