#include "usercenter/sdk/UCEHTTPCacheRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/base/Text.h"

namespace http_cache_rules {

// The directives of a "Cache-Control" value, in lower case ("max-age=60").
std::vector<std::string> directives(const std::string& value) {
  std::vector<std::string> found;
  std::size_t start = 0;
  while (start <= value.size()) {
    const auto end = value.find(',', start);
    const std::string part = plat::text::trimWhitespace(
        value.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!part.empty()) found.push_back(plat::text::lowercase(part));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return found;
}

constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The fields that a 304 answer may bring anew.
constexpr std::array<const char*, 5> kRenewedFields{"Cache-Control", "Date", "ETag", "Expires",
                                                    "Last-Modified"};

}  // namespace http_cache_rules

using namespace http_cache_rules;

std::string UCEHTTPCacheRules::httpDate(double secondsSince1970) {
  const std::time_t t = static_cast<std::time_t>(std::floor(secondsSince1970));
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::optional<double> UCEHTTPCacheRules::parseHTTPDate(const std::string& text) {
  char day[4] = {}, month[4] = {}, zone[4] = {};
  int mday = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %3s", day, &mday, month, &year,
                  &hour, &minute, &second, zone) != 8 ||
      std::string(zone) != "GMT" || std::find_if(kDays.begin(), kDays.end(), [&](const char* d) {
                                      return day == std::string(d);
                                    }) == kDays.end())
    return std::nullopt;
  const auto named =
      std::find_if(kMonths.begin(), kMonths.end(), [&](const char* m) { return month == std::string(m); });
  if (named == kMonths.end() || mday < 1 || mday > 31 || hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = static_cast<int>(named - kMonths.begin());
  utc.tm_mday = mday;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  return static_cast<double>(timegm(&utc));
}

bool UCEHTTPCacheRules::isFresh(const plat::CachedURLResponse& stored, double now) {
  const auto date = parseHTTPDate(stored.response.valueForHTTPHeaderField("Date"));
  std::optional<double> lifetime;
  for (const auto& directive : directives(stored.response.valueForHTTPHeaderField("Cache-Control"))) {
    if (directive == "no-cache" || directive == "no-store") return false;
    if (directive.rfind("max-age=", 0) == 0) {
      // Two lifetimes contradict each other: neither is trusted.
      if (lifetime) return false;
      long long seconds = -1;
      const char* first = directive.data() + 8;
      const char* last = directive.data() + directive.size();
      const auto [end, error] = std::from_chars(first, last, seconds);
      if (error != std::errc() || end != last || seconds < 0) return false;
      lifetime = static_cast<double>(seconds);
    }
  }
  // A date still ahead was not written by this cache (which keeps the time of receipt in place of
  // a date ahead of it): nothing tells how old the response is.
  if (!date || *date > now) return false;
  if (lifetime) return now < *date + *lifetime;
  const auto expires = parseHTTPDate(stored.response.valueForHTTPHeaderField("Expires"));
  return expires && now < *expires;
}

bool UCEHTTPCacheRules::hasLifetime(const plat::CachedURLResponse& stored) {
  // "no-cache" states a lifetime of none: to be asked after before every use, not once a period.
  for (const auto& directive : directives(stored.response.valueForHTTPHeaderField("Cache-Control")))
    if (directive == "no-cache") return true;
  const auto date = parseHTTPDate(stored.response.valueForHTTPHeaderField("Date"));
  return date && isFresh(stored, *date);
}

bool UCEHTTPCacheRules::isSendableValidator(const std::string& value) {
  if (value.empty()) return false;
  // A header value holds visible characters, blanks and tabs; a line break, or any other control
  // character, would have the transport refuse the whole request.
  return std::none_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7f;
  });
}

bool UCEHTTPCacheRules::addConditionalHeaders(plat::URLRequest& request,
                                              const plat::CachedURLResponse& stored) {
  bool added = false;
  if (const auto* tag = stored.response.headerField("ETag"); tag && isSendableValidator(*tag)) {
    request.setValue(*tag, "If-None-Match");
    added = true;
  }
  if (const auto* modified = stored.response.headerField("Last-Modified");
      modified && isSendableValidator(*modified)) {
    request.setValue(*modified, "If-Modified-Since");
    added = true;
  }
  return added;
}

namespace {

// A server's date ahead of the time of receipt would keep the response fresh until that date
// comes: its age is counted from receipt instead, and an expiry keeps its distance from the date.
void dateFromReceipt(plat::HTTPURLResponse& response, double now) {
  const auto date = UCEHTTPCacheRules::parseHTTPDate(response.valueForHTTPHeaderField("Date"));
  if (date && *date <= now) return;
  if (date) {
    if (const auto expires = UCEHTTPCacheRules::parseHTTPDate(response.valueForHTTPHeaderField("Expires")))
      response.headers["Expires"] = UCEHTTPCacheRules::httpDate(now + (*expires - *date));
  }
  response.headers["Date"] = UCEHTTPCacheRules::httpDate(now);
}

}  // namespace

plat::CachedURLResponse UCEHTTPCacheRules::toStore(plat::HTTPURLResponse response, plat::Data data,
                                                   double now) {
  dateFromReceipt(response, now);
  plat::CachedURLResponse stored;
  stored.response = std::move(response);
  stored.httpVersion = "HTTP/1.1";
  stored.data = std::move(data);
  return stored;
}

plat::CachedURLResponse UCEHTTPCacheRules::renewed(plat::CachedURLResponse stored,
                                                   const plat::HTTPURLResponse& notModified, double now) {
  for (const char* field : kRenewedFields)
    if (const auto* value = notModified.headerField(field)) stored.response.headers[field] = *value;
  if (!notModified.headerField("Date")) stored.response.headers["Date"] = httpDate(now);
  dateFromReceipt(stored.response, now);
  return stored;
}
