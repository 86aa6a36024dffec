/*
 * Stateless text helpers that work on their arguments alone, apart from the size lookup, which
 * asks the file system. Version comparison splits both texts with parts and reads each piece with
 * number. Update texts are cut at the first "@@" or "----". The Base64 calls go to the zxu_
 * functions and turn an empty result into nothing, so callers cannot tell empty input from text
 * that gave no bytes.
 */
#include "elearning/shell/core/ZUQText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "foundation/categories/ZXUDataCodec.h"
#include "foundation/categories/ZXUDataEncrypt.h"

namespace {

std::optional<std::string> nonEmpty(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// Gives at least one part, as even an empty text yields one empty view; "1..2" gives "1", "" and
// "2". The views point into the caller's text and must not outlive it.
std::vector<std::string_view> parts(std::string_view version) {
  std::vector<std::string_view> out;
  while (true) {
    const auto dot = version.find('.');
    out.push_back(version.substr(0, dot));
    if (dot == std::string_view::npos) return out;
    version.remove_prefix(dot + 1);
  }
}

// Reads the leading digits only: "12b3" gives 12, while "" and "beta" give 0.
long long number(std::string_view part) {
  long long value = 0;
  for (const char c : part) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    // Checked after every digit, so value stays near 10^13 at most and cannot overflow however
    // long the part is.
    if (value > 1'000'000'000'000LL) break;  // long enough for any version part
  }
  return value;
}

}  // namespace

bool ZUQText::isHttpUrl(std::string_view text) {
  return text.starts_with("http://");
}

std::string ZUQText::sha1(std::string_view text) {
  return zxu_sha1String(plat::Data(text.begin(), text.end()));
}

std::string ZUQText::urlToCacheName(std::string_view text) {
  std::string out;
  // "a:b/c d" becomes "ab0cd".
  for (const char c : text) {
    if (c == ' ' || c == ':') continue;
    out += c == '/' ? '0' : c;
  }
  return out;
}

std::uint64_t ZUQText::getFileSizeFromPath(const std::string& path) {
  std::error_code error;
  // The error_code form reports a missing file without throwing; the size it returns then is the
  // largest value of its type, hence the 0 below.
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

std::string ZUQText::stringBytransferStudyTimeHour(unsigned hours, unsigned minutes, unsigned seconds) {
  const std::string h = std::to_string(hours), m = std::to_string(minutes), s = std::to_string(seconds);
  // The largest non-zero unit picks the form, and smaller units are written even when 0: 1, 0 and
  // 5 give "1小时0分钟5秒".
  if (hours > 0) return "要求学满" + h + "小时" + m + "分钟" + s + "秒才可以获得学时";
  if (minutes > 0) return "要求学满" + m + "分钟" + s + "秒才可以获得学时";
  return "要求学满" + s + "秒才可以获得学时";
}

bool ZUQText::isPDF(std::string_view path) {
  // A file named just ".pdf" counts as having no extension, so it gives false.
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".pdf";
}

std::string ZUQText::clearBlank(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out += c;
  return out;
}

int ZUQText::compareWithVersions(std::string_view version, std::string_view other) {
  auto a = parts(version), b = parts(other);
  const std::size_t n = std::max(a.size(), b.size());
  // Padding makes "1.2" and "1.2.0" equal part by part, which leaves the decision to the plain
  // comparison at the end: -1 here, as the shorter text is a prefix. "1.10" against "1.9" is
  // settled in the loop, 10 against 9, and gives 1. The result is 0 only for identical texts.
  a.resize(n, "0");
  b.resize(n, "0");
  for (std::size_t i = 0; i < n; ++i) {
    const long long x = number(a[i]), y = number(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  const int plain = version.compare(other);
  return plain < 0 ? -1 : plain > 0 ? 1 : 0;
}

std::optional<std::string> ZUQText::getUpdateConfigType(std::string_view text) {
  const auto at = text.find("@@");
  if (at == std::string_view::npos) return std::nullopt;
  // "1@@Fixes" has the type "1" and the message "Fixes"; a later "@@" stays in the message.
  return std::string(text.substr(0, at));
}

std::optional<std::string> ZUQText::getUpdateConfigMessage(std::string_view text) {
  const auto at = text.find("@@");
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(at + 2));
}

std::string ZUQText::forceUpdateMessage(std::string_view text) {
  // Without a "----" find returns npos, and substr then takes the whole text.
  return std::string(text.substr(0, text.find("----")));
}

std::optional<std::string> ZUQText::forceUpdateNextInfo(std::string_view text) {
  const auto at = text.find("----");
  if (at == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(at + 4));
}

std::optional<std::string> ZUQText::base64EncodedString(std::string_view text) {
  return nonEmpty(zxu_base64EncodedString(text));
}
std::optional<std::string> ZUQText::base64EncodedString(const plat::Data& data) {
  return nonEmpty(zxu_base64EncodedString(data));
}
std::optional<std::string> ZUQText::base64EncodedStringWithWrapWidth(std::string_view text,
                                                                     std::size_t width) {
  return nonEmpty(zxu_base64EncodedStringWithWrapWidth(text, width));
}
std::optional<std::string> ZUQText::base64EncodedStringWithWrapWidth(const plat::Data& data,
                                                                     std::size_t width) {
  return nonEmpty(zxu_base64EncodedStringWithWrapWidth(data, width));
}
std::optional<std::string> ZUQText::base64DecodedString(std::string_view text) {
  auto decoded = zxu_base64DecodedString(text);
  return decoded && !decoded->empty() ? decoded : std::nullopt;
}
std::optional<plat::Data> ZUQText::base64DecodedData(std::string_view text) {
  auto decoded = zxu_base64DecodedData(text);
  return decoded && !decoded->empty() ? decoded : std::nullopt;
}
std::optional<std::string> ZUQText::stringWithBase64EncodedString(std::string_view text) {
  return base64DecodedString(text);
}
std::optional<plat::Data> ZUQText::dataWithBase64EncodedString(std::string_view text) {
  return base64DecodedData(text);
}
