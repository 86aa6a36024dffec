/*
 * Maps the server's error body between JSON and a record, and reads its time text as an instant.
 * One field table drives both reading and writing, so a field added there takes part in both
 * directions. The two time parsers are strict: each must consume the whole text or it answers
 * nothing, and errorTime tries them in turn.
 */
#include "rest/VXRExtraErrorInfo.h"

#include <cctype>
#include <charconv>
#include <chrono>

#include "foundation/ZXULog.h"
#include "foundation/fields/ZXUFieldTable.h"

namespace {

// Servers send server_time as text or as a JSON number of milliseconds.
const ZXUFieldTable<VXRExtraErrorInfo>& infoFields() {
  using I = VXRExtraErrorInfo;
  // Built once on the first call and shared by every later read and write.
  static const auto table = ZXUFieldTable<I>("VXRExtraErrorInfo")
                                .field("code", &I::code)
                                .field("message", &I::message)
                                .field("request_id", &I::request_id)
                                .field("host_id", &I::host_id)
                                .field("server_time", &I::server_time, zxu_field::AnyText{});
  return table;
}

// Reads exactly `count` digits at `at`.
bool digits(std::string_view text, std::size_t& at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = out * 10 + (c - '0');
  }
  at += count;
  return true;
}

// Moves `at` only on a match, which lets a caller treat a character as optional by ignoring the
// result.
bool literal(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// "yyyy-MM-dd'T'HH:mm:ss[.SSS…](Z|±HH:mm|±HHmm)"
std::optional<plat::Date> parseISO8601(std::string_view text) {
  std::size_t at = 0;
  int year, month, day, hour, minute, second;
  if (!digits(text, at, 4, year) || !literal(text, at, '-') || !digits(text, at, 2, month) ||
      !literal(text, at, '-') || !digits(text, at, 2, day) || !literal(text, at, 'T') ||
      !digits(text, at, 2, hour) || !literal(text, at, ':') || !digits(text, at, 2, minute) ||
      !literal(text, at, ':') || !digits(text, at, 2, second)) {
    return std::nullopt;
  }
  double fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    double scale = 0.1;
    const std::size_t first = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      // Each digit weighs a tenth of the one before: ".123" adds 0.1, 0.02 and 0.003.
      fraction += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    // A dot must be followed by at least one digit.
    if (at == first) return std::nullopt;
  }
  int offsetMinutes = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int hours, minutes;
    if (!digits(text, at, 2, hours)) return std::nullopt;
    // The result is ignored on purpose: the colon is optional, so "+08:00" and "+0800" read the
    // same.
    literal(text, at, ':');
    if (!digits(text, at, 2, minutes) || hours > 23 || minutes > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" gives -210, not -150.
    offsetMinutes = sign * (hours * 60 + minutes);
  } else {
    // A time without a zone is refused, since it names no definite instant.
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // ok() refuses days the month lacks, such as 30 February. Second 60 is let through for leap
  // seconds and lands on the first second of the next minute.
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  // Local time minus its offset is UTC: 08:30 at +08:00 subtracts 480 minutes and gives 00:30.
  const auto seconds = sys_days(date).time_since_epoch() + hours(hour) + minutes(minute) +
                       std::chrono::seconds(second) - minutes(offsetMinutes);
  return plat::Date{static_cast<double>(duration_cast<std::chrono::seconds>(seconds).count()) + fraction};
}

// A whole number of milliseconds, optionally with a fraction, and nothing else.
std::optional<plat::Date> parseMilliseconds(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  const std::size_t firstDigit = end;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
    ++end;
  if (end == firstDigit) return std::nullopt;
  if (end < text.size() && text[end] == '.') {
    std::size_t fraction = end + 1;
    while (fraction < text.size() && std::isdigit(static_cast<unsigned char>(text[fraction])))
      ++fraction;
    if (fraction != text.size()) return std::nullopt;
  } else if (end != text.size()) {
    return std::nullopt;
  }
  std::string_view number = text.substr(0, end);
  // from_chars accepts a leading minus but not a plus, so the plus has to go first.
  if (number.front() == '+') number.remove_prefix(1);
  long long milliseconds = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), milliseconds);
  // A number too large for long long fails here instead of wrapping.
  if (ec != std::errc() || ptr != number.data() + number.size()) return std::nullopt;
  // Integer division drops the milliseconds: 1999 gives 1 and -1999 gives -1.
  return plat::Date{static_cast<double>(milliseconds / 1000)};
}

}  // namespace

std::shared_ptr<VXRExtraErrorInfo> VXRExtraErrorInfo::fromJSONValue(const plat::Value& json) {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  // A failed read drops the fresh record, so no caller sees a half-filled one.
  if (!infoFields().read(json, *info)) return nullptr;
  return info;
}

std::shared_ptr<VXRExtraErrorInfo> VXRExtraErrorInfo::fromJSONDictionary(const plat::Value& json,
                                                                         plat::Error* error) {
  auto info = fromJSONValue(json);
  if (!info) {
    plat::setError(error, plat::Error::withDescription("ModelJSONAdapterErrorDomain", 3,
                                                       "the server's error body does not map"));
  }
  return info;
}

plat::Value VXRExtraErrorInfo::toJSONValue() const {
  return infoFields().write(*this);
}

std::shared_ptr<VXRExtraErrorInfo> VXRExtraErrorInfo::fromError(const plat::Error& error) {
  return error.userInfo[kVXRErrorResponseKey].as<VXRExtraErrorInfo>();
}

std::string VXRExtraErrorInfo::description() const {
  return toJSONValue().toJSON();
}

std::optional<plat::Date> VXRExtraErrorInfo::errorTime() const {
  if (server_time.empty()) {
    ZXU_LOG_ERROR("发现错误信息不符合Restful规范：server_time类型不为String");
    return std::nullopt;
  }
  // ISO text needs a 'T', which no plain number has, so trying it first cannot claim a
  // milliseconds text.
  if (auto date = parseISO8601(server_time)) return date;
  return parseMilliseconds(server_time);
}
