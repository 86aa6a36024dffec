#include "foundation/categories/ZXUDictionaryHelper.h"

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>
#include <memory>

#include <fmt/format.h>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringCreated.h"
#include "platform/app/Device.h"

namespace {

plat::Value numberFromText(const std::string& text) {
  if (text.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const auto locale =
      icu::Locale::createCanonical(plat::Device::current(&plat::DeviceFacts::localeIdentifier).c_str());
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
  if (U_FAILURE(status) || !format) return {};
  const auto input = icu::UnicodeString::fromUTF8(text);
  icu::Formattable number;
  icu::ParsePosition position(0);
  format->parse(input, number, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return {};
  status = U_ZERO_ERROR;
  if (number.getType() == icu::Formattable::kLong || number.getType() == icu::Formattable::kInt64) {
    const auto exact = number.getInt64(status);
    if (U_SUCCESS(status)) return static_cast<long long>(exact);
  }
  status = U_ZERO_ERROR;
  const double value = number.getDouble(status);
  if (U_FAILURE(status) || std::isnan(value)) return {};
  if (std::trunc(value) == value && std::fabs(value) < 9.0e18) return static_cast<long long>(value);
  return value;
}

}  // namespace

bool zxu_containObject(const plat::Value& dictionary, std::string_view key) {
  return dictionary.isDictionary() && dictionary.contains(key);
}

plat::Value zxu_safeObjectForKey(const plat::Value& dictionary, std::string_view key,
                                 const std::source_location& caller) {
  if (!dictionary.isDictionary()) return {};
  const auto& items = dictionary.dictionaryItems();
  const auto found = items.find(key);
  if (found == items.end()) return {};
  if (found->second.isNull()) {
    ZXU_LOG_ERROR("<:{} zxu_safeObjectForKey:{}> call:{} occur NSNull object",
                  fmt::ptr(static_cast<const void*>(&dictionary)), key, zxu_stringByCallerLocation(caller));
    return {};
  }
  return found->second;
}

plat::Value zxu_safeObjectForKey(const plat::Value& dictionary, std::string_view key,
                                 const plat::Value& fallback, const std::source_location& caller) {
  auto value = zxu_safeObjectForKey(dictionary, key, caller);
  return value.isNull() ? fallback : value;
}

plat::Value zxu_safeNumberObjectForKey(const plat::Value& dictionary, std::string_view key) {
  const auto& value = dictionary[key];
  if (value.isNumber()) return value;
  if (const auto* text = value.asString()) return numberFromText(*text);
  return {};
}

std::optional<std::string> zxu_safeStringObjectForKey(const plat::Value& dictionary, std::string_view key) {
  const auto& value = dictionary[key];
  if (const auto* text = value.asString()) return *text;
  if (value.isNumber()) return value.stringValue();
  return std::nullopt;
}
