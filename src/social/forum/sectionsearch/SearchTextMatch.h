#pragma once
// Finding a searched word in a section's texts: the first occurrence ignoring case, in UTF-16
// units of the text. Each unit is folded on its own (simple case folding), so the range found
// is a range of the text as shown.

#include <cstddef>
#include <string>

namespace search_text {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The unit where `word` first starts in `text`, ignoring case; kNotFound for an empty word.
std::size_t findIgnoringCase(const std::string& text, const std::string& word);

// The first `units` UTF-16 units of the text, one fewer when the last would be the first half of
// a pair, so the cut never leaves half a character.
std::string cutUnits(const std::string& text, std::size_t units);

}  // namespace search_text
