/*
 * Decodes in one pass from left to right, copying other characters as they are, "+" included.
 */
#include "platform/base/PercentDecode.h"

namespace plat {

std::optional<std::string> percentDecode(std::string_view text) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: "%41" passes with i at 0, "%4" fails.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex(text[i + 1]), low = hex(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    // Skips the digits, so decoded output is never read again: "%2541" gives "%41".
    i += 2;
  }
  return out;
}

}  // namespace plat
