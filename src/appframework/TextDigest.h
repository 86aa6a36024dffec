#pragma once
// The framework's text digest: MD5 over every UTF-8 byte of the text, as 32 upper-case
// hexadecimal digits (cache and store keys are built from it).

#include <string>
#include <string_view>

namespace appfw {

std::string md5Upper(std::string_view text);

}  // namespace appfw
