#pragma once
// The one reading of "%XX" escapes, for addresses and form text alike.

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Resolves every "%XX" escape; nothing when an escape is malformed ("%4", "%zz").
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace plat
