#pragma once
// MD5 of the UTF-8 bytes of a text as lower-case hex; "" for empty text.

#include <string>
#include <string_view>

// The 16 digest bytes as 32 characters.
std::string zxu_md5String32(std::string_view text);
// Digest bytes 4 to 11 as 16 characters: characters 9 to 24 of the 32-character form.
std::string zxu_md5String16(std::string_view text);
