/*
 * Turns dates, durations, sizes, server values, file paths and pictures into the forms callers
 * need, keeping no state of its own but one date formatter. That formatter sits behind a mutex and
 * gets its format anew on each use; code that needs a particular time zone builds its own. The
 * date, fill and word-count helpers cut and count texts in UTF-16 units, not bytes. Bad input
 * mostly yields a neutral result such as 0, an empty text, an empty image or no value, so a caller
 * that must tell failure from a true zero has to check its input first.
 */
#include "elearning/shell/ui/RZPubFunction.h"

#include <sys/statvfs.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <fmt/format.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "appframework/NetworkStatus.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "foundation/categories/ZXUCalendar.h"
#include "platform/app/Device.h"
#include "platform/base/DateFormatter.h"
#include "platform/base/Text.h"
#include "platform/files/Sandbox.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/RegularExpression.h"
#include "platform/ui/Screen.h"
#include "platform/webimage/FileURL.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"

namespace fs = std::filesystem;

namespace {

// The one formatter the operations share; each use sets its format first.
struct SharedFormatter {
  std::mutex mutex;
  plat::DateFormatter formatter;
};
SharedFormatter& sharedFormatter() {
  static SharedFormatter shared;
  return shared;
}

std::string formatWithShared(plat::Date date, const std::string& format) {
  auto& shared = sharedFormatter();
  // Held from setting the format to using it, or another thread could swap the format in between.
  // The mutex is not recursive, so nothing called under it may come back here.
  std::lock_guard lock(shared.mutex);
  shared.formatter.setDateFormat(format);
  return shared.formatter.stringFromDate(date);
}

std::optional<plat::Date> parseWithShared(const std::string& text, const std::string& format) {
  auto& shared = sharedFormatter();
  std::lock_guard lock(shared.mutex);
  shared.formatter.setDateFormat(format);
  return shared.formatter.dateFromString(text);
}

// True when the pattern is found anywhere in the text, so a pattern that must cover the whole text
// has to carry its own ^ and $.
bool matches(const std::string& text, const char* pattern) {
  return !plat::RegularExpression::matchesOfPattern(text, pattern).empty();
}

// The number of a "/Date(n)/" text, as seconds since 1970.
std::int64_t wrappedSeconds(const std::string& text) {
  const std::u16string units = plat::text::toUTF16(text);
  std::size_t start = 0;
  const auto open = units.find(u'(');
  // A bracket more than 100 units in is not taken as the wrapper. Without one the text is read
  // from its start, so a bare "1400000000" works as well.
  if (open != std::u16string::npos && open <= 100) start = open + 1;
  std::u16string rest = units.substr(start);
  const auto close = rest.find(u')');
  if (close != std::u16string::npos && close >= 1 && close <= 99) rest = rest.substr(0, close);
  const std::string number = plat::text::fromUTF16(rest);
  // Leading digits (after blanks and a sign); none read as 0, too many saturate.
  std::int64_t n = 0;
  std::size_t i = 0;
  while (i < number.size() && (number[i] == ' ' || number[i] == '\t'))
    ++i;
  bool negative = false;
  if (i < number.size() && (number[i] == '-' || number[i] == '+')) negative = number[i++] == '-';
  // Stops at the first character that is not a digit, so the zone in "1400000000000+0800" is left
  // out. The test before each step keeps n * 10 + 9 within 64 bits.
  for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
    if (n > (INT64_MAX - 9) / 10) break;
    n = n * 10 + (number[i] - '0');
  }
  if (negative) n = -n;
  constexpr std::int64_t kMillisecondsFrom = 9876543211;
  // Milliseconds are told from seconds by size alone: 1400000000000 is above the limit and becomes
  // 1400000000, while 1400000000 is kept as it is.
  return n >= kMillisecondsFrom ? n / 1000 : n;
}

std::string absoluteText(std::int64_t seconds, const std::optional<std::string>& format, bool shared) {
  const plat::Date date{static_cast<double>(seconds)};
  const std::string pattern = format.value_or("yyyy-MM-dd");
  // The shared formatter is locked for the call; the other path builds a private one and waits for
  // no other thread.
  if (shared) return formatWithShared(date, pattern);
  return plat::DateFormatter(pattern).stringFromDate(date);
}

std::string twoDigits(std::int64_t n) {
  return fmt::format("{:02}", n);
}

struct Clock3 {
  std::int64_t hours, minutes, seconds, totalMinutes;
};
Clock3 splitSeconds(double value) {
  // Negative and NaN input count as 0. 3725 gives 1 hour, 2 minutes, 5 seconds and 62 total
  // minutes, the last for texts that show no hours.
  const std::int64_t s = value < 0 || std::isnan(value) ? 0 : static_cast<std::int64_t>(value);
  return {s / 3600, s / 60 - 60 * (s / 3600), s % 60, s / 60};
}

// The flag tells only whether the file could be opened. An opened file can still give no bytes, so
// the caller tests both.
std::string readFileBytes(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One empty image stands for several failures: a URL that is no file URL, a file that cannot be
// opened, or one without content.
plat::Image imageAtFileURL(const std::string& url, double scale) {
  const auto path = plat::filePathFromURL(url);
  if (!path) return {};
  bool ok = false;
  const std::string bytes = readFileBytes(*path, &ok);
  if (!ok || bytes.empty()) return {};
  return plat::Image::decodeBounded(plat::Data(bytes.begin(), bytes.end()), plat::Image::kMaxPixels, scale);
}

std::unique_ptr<icu::TimeZone> deviceTimeZone() {
  // ICU answers an unknown id with a zone that behaves as GMT rather than with null, so callers
  // use the result unchecked.
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(
      icu::UnicodeString::fromUTF8(plat::Device::current(&plat::DeviceFacts::timeZone))));
}

}  // namespace

// ---- Dates ----

std::string RZPubFunction::formatDateTime2NSString() {
  return formatWithShared(plat::Date::now(), "yyyy-MM-dd HH:mm:ss");
}

std::string RZPubFunction::formatDate2NSString() {
  return formatWithShared(plat::Date::now(), "yyyy-MM-dd");
}

std::string RZPubFunction::unixTimeToString(std::int64_t seconds) {
  return formatWithShared(plat::Date{static_cast<double>(seconds)}, "yyyy-MM-dd HH:mm");
}

// Without a date the current moment is formatted, so a caller that wants a blank for a missing
// date has to test for that first.
std::string RZPubFunction::DateGetstrFromNSDate(const std::optional<plat::Date>& date,
                                                const std::string& returnFormat) {
  return formatWithShared(date.value_or(plat::Date::now()), returnFormat);
}

std::optional<plat::Date> RZPubFunction::DateChangeFromString(const std::string& text,
                                                              const std::string& format) {
  return parseWithShared(text, format);
}

std::optional<plat::Date> RZPubFunction::getDateFromString(const std::string& text,
                                                           const std::string& dateFormat) {
  return parseWithShared(text, dateFormat);
}

plat::Date RZPubFunction::DateAddMonth(const std::optional<plat::Date>& date, std::int32_t months) {
  return ZXUCalendar().dateByAdding(ZXUCalendar::Unit::Month, months, date.value_or(plat::Date::now()));
}

plat::Date RZPubFunction::convertDateToLocalTime(plat::Date date) {
  auto zone = deviceTimeZone();
  std::int32_t raw = 0;
  std::int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  zone->getOffset(date.secondsSince1970 * 1000.0, false, raw, dst, status);
  if (U_FAILURE(status)) return date;
  // Both offsets are in milliseconds: eight hours ahead, raw is 28800000 and 28800 seconds are
  // added. The result is no longer the same instant, so formatting it in the device's zone would
  // apply the offset twice.
  return plat::Date{date.secondsSince1970 + (raw + dst) / 1000.0};
}

// For "2014-05-01T08:00:00.5+08:00" the T becomes a blank, the suffix gives the zone GMT+08:00,
// and the rest is cut to the 19 units of "2014-05-01 08:00:00", which drops the fraction. No value
// comes back when that text does not parse.
std::optional<plat::Date> RZPubFunction::getLongTimeStr(const std::string& text) {
  std::string wall = text;
  plat::text::replaceAll(wall, "T", " ");
  // The servers write their own offset after the time; read the wall time in that offset, so
  // devices in other zones see the same instant.
  std::string zone;
  const auto offsets =
      plat::RegularExpression::matchGroupsOfPattern(plat::text::toUTF16(wall), u"([+-]\\d\\d):?(\\d\\d)$|Z$");
  if (!offsets.empty()) {
    const auto& match = offsets.front();
    const std::u16string units = plat::text::toUTF16(wall);
    // The two groups take part only for a numeric offset; a match on the closing Z leaves them
    // unset and means GMT.
    if (match.groups.size() > 2 && match.groups[1].location != plat::Range::notFound) {
      zone = "GMT" + plat::text::fromUTF16(units.substr(match.groups[1].location, match.groups[1].length)) +
             ":" + plat::text::fromUTF16(units.substr(match.groups[2].location, match.groups[2].length));
    } else {
      zone = "GMT";
    }
    wall = plat::text::fromUTF16(units.substr(0, match.range.location));
  }
  if (plat::text::utf16Length(wall) > 19) wall = plat::text::substring(wall, 0, 19);
  // A formatter of its own, because a zone set on the shared one would stay there and shift the
  // texts of later callers.
  plat::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
  formatter.setTimeZone(zone);
  return formatter.dateFromString(wall);
}

// Keeps the first 10 units, the date part of "2014-05-01T08:00:00". Nothing is parsed, so a
// malformed text is cut all the same.
std::string RZPubFunction::getshortTimeStr(const std::optional<std::string>& text) {
  if (!text) return "";
  std::string value = *text;
  plat::text::replaceAll(value, "T", " ");
  plat::text::replaceAll(value, "+08:00", "");
  if (plat::text::utf16Length(value) > 10) value = plat::text::substring(value, 0, 10);
  return value;
}

// Positive when curDate is the later one, the opposite direction to getTimedisFromDate. Each text
// is read in its own offset, so 08:00:00+08:00 and 00:00:00Z on the same date differ by 0. An
// unreadable text gives 0 too.
std::int64_t RZPubFunction::getSecondFromCurDate(const std::string& curDate, const std::string& otherDate) {
  const auto a = getLongTimeStr(curDate);
  const auto b = getLongTimeStr(otherDate);
  if (!a || !b) return 0;
  return static_cast<std::int64_t>(a->secondsSince1970 - b->secondsSince1970);
}

std::int64_t RZPubFunction::getTimedisFromDate(const std::string& from, const std::string& to) {
  const auto a = parseWithShared(from, "yyyy-MM-dd HH:mm:ss");
  const auto b = parseWithShared(to, "yyyy-MM-dd HH:mm:ss");
  if (!a || !b) return 0;
  // Whole minutes, rounded towards zero: 90 seconds give 1 and -90 give -1.
  return static_cast<std::int64_t>(b->secondsSince1970 - a->secondsSince1970) / 60;
}

std::int64_t RZPubFunction::getDayFromDate(plat::Date from, plat::Date endDate) {
  UErrorCode status = U_ZERO_ERROR;
  // The calendar takes ownership of the zone, hence the release.
  icu::GregorianCalendar calendar(deviceTimeZone().release(), status);
  if (U_FAILURE(status)) return 0;
  calendar.setTime(from.secondsSince1970 * 1000.0, status);
  // Counts full days in the device's zone, not midnights passed: from 23:00 to 01:00 the next day
  // is 0.
  const std::int32_t days = calendar.fieldDifference(endDate.secondsSince1970 * 1000.0, UCAL_DATE, status);
  return U_FAILURE(status) ? 0 : days;
}

std::string RZPubFunction::getTimeStr(const std::string& text, const std::optional<std::string>& dateFormat) {
  return absoluteText(wrappedSeconds(text), dateFormat, true);
}

std::string RZPubFunction::getTimeStrAnother(const std::string& text,
                                             const std::optional<std::string>& dateFormat) {
  const std::int64_t n = wrappedSeconds(text);
  const auto now = static_cast<std::int64_t>(plat::Date::now().secondsSince1970);
  const std::int64_t d = now - n;
  // Each limit lies one second below the next unit, so 3599 seconds read as 59 minutes and 3600 as
  // 1 hour. From 864000 seconds, ten days, the date itself is shown.
  if (d <= 59) return fmt::format("{}秒前", d);
  if (d <= 3599) return fmt::format("{}分钟前", d / 60);
  if (d <= 86399) return fmt::format("{}小时前", d / 3600);
  if (d <= 863999) return fmt::format("{}天前", d / 86400);
  return absoluteText(n, dateFormat, false);
}

// ---- Durations, sizes, space ----

std::string RZPubFunction::formatTimeInterval(double seconds, bool isShowHour) {
  const Clock3 c = splitSeconds(seconds);
  if (isShowHour) return twoDigits(c.hours) + ":" + twoDigits(c.minutes) + ":" + twoDigits(c.seconds);
  return twoDigits(c.totalMinutes) + ":" + twoDigits(c.seconds);
}

std::string RZPubFunction::formatChinaTextTimeInterval(double seconds, bool isShowHour) {
  const Clock3 c = splitSeconds(seconds);
  if (isShowHour)
    return twoDigits(c.hours) + "时" + twoDigits(c.minutes) + "分" + twoDigits(c.seconds) + "秒";
  return twoDigits(c.totalMinutes) + "分" + twoDigits(c.seconds) + "秒";
}

std::string RZPubFunction::formatDataSize(std::int64_t bytes) {
  return formatDataSize(bytes, 2);
}

std::string RZPubFunction::formatDataSize(std::int64_t bytes, std::int64_t keepDotNumber) {
  if (bytes <= 0) return "0K";
  if (bytes < 1024) return fmt::format("{}B", bytes);
  const int decimals = static_cast<int>(std::clamp<std::int64_t>(keepDotNumber, 0, 20));
  constexpr float kStep = 1.0f / 1024;
  // The unit is chosen from the byte count before the number is rounded: 1536 gives "1.50K", and
  // 1048575, one byte short of the next unit, gives "1024.00K" with two decimals.
  float quotient = static_cast<float>(bytes) * kStep;
  const char* unit = "K";
  if (bytes >= 1073741824) {
    quotient = quotient * kStep * kStep;
    unit = "G";
  } else if (bytes >= 1048576) {
    quotient = quotient * kStep;
    unit = "M";
  }
  return fmt::format("{:.{}f}{}", static_cast<double>(quotient), decimals, unit);
}

// The sum is in units of 1048576 bytes. A folder that cannot be opened counts as 0, and a file
// whose size cannot be read is left out.
double RZPubFunction::fileSizeForDir(const std::string& path) {
  double total = 0;
  std::error_code error;
  fs::directory_iterator it(path, error), end;
  if (error) return 0;
  for (; it != end; it.increment(error)) {
    if (error) break;
    // Does not follow links, so a link to a folder is not entered and cannot lead the recursion in
    // a circle.
    const auto status = it->symlink_status(error);
    if (error) continue;
    if (fs::is_directory(status)) {
      total += fileSizeForDir(it->path().string());
    } else {
      const auto size = fs::file_size(it->path(), error);
      if (!error) total += static_cast<double>(size) / 1048576;
    }
  }
  return total;
}

std::int64_t RZPubFunction::freeDiskSpaceInBytes() {
  constexpr std::int64_t kReserve = 314572800;
  struct statvfs stats {};
  // With no free block at all the result would be -kReserve, so one less marks a failed query and
  // cannot be mistaken for a real answer.
  if (statvfs(plat::Sandbox::root().c_str(), &stats) != 0) return -kReserve - 1;
  // The reserve is taken off, so the result turns negative while up to 314572800 bytes are still
  // free.
  return static_cast<std::int64_t>(stats.f_frsize) * static_cast<std::int64_t>(stats.f_bfree) - kReserve;
}

double RZPubFunction::FontSizeWithPxSize(double pixels) {
  // An inch holds 96 pixels or 72 points, so 16 pixels make 12 points.
  return pixels * 72 / 96;
}

// ---- Texts and numbers ----

bool RZPubFunction::stringIsNullOrEmpty(const plat::Value& value) {
  // A value that is not text counts as empty, numbers included, which is why presentValue looks
  // for numbers first.
  const std::string* text = value.asString();
  return !text || plat::text::trimWhitespaceAndNewlines(*text).empty();
}

std::string RZPubFunction::trimNSString(const plat::Value& value) {
  const std::string* text = value.asString();
  return text ? plat::text::trimWhitespaceAndNewlines(*text) : std::string();
}

std::int64_t RZPubFunction::strCountWord(const std::string& text) {
  std::int64_t latin = 0;
  std::int64_t blanks = 0;
  std::int64_t wide = 0;
  for (const char16_t unit : plat::text::toUTF16(text)) {
    if (unit > 127) {
      ++wide;
    } else if (unit == u' ' || unit == u'\t') {
      ++blanks;
    } else {
      ++latin;
    }
  }
  if (latin + wide == 0) return 0;
  // Two narrow characters count as one word, rounded up, and each wide unit as one. "你好ab c" has 2
  // wide, 3 latin and 1 blank, so 2 + 5 / 2 gives 4. Blanks alone have already returned 0.
  return wide + (latin + blanks + 1) / 2;
}

std::optional<std::string> RZPubFunction::strFill_SourceStr(const std::optional<std::string>& source,
                                                            const std::optional<std::string>& fillStr,
                                                            std::int32_t allLength) {
  if (!source) return std::nullopt;
  const std::size_t length = allLength < 0 ? 0 : static_cast<std::size_t>(allLength);
  // Must not be empty, or the filling loop would never end.
  const std::string fill = fillStr && !fillStr->empty() ? *fillStr : " ";
  std::u16string units = plat::text::toUTF16(*source);
  const std::u16string fillUnits = plat::text::toUTF16(fill);
  while (units.size() < length)
    units += fillUnits;
  // Cuts the surplus of the last fill, and also a source longer than asked. "7" filled with "ab"
  // to 4 grows to "7abab" and ends as "7aba".
  return plat::text::fromUTF16(std::u16string_view(units).substr(0, length));
}

std::string RZPubFunction::intTOChinese(std::int64_t number) {
  const auto value = static_cast<std::int32_t>(number);
  if (value < 0 || value > 99999) return std::to_string(value);
  static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  static const char* const kUnits[] = {"", "十", "百", "千", "万"};
  const std::string digits = std::to_string(value);
  const std::size_t count = digits.size();
  std::string result;
  for (std::size_t i = 0; i < count; ++i) {
    const int digit = digits[i] - '0';
    const char* unit = kUnits[count - 1 - i];
    if (digit != 0) {
      // From 10 to 19 the leading one is dropped, so 12 gives 十二, while 110 keeps it and gives
      // 一百一十.
      if (count == 2 && i == 0 && digit == 1) {
        result += unit;
      } else {
        result += kDigits[digit];
        result += unit;
      }
      continue;
    }
    if (i == count - 1 || i == 0 || digits[i - 1] == '0') continue;
    // A run of zeros gives a single 零, and only when another digit follows: 1005 gives 一千零五, but
    // 1500 gives 一千五百.
    if (digits.find_first_not_of('0', i + 1) != std::string::npos) result += kDigits[0];
  }
  return result;
}

// Real 18-character numbers end in the check letter X, written in either case.
bool RZPubFunction::isIdCardNo(const std::string& text) {
  // All three patterns must hold. The second lays out 6 digits, an optional century, two digits
  // each for year, month and day, 3 digits and an optional last character; the first rules out the
  // lengths 16 and 17 those optional parts would allow. Only the form is tested, the check
  // character is not computed.
  return matches(text, R"(^(\d{18,18}|\d{15,15}|\d{17,17}[xX])$)") &&
         matches(text, R"(^(\d{6})(18|19|20)?(\d{2})([01]\d)([0123]\d)(\d{3})(\d|[xX])?$)") &&
         matches(text, R"((^\d{15}$)|(\d{17}(?:\d|x|X)$))");
}

bool RZPubFunction::isIdCardNoOlnyCheckLength(const std::string& text) {
  return matches(text, R"(^(\d{18,18}|\d{15,15}|\d{17,17}[xX])$)") &&
         matches(text, R"((^\d{15}$)|(\d{17}(?:\d|x|X)$))");
}

bool RZPubFunction::isGroup(const std::string& text) {
  // The two lookaheads refuse texts of digits only or letters only: "abc12" matches, "12345" and
  // "abcde" do not.
  return matches(text, "^(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{5,50}$");
}

std::string RZPubFunction::formatNSString4Sqlite(const plat::Value& value) {
  const std::string* text = value.asString();
  if (!text) return "";
  std::string result = *text;
  plat::text::replaceAll(result, "'", "''");
  return result;
}

std::string RZPubFunction::formatNSString4MySql(const std::string& text) {
  std::string result = text;
  // Backslashes go first. In the other order, the backslash just put before a quote would itself
  // be doubled and no longer belong to the quote.
  plat::text::replaceAll(result, "\\", "\\\\");
  plat::text::replaceAll(result, "'", "\\'");
  return result;
}

// ---- JSON readers ----

namespace {

// The servers send counts and ids as numbers as often as as text; both count.
const plat::Value* presentValue(const plat::Value& dictionary, const std::string& key) {
  const plat::Value& value = dictionary[key];
  // A boolean is kept out here and is not text either, so it counts as absent. The number 0 counts
  // as present.
  if (value.isNumber() && !value.isBool()) return &value;
  if (!RZPubFunction::stringIsNullOrEmpty(value)) return &value;
  return nullptr;
}

}  // namespace

std::string RZPubFunction::getStringFromJson(const plat::Value& dictionary, const std::string& key) {
  const plat::Value* value = presentValue(dictionary, key);
  return value ? value->stringValue() : std::string();
}

double RZPubFunction::getDoubleFromJson(const plat::Value& dictionary, const std::string& key) {
  const plat::Value* value = presentValue(dictionary, key);
  return value ? value->doubleValue() : 0;
}

std::int32_t RZPubFunction::getIntFromJson(const plat::Value& dictionary, const std::string& key,
                                           std::int32_t defaultValue) {
  // The default covers an absent key, a blank text and a value of another kind; a 0 sent as a
  // number comes back as 0, not as the default.
  const plat::Value* value = presentValue(dictionary, key);
  return value ? value->intValue() : defaultValue;
}

std::int32_t RZPubFunction::getIntFromJson(const plat::Value& dictionary, const std::string& key) {
  return getIntFromJson(dictionary, key, 0);
}

// ---- Files and paths ----

std::string RZPubFunction::getDoumentsDic() {
  return plat::Sandbox::documents();
}

std::string RZPubFunction::getFullFileName(const std::string& name) {
  return getFullFilePath(getDoumentsDic(), name);
}

std::string RZPubFunction::getFullFilePath(const std::string& folder, const std::string& fileName) {
  // A separator is added where needed. A fileName that starts with a slash replaces the folder
  // instead of being joined to it.
  return (fs::path(folder) / fileName).string();
}

bool RZPubFunction::isFileExisted(const std::string& path) {
  std::error_code error;
  // Looks at a link itself, so one whose target is gone still exists and deleteFile can remove it.
  // A status that cannot be read counts as not existing.
  return fs::exists(fs::symlink_status(path, error));
}

bool RZPubFunction::deleteFile(const std::optional<std::string>& path) {
  if (!path || !isFileExisted(*path)) return false;
  std::error_code error;
  // Takes a folder with all its contents, but removes a link only as such and leaves its target.
  fs::remove_all(*path, error);
  if (error) {
    writeDebugTrace("deleteFile failed:" + error.message());
    return false;
  }
  return true;
}

std::string RZPubFunction::setPicture(const std::string& name) {
  return (fs::path(BundleResource()) / "Resource/Team/Images" / name).string();
}

// ---- Network and device ----

bool RZPubFunction::isConnectNetWork() {
  return appfw::NetworkStatus::currentStatus() != appfw::NetworkStatus::kNone;
}

unsigned RZPubFunction::currentNetworkStatus() {
  return static_cast<unsigned>(appfw::NetworkStatus::currentStatus());
}

std::optional<std::int64_t> RZPubFunction::dataNetworkTypeFromStatusBar() {
  return std::nullopt;
}

std::optional<std::string> RZPubFunction::macaddress() {
  return std::nullopt;
}

// ---- Images and views ----

plat::Image RZPubFunction::screenShot(const plat::View& view) {
  const double scale = plat::Screen::main().scale();
  const auto size = view.bounds().size;
  // Rounded up, so a fraction of a pixel gets a whole one: 33.5 points at scale 3 make 101 pixels.
  const int width = static_cast<int>(std::ceil(size.width * scale));
  const int height = static_cast<int>(std::ceil(size.height * scale));
  if (width <= 0 || height <= 0) return {};
  plat::Data pixels(static_cast<std::size_t>(width) * height * 4, 0xFF);
  return plat::Image::fromPixels(width, height, std::move(pixels), scale)
      .withName("screenShot:" + view.className());
}

plat::Image RZPubFunction::expendPicture(const plat::Image& image, std::int64_t leftCapWidth,
                                         std::int64_t topCapHeight) {
  return image.stretchableImage(static_cast<int>(leftCapWidth), static_cast<int>(topCapHeight));
}

plat::Image RZPubFunction::imageFromLocalUrl(const std::string& fileURL) {
  // The scale is 2 whatever the screen, whereas loadimage decodes file URLs at the screen's own
  // scale.
  return imageAtFileURL(fileURL, 2);
}

void RZPubFunction::loadimage(const std::shared_ptr<plat::ImageView>& imageView, const std::string& url,
                              bool useCache, const std::string& placeHolder) {
  if (!imageView) return;
  const plat::Image placeholder = imageFrombundle(placeHolder);
  // File URLs are read and decoded on the calling thread, so the view has its picture or the
  // placeholder on return. Other addresses go to the image loader together with the placeholder.
  if (plat::filePathFromURL(url)) {
    const plat::Image image = imageAtFileURL(url, plat::Screen::main().scale());
    imageView->setImage(image.isEmpty() ? placeholder : image);
    if (image.isEmpty()) plat::PictureSources::notePlaceholder(*imageView, imageView->image(), url);
    return;
  }
  const unsigned options = useCache ? 0u : static_cast<unsigned>(plat::WebImageManager::kRefreshCached);
  plat::setImageWithURL(imageView, url.empty() ? "1" : url, placeholder, options);
}

plat::Color RZPubFunction::getColor(const std::string& text, double alpha) {
  // A text never has more UTF-16 units than UTF-8 bytes, so six units guarantee that the byte
  // offsets 0, 2 and 4 used for the components exist.
  if (plat::text::utf16Length(text) <= 5) return plat::Color(100 / 255.0, 100 / 255.0, 100 / 255.0, alpha);
  auto component = [&](std::size_t at) {
    // Two hex digits make one component: "FF8000" gives 1, 128 / 255 and 0. A pair that does not
    // start as a hex number reads as 0.
    return static_cast<double>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255;
  };
  return plat::Color(component(0), component(2), component(4), alpha);
}

bool RZPubFunction::isTouchesMe(const plat::TouchSet& touches, const plat::View& meView) {
  // Only the first touch decides; further fingers are not looked at.
  if (touches.empty() || !touches.front()) return false;
  const plat::Point at = touches.front()->locationInView(&meView);
  const auto size = meView.bounds().size;
  // The borders count as outside, so a view without width or height is never hit.
  return at.x > 0 && at.x < size.width && at.y > 0 && at.y < size.height;
}

std::string intToChineseIfChinesesEnv(std::int64_t number) {
  // Found anywhere in the language tag, so zh-Hans and zh-Hant both get Chinese numerals; other
  // languages get plain digits.
  if (firstPreferredLanguage().find("zh") != std::string::npos) return RZPubFunction::intTOChinese(number);
  return std::to_string(static_cast<std::int32_t>(number));
}
