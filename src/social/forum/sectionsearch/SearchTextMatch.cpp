/*
 * Searches and cuts UTF-8 text by UTF-16 units, folding one unit at a time so that positions stay
 * those of the original.
 */
#include "social/forum/sectionsearch/SearchTextMatch.h"

#include "platform/base/Text.h"

namespace search_text {

namespace {

bool isSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

std::u16string folded(const std::string& text) {
  std::u16string units = plat::text::toUTF16(text);
  for (auto& unit : units) {
    if (isSurrogate(unit) || unit < 0x41) continue;
    const std::u16string one =
        plat::text::toUTF16(plat::text::foldCase(plat::text::fromUTF16(std::u16string(1, unit))));
    // A fold that would change the length is dropped, keeping indexes aligned: "bc" in "ABC" gives
    // 1.
    if (one.size() == 1) unit = one[0];
  }
  return units;
}

}  // namespace

std::size_t findIgnoringCase(const std::string& text, const std::string& word) {
  if (word.empty()) return kNotFound;
  const auto at = folded(text).find(folded(word));
  return at == std::u16string::npos ? kNotFound : at;
}

std::string cutUnits(const std::string& text, std::size_t units) {
  const std::u16string all = plat::text::toUTF16(text);
  if (all.size() <= units) return text;
  std::size_t end = units;
  // Cutting one emoji to 1 unit would split its pair, so the result is empty.
  if (end > 0 && all[end - 1] >= 0xD800 && all[end - 1] <= 0xDBFF) --end;
  return plat::text::fromUTF16(std::u16string_view(all).substr(0, end));
}

}  // namespace search_text
