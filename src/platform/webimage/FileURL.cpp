/*
 * Converts between paths and "file:" addresses; the way back answers nothing for input it can't
 * read in full.
 */
#include "platform/webimage/FileURL.h"

#include <cctype>

#include "platform/net/URLEncoding.h"

namespace plat {

std::string fileURLWithPath(const std::string& path) {
  return "file://" + percentEscape(path, "/-._~");
}

std::optional<std::string> filePathFromURL(const std::string& url) {
  if (url.size() < 5) return std::nullopt;
  std::string scheme = url.substr(0, 5);
  for (auto& c : scheme)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "file:") return std::nullopt;
  std::string rest = url.substr(5);
  if (rest.rfind("//", 0) == 0) {
    rest = rest.substr(2);
    const auto slash = rest.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest = rest.substr(slash);
  }
  // Cut before unescaping, so an escaped %3F or %23 stays part of the path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      out += rest[i];
      continue;
    }
    // Both digits must be there: "%4" at the end answers nothing.
    if (i + 2 >= rest.size() || !std::isxdigit(static_cast<unsigned char>(rest[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(rest[i + 2])))
      return std::nullopt;
    out += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  // C file calls would end the path at a zero byte (%00).
  if (out.empty() || out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

}  // namespace plat
