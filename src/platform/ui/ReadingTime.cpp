/*
 * Sums a reading time over a text's UTF-16 units and uses it, capped, as the lower bound of a
 * delay.
 */
#include "platform/ui/ReadingTime.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

double ReadingTime::seconds(std::string_view text) {
  double total = kBase;
  for (const char16_t unit : text::toUTF16(text)) {
    // A surrogate pair counts once, by its first unit.
    if (unit < 0x20 || unit == 0x7F || (unit >= 0xDC00 && unit <= 0xDFFF)) continue;
    total += TextMetrics::isWide(unit) ? kPerWideCharacter : kPerCharacter;
  }
  return total;
}

double ReadingTime::secondsToShow(std::string_view text, double delay) {
  // Ten wide characters take 1.6 s: a delay of 1 becomes 1.6, one of 8 stays 8.
  return std::max(delay, std::min(kCap, seconds(text)));
}

}  // namespace plat
