#include "foundation/categories/ZXUStringHelper.h"

#include <arpa/inet.h>
#include <unicode/brkiter.h>
#include <unicode/numfmt.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "foundation/categories/ZXUStringCreated.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"

namespace {

icu::UnicodeString toUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUTF8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Transliterators are not safe to share between threads: one of each per thread.
icu::Transliterator* transliterator(const char* id) {
  thread_local std::unique_ptr<icu::Transliterator> hanLatin;
  thread_local std::unique_ptr<icu::Transliterator> stripMarks;
  auto& slot = std::string_view(id) == "Han-Latin" ? hanLatin : stripMarks;
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
    if (U_FAILURE(status)) slot.reset();
  }
  return slot.get();
}

icu::UnicodeString mandarinLatin(std::string_view text) {
  auto result = toUnicode(text);
  if (auto* t = transliterator("Han-Latin")) t->transliterate(result);
  return result;
}

// The non-negative number read from the whole text, as a double or (for plain digits) exactly.
struct ParsedNumber {
  double value = 0;
  std::optional<std::uint64_t> exact;
};

std::optional<ParsedNumber> readDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t exact = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), exact);
  if (error == std::errc() && end == text.data() + text.size()) {
    return ParsedNumber{static_cast<double>(exact), exact};
  }
  UErrorCode status = U_ZERO_ERROR;
  const auto locale =
      icu::Locale::createCanonical(plat::Device::current(&plat::DeviceFacts::localeIdentifier).c_str());
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
  if (U_FAILURE(status) || !format) return std::nullopt;
  const auto input = toUnicode(text);
  icu::Formattable number;
  icu::ParsePosition position(0);
  format->parse(input, number, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  status = U_ZERO_ERROR;
  const double value = number.getDouble(status);
  if (U_FAILURE(status) || std::isnan(value)) return std::nullopt;
  return ParsedNumber{value, std::nullopt};
}

template <class T>
T unsignedValue(std::string_view text) {
  const auto parsed = readDecimal(text);
  if (!parsed) return 0;
  constexpr auto max = std::numeric_limits<T>::max();
  if (parsed->exact) return *parsed->exact > max ? max : static_cast<T>(*parsed->exact);
  if (parsed->value <= 0) return 0;
  if (parsed->value >= static_cast<double>(max)) return max;
  return static_cast<T>(parsed->value);
}

std::optional<std::uint32_t> ipv4(std::string_view text) {
  const std::string copy(text);
  in_addr address{};
  if (inet_aton(copy.c_str(), &address) == 0) return std::nullopt;
  return ntohl(address.s_addr);
}

}  // namespace

bool zxu_isEmpty(std::string_view text) {
  return zxu_isEmptyShouldTrimBlankCharacter(text, true);
}

bool zxu_isEmptyShouldTrimBlankCharacter(std::string_view text, bool trim) {
  if (text.empty()) return true;
  return trim && zxu_trimString(text).empty();
}

bool zxu_stringIsEmpty(const plat::Value& object, bool trimBlankCharacter) {
  if (object.isNull()) return true;
  if (const auto* text = object.asString())
    return zxu_isEmptyShouldTrimBlankCharacter(*text, trimBlankCharacter);
  return false;
}

bool zxu_stringIsEmpty(const std::string& text, bool trimBlankCharacter) {
  return zxu_isEmptyShouldTrimBlankCharacter(text, trimBlankCharacter);
}

bool zxu_stringIsEmpty(const char* text, bool trimBlankCharacter) {
  return text == nullptr || zxu_isEmptyShouldTrimBlankCharacter(text, trimBlankCharacter);
}

bool zxu_stringIsInteger(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0 || u_charType(c) != U_DECIMAL_DIGIT_NUMBER) return false;
  }
  return true;
}

std::uint32_t zxu_unsignedIntValue(std::string_view text) {
  return unsignedValue<std::uint32_t>(text);
}

std::uint64_t zxu_unsignedLongLongValue(std::string_view text) {
  return unsignedValue<std::uint64_t>(text);
}

std::size_t zxu_characterCount(std::string_view text) {
  if (text.empty()) return 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) return plat::text::utf16Length(text);
  const auto unicode = toUnicode(text);
  breaks->setText(unicode);
  std::size_t count = 0;
  for (int32_t at = breaks->next(); at != icu::BreakIterator::DONE; at = breaks->next())
    ++count;
  return count;
}

std::string zxu_stringByGlossTelephone(std::string_view text) {
  const std::size_t length = plat::text::utf16Length(text);
  if (length <= 10 || !zxu_stringIsInteger(text)) return {};
  return plat::text::substringTo(text, length - 8) + "*****" + plat::text::substringFrom(text, length - 3);
}

std::string zxu_pinyinString(std::string_view text) {
  auto latin = mandarinLatin(text);
  if (auto* t = transliterator("NFD; [:Nonspacing Mark:] Remove; NFC")) t->transliterate(latin);
  return toUTF8(latin);
}

std::string zxu_pinyinKey(std::string_view text) {
  thread_local std::unique_ptr<icu::Transliterator> keyRules = [] {
    UParseError parseError;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> rules(icu::Transliterator::createFromRules(
        "pinyin-key",
        icu::UnicodeString(u"::Han-Latin; [ǖǘǚǜü] > v; ::NFD; ::[:Mn:] Remove; ::NFC; ::Lower;"),
        UTRANS_FORWARD, parseError, status));
    if (U_FAILURE(status)) rules.reset();
    return rules;
  }();
  // Frozen, so every thread may read it.
  static const std::unique_ptr<icu::UnicodeSet> han = [] {
    UErrorCode status = U_ZERO_ERROR;
    auto set = std::make_unique<icu::UnicodeSet>(icu::UnicodeString(u"[:Han:]"), status);
    set->freeze();
    return set;
  }();
  const auto source = toUnicode(text);
  icu::UnicodeString key;
  for (int32_t i = 0; i < source.length();) {
    const UChar32 c = source.char32At(i);
    i += U16_LENGTH(c);
    if (keyRules && han->contains(c)) {
      icu::UnicodeString one(c);
      keyRules->transliterate(one);
      key.append(one);
    } else {
      key.append(c);
    }
  }
  return toUTF8(key);
}

std::string zxu_pinyinFirstLetter(std::string_view text) {
  const auto latin = mandarinLatin(text);
  icu::UnicodeString letters;
  bool atStart = true;
  for (int32_t i = 0; i < latin.length();) {
    const UChar32 c = latin.char32At(i);
    if (c == ' ') {
      atStart = true;
    } else if (atStart) {
      letters.append(c);
      atStart = false;
    }
    i += U16_LENGTH(c);
  }
  return toUTF8(letters);
}

bool zxu_stringIsIPV4(std::string_view text) {
  return ipv4(text).has_value();
}

bool zxu_stringIsInternalIPV4(std::string_view text) {
  const auto address = ipv4(text);
  if (!address) return false;
  return (*address >> 24) == 10 || (*address >> 20) == ((172u << 4) | 1u) ||
         (*address >> 16) == ((192u << 8) | 168u);
}
