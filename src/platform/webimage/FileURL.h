#pragma once
// File addresses: "file://" and the path with every byte but letters, digits and "/-._~"
// percent-escaped, and back.
#include <optional>
#include <string>

namespace plat {

std::string fileURLWithPath(const std::string& path);
// The path of a "file:" address (any case; an empty or "localhost" host); nothing for others
// or for a broken escape.
std::optional<std::string> filePathFromURL(const std::string& url);

}  // namespace plat
