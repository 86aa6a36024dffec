/*
 * Formats and parses dates through ICU, building a new SimpleDateFormat from the stored pattern,
 * locale and zone for each call. An empty locale or zone is filled from the device's facts at that
 * moment, so a changed setting counts from the next call. If ICU rejects the format, writing gives
 * an empty string and reading gives nothing.
 */
#include "platform/base/DateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

#include "platform/app/Device.h"

namespace plat {

namespace {

std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern, const std::string& locale,
                                                  const std::string& timeZone) {
  const auto facts = Device::current();
  const std::string& localeId = locale.empty() ? facts.localeIdentifier : locale;
  const std::string& zoneId = timeZone.empty() ? facts.timeZone : timeZone;
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(
      icu::UnicodeString::fromUTF8(pattern), icu::Locale::createCanonical(localeId.c_str()), status);
  if (U_FAILURE(status)) return nullptr;
  // The format takes ownership of the zone. ICU answers an unknown zone name with one that behaves
  // as GMT, not with a failure.
  format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
  // Strict reading refuses a date such as 30 February instead of rolling it over into March.
  format->setLenient(false);
  return format;
}

}  // namespace

std::string DateFormatter::hostTimeZone() {
  const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  if (zone) zone->getID(id);
  std::string out;
  id.toUTF8String(out);
  // "Etc/Unknown" is ICU's id for a zone it could not determine.
  return out.empty() || out == "Etc/Unknown" ? "UTC" : out;
}

std::string DateFormatter::stringFromDate(Date date) const {
  const auto format = makeFormat(format_, locale_, timeZone_);
  if (!format) return {};
  // Whole milliseconds, so 5.006 s is written as 006 and not as 005.999...
  const UDate millis = std::round(date.secondsSince1970 * 1000.0);
  icu::UnicodeString out;
  format->format(millis, out);
  std::string text;
  out.toUTF8String(text);
  return text;
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
  const auto format = makeFormat(format_, locale_, timeZone_);
  if (!format) return std::nullopt;
  const auto input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition position(0);
  const UDate millis = format->parse(input, position);
  // Parsing can stop early without an error: under "yyyy-MM-dd", "2020-01-02x" ends at index 10 of
  // 11 and is refused.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  return Date{millis / 1000.0};
}

}  // namespace plat
