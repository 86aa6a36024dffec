#pragma once
// Text conversions of the body ciphers: UTF-8 text as 8-bit strings, and as 32-bit character
// strings (UTF-32, one unit per character).

#include <optional>
#include <string>
#include <string_view>

// The text's UTF-8 bytes.
std::string cpp_getstring(std::string_view text);
// The text's characters; nothing when the text is no valid UTF-8.
std::optional<std::u32string> cpp_getwstring(std::string_view text);
// Text from UTF-8 bytes; nothing when they are no valid UTF-8.
std::optional<std::string> cpp_stringWithstring(std::string_view bytes);
// Text from characters; nothing when one is no Unicode scalar value.
std::optional<std::string> cpp_stringWithwstring(std::u32string_view characters);
