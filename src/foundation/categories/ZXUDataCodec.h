#pragma once
// Base64 of bytes and of text. Encoded lines are separated by "\r\n".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// Decodes after dropping every character outside A-Z, a-z, 0-9, "+", "/" and "=" (so blanks
// and line ends anywhere are fine); nothing for empty text, bad padding or an empty result.
std::optional<plat::Data> zxu_dataWithBase64EncodedString(std::string_view text);

// One line; "" for empty data.
std::string zxu_base64EncodedString(const plat::Data& data);
// Lines of `wrapWidth` rounded down to a multiple of 4 (76 and 64 stay as they are); 0, or a
// width of 1 to 3 that rounds down to 0, gives one line. "" for empty data.
std::string zxu_base64EncodedStringWithWrapWidth(const plat::Data& data, std::size_t wrapWidth);

// The same on the UTF-8 bytes of text.
std::string zxu_base64EncodedString(std::string_view text);
std::string zxu_base64EncodedStringWithWrapWidth(std::string_view text, std::size_t wrapWidth);
// Decodes and reads the bytes as UTF-8; nothing when decoding fails or the bytes are not UTF-8.
std::optional<std::string> zxu_stringWithBase64EncodedString(std::string_view text);
std::optional<std::string> zxu_base64DecodedString(std::string_view text);
std::optional<plat::Data> zxu_base64DecodedData(std::string_view text);
