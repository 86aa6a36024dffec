#include "im/sdk/core/encrypt/CppString.h"

#include <unicode/utf8.h>

#include "platform/base/Text.h"

std::string cpp_getstring(std::string_view text) {
  return std::string(text);
}

std::optional<std::u32string> cpp_getwstring(std::string_view text) {
  std::u32string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return std::nullopt;
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

std::optional<std::string> cpp_stringWithstring(std::string_view bytes) {
  if (!plat::text::isValidUTF8(bytes)) return std::nullopt;
  return std::string(bytes);
}

std::optional<std::string> cpp_stringWithwstring(std::u32string_view characters) {
  std::string out;
  for (const char32_t c : characters) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    char buffer[U8_MAX_LENGTH];
    std::int32_t length = 0;
    UBool error = false;
    U8_APPEND(reinterpret_cast<std::uint8_t*>(buffer), length, U8_MAX_LENGTH, static_cast<UChar32>(c), error);
    if (error) return std::nullopt;
    out.append(buffer, static_cast<std::size_t>(length));
  }
  return out;
}
