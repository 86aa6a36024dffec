#pragma once
// Colours from hex texts and back (the QYVHexColors helpers on the platform's colour class).
// Accepted texts: "#RRGGBB", "RRGGBB", "#RGB" and "RGB", hex digits in either case; anything
// else gives no colour.

#include <optional>
#include <string>

#include "platform/ui/Color.h"

std::optional<plat::Color> qyv_colorWithHexString(const std::string& hexString);
std::optional<plat::Color> qyv_colorWithHexString(const std::string& hexString, double alpha);
// Each component divided by 255 in single precision.
plat::Color qyv_colorWith8BitRed(int red, int green, int blue);
plat::Color qyv_colorWith8BitRed(int red, int green, int blue, double alpha);
// Six lower-case hex digits without "#": each component times 255, cut towards zero (red 0.5
// gives "7f"); no colour gives no text.
std::optional<std::string> qyv_hexValuesFromUIColor(const std::optional<plat::Color>& color);
// "#abc" becomes "#aabbcc"; any text that is not "#" and three characters comes back unchanged.
std::string qyv_hexStringTransformFromThreeCharacters(const std::string& hexString);
// The value of a hex text such as "0x1f" (the prefix is optional); 0 when it cannot be read.
unsigned qyv_hexValueToUnsigned(const std::string& hexValue);
