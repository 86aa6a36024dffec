#include "platform/ui/GraphemeClusters.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextUnits.h"

namespace plat {

namespace {

double unitEm(char16_t c) {
  // Zero-width space, word joiner and zero-width no-break space: break marks with no room.
  if (utf16::isLineEnd(c) || c == 0x200B || c == 0x2060 || c == 0xFEFF) return 0;
  return TextMetrics::isWide(c) ? TextMetrics::kWideAdvance : TextMetrics::kNarrowAdvance;
}

// A unit that always stands alone as a cluster, whatever follows it within this set: most text
// is only these, and needs no segmentation.
constexpr bool standsAlone(char16_t c) {
  return c < 0x0300 || (c >= 0x0370 && c <= 0x0482) || (c >= 0x2000 && c <= 0x200C) ||
         (c >= 0x2010 && c <= 0x20CF) || (c >= 0x2100 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x3029) ||
         (c >= 0x3030 && c <= 0x3098) || (c >= 0x309B && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xFF01 && c <= 0xFF60);
}

}  // namespace

std::vector<ClusterUnit> clusterUnits(std::u16string_view units) {
  std::vector<ClusterUnit> out(units.size());
  bool simple = true;
  for (std::size_t i = 0; i < units.size(); ++i) {
    out[i].em = unitEm(units[i]);
    // A line end ends a cluster but for "\r\n", which advances nothing either way.
    simple = simple && (standsAlone(units[i]) || utf16::isLineEnd(units[i]));
  }
  if (simple) return out;
  // One iterator per thread: making one loads the rules, which is slow next to using one.
  UErrorCode status = U_ZERO_ERROR;
  thread_local std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (!characters) return out;
  const icu::UnicodeString text(false, units.data(), static_cast<int32_t>(units.size()));
  characters->setText(text);
  std::size_t start = 0;
  for (int32_t at = characters->next(); at != icu::BreakIterator::DONE; at = characters->next()) {
    const std::size_t end = std::min(static_cast<std::size_t>(at), units.size());
    if (end > start + 1) {
      bool emoji = utf16::isHighSurrogate(units[start]);
      for (std::size_t i = start + 1; i < end; ++i) {
        emoji = emoji || units[i] == 0xFE0F || units[i] == 0x20E3;
        out[i] = {0, true};
      }
      if (emoji) out[start].em = TextMetrics::kWideAdvance;
    }
    start = end;
  }
  return out;
}

}  // namespace plat
