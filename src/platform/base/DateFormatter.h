#pragma once
// The platform's date formatter: a pattern in the Unicode date-field notation ("yyyy-MM-dd
// HH:mm:ss.SSSZZZZZ"), a locale and a time zone. Without a time zone set, the device's current
// time zone is read at each use; without a locale, the device's locale.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace plat {

class DateFormatter {
 public:
  DateFormatter() = default;
  explicit DateFormatter(std::string format) : format_(std::move(format)) {}

  const std::string& dateFormat() const { return format_; }
  void setDateFormat(std::string format) { format_ = std::move(format); }
  // A locale identifier such as "en_US_POSIX"; "" follows the device.
  const std::string& localeIdentifier() const { return locale_; }
  void setLocaleIdentifier(std::string identifier) { locale_ = std::move(identifier); }
  // An Olson name ("Asia/Shanghai") or an offset form ("GMT+08:00"); "" follows the device.
  const std::string& timeZone() const { return timeZone_; }
  void setTimeZone(std::string name) { timeZone_ = std::move(name); }

  // The Olson name of the zone of the machine the process runs on ($TZ, else the system's
  // setting); "UTC" when it cannot be told.
  static std::string hostTimeZone();

  // Dates are written to the millisecond, rounded to the nearest one.
  std::string stringFromDate(Date date) const;
  // The whole text must match the pattern; anything else gives nothing.
  std::optional<Date> dateFromString(std::string_view text) const;

 private:
  std::string format_;
  std::string locale_;
  std::string timeZone_;
};

}  // namespace plat
