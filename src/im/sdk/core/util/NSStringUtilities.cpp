#include "im/sdk/core/util/NSStringUtilities.h"

#include <openssl/evp.h>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <array>
#include <chrono>
#include <memory>
#include <random>

#include "foundation/categories/ZXUStringHTML.h"
#include "platform/base/Text.h"
#include "platform/dispatch/Clock.h"

namespace {

using Digest = std::array<unsigned char, 16>;

Digest md5(std::string_view bytes) {
  Digest digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
  return digest;
}

std::string hex(const unsigned char* bytes, std::size_t count, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0x0F]);
  }
  return out;
}

// The text up to its first zero byte, as the platform's C-string form of it.
std::string_view untilZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::string descriptionOf(const plat::Value& value) {
  return value.isString() ? value.stringValue() : value.description();
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The characters a URL may hold as they are (unreserved, reserved and the percent sign).
bool isURLCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// The caller has checked that every "%" is followed by two hex digits.
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::string stringByRepeatCompent(std::string_view component, std::string_view separator,
                                  std::uint64_t count) {
  std::string out;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i > 0) out.append(separator);
    out.append(component);
  }
  return out;
}

std::string jw_stringByCallstackSymbols(const plat::Value& symbols) {
  if (!symbols.isArray() || symbols.size() <= 5) return {};
  return "[" + descriptionOf(symbols[3]) + " " + descriptionOf(symbols[4]) + "]:" + descriptionOf(symbols[5]);
}

std::optional<std::string> md5String32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const Digest digest = md5(untilZero(text));
  return hex(digest.data(), digest.size(), false);
}

std::optional<std::string> md5String16(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const Digest digest = md5(untilZero(text));
  return hex(digest.data() + 4, 8, true);
}

std::string getMd5ValueFromData(std::string_view bytes) {
  const Digest digest = md5(bytes);
  return hex(digest.data(), digest.size(), false);
}

std::optional<std::string> hostForURLString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isURLCharacter(text[i])) return std::nullopt;
    if (text[i] == '%' && (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))) {
      return std::nullopt;
    }
  }
  std::string_view rest = text;
  // An optional scheme: a letter, then letters, digits, "+", "-" or ".", then a colon.
  const std::size_t colon = rest.find(':');
  if (colon != std::string_view::npos && colon > 0 &&
      ((rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= 'A' && rest[0] <= 'Z')) &&
      rest.substr(0, colon).find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") == std::string_view::npos) {
    rest.remove_prefix(colon + 1);
  }
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string_view host;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  if (host.empty()) return std::nullopt;
  return percentDecoded(host);
}

// The HTML forms are the foundation's; the apostrophe is escaped too, so the text is also safe
// inside a quoted attribute.
std::string escapeHTML(std::string_view text) {
  return zxu_escapeHTML(text);
}

std::string unescapeHTML(std::string_view text) {
  return zxu_unescapeHTML(text);
}

std::string blowFishString() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(plat::Clock::current().now().time_since_epoch())
          .count();
  std::mt19937 generator(static_cast<std::mt19937::result_type>(seconds));
  std::size_t length = 0;
  while (length < 16)
    length = generator() % 63;
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i)
    out.push_back(static_cast<char>('a' + generator() % 26));
  return out;
}

std::string URLEncodedString(std::string_view text) {
  if (!plat::text::isValidUTF8(text)) return {};
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kDigits[byte >> 4]);
      out.push_back(kDigits[byte & 0x0F]);
    }
  }
  return out;
}

std::optional<std::string> stringByGlossTelephone(std::string_view text) {
  if (text.empty()) return std::string();
  const std::size_t length = plat::text::utf16Length(text);
  if (length <= 10) return std::nullopt;
  return plat::text::substringTo(text, length - 8) + "*****" + plat::text::substringFrom(text, length - 3);
}

std::uint64_t characterCount(std::string_view text) {
  if (text.empty() || !plat::text::isValidUTF8(text)) return 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UText, decltype(&utext_close)> utext(
      utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status), &utext_close);
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !utext || !breaks) return 0;
  breaks->setText(utext.get(), status);
  if (U_FAILURE(status)) return 0;
  std::uint64_t count = 0;
  breaks->first();
  while (breaks->next() != icu::BreakIterator::DONE)
    ++count;
  return count;
}
