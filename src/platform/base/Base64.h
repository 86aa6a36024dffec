#pragma once
// Plain Base64 (no line breaks) used by the platform's own formats (JSON data, property lists).

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace plat {

std::string base64Encode(const Data& bytes);
// Ignores blanks and line ends; fails on any other character outside the alphabet or bad padding.
std::optional<Data> base64Decode(std::string_view text);

}  // namespace plat
