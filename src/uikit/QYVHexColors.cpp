/*
 * Turns hex texts into colours and colours into hex texts. Parsing goes through fixed steps: the
 * text gets its "#", is checked against one pattern, is widened to six digits, and is then read
 * two digits at a time. The number reader is more lenient than the pattern, so the check has to
 * come first.
 */
#include "uikit/QYVHexColors.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <limits>
#include <regex>

std::optional<plat::Color> qyv_colorWithHexString(const std::string& hexString) {
  return qyv_colorWithHexString(hexString, 1);
}

std::optional<plat::Color> qyv_colorWithHexString(const std::string& hexString, double alpha) {
  if (hexString.empty()) return std::nullopt;
  // Adding a missing "#" lets one pattern serve both spellings and puts the digits at the same
  // places below.
  std::string text = hexString.front() == '#' ? hexString : "#" + hexString;
  static const std::regex pattern("#([a-fA-F0-9]{6}|[a-fA-F0-9]{3})$");
  // The whole text must match, so "#12345", "##abc" and a text with trailing spaces are all
  // refused.
  if (!std::regex_match(text, pattern)) return std::nullopt;
  // Must come before the components are read at 1, 3 and 5: "#f80" becomes "#ff8800", giving 255,
  // 136 and 0.
  text = qyv_hexStringTransformFromThreeCharacters(text);
  const auto component = [&text](std::size_t at) {
    return static_cast<int>(qyv_hexValueToUnsigned("0x" + text.substr(at, 2)));
  };
  return qyv_colorWith8BitRed(component(1), component(3), component(5), alpha);
}

plat::Color qyv_colorWith8BitRed(int red, int green, int blue) {
  return qyv_colorWith8BitRed(red, green, blue, 1);
}

plat::Color qyv_colorWith8BitRed(int red, int green, int blue, double alpha) {
  return plat::Color(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                     static_cast<float>(blue) / 255.0f, alpha);
}

std::optional<std::string> qyv_hexValuesFromUIColor(const std::optional<plat::Color>& color) {
  if (!color) return std::nullopt;
  // Components outside 0..1 (extended colours) are held to the byte range.
  const auto byte = [](double c) { return static_cast<unsigned>(std::clamp(c * 255, 0.0, 255.0)); };
  // Six digits and the closing null need seven bytes; the clamp above keeps each component to two
  // digits.
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", byte(color->red()), byte(color->green()),
                byte(color->blue()));
  return std::string(text);
}

std::string qyv_hexStringTransformFromThreeCharacters(const std::string& hexString) {
  // The four characters include the "#"; the digits themselves are not checked here.
  if (hexString.size() != 4 || hexString[0] != '#') return hexString;
  std::string wide = "#";
  for (std::size_t i = 1; i < 4; ++i)
    wide.append(2, hexString[i]);
  return wide;
}

// Skips leading white space and an optional prefix, then reads up to the first character that is
// not a hex digit: "0x1fz" gives 31.
unsigned qyv_hexValueToUnsigned(const std::string& hexValue) {
  std::size_t i = 0;
  while (i < hexValue.size() && std::isspace(static_cast<unsigned char>(hexValue[i])))
    ++i;
  // The length test comes first, so a lone "0" is read as a digit and nothing past the end is
  // looked at.
  if (i + 1 < hexValue.size() && hexValue[i] == '0' && (hexValue[i + 1] == 'x' || hexValue[i + 1] == 'X'))
    i += 2;
  unsigned long long value = 0;
  bool any = false;
  for (; i < hexValue.size() && std::isxdigit(static_cast<unsigned char>(hexValue[i])); ++i) {
    any = true;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(hexValue[i])));
    // After lowering, letters sort above '9' in ASCII, so 'f' gives 15; "1f" is 1 * 16 + 15 = 31.
    value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
    // Testing after each digit stops long before the 64-bit value could wrap. With a 32-bit
    // unsigned, "100000000" gives the largest value instead of 0.
    if (value > std::numeric_limits<unsigned>::max()) return std::numeric_limits<unsigned>::max();
  }
  return any ? static_cast<unsigned>(value) : 0;
}
