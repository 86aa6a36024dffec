#pragma once
// Where a line of text may break, by the Unicode line-breaking rules (ICU's line break
// iterator): between words, after spaces and hyphens, between CJK characters, never inside a
// Latin word or a surrogate pair. The text measure and the typesetter both break by it, so the
// lines a view is laid out in are the lines drawn.

#include <string_view>
#include <vector>

namespace plat {

// For each position 0..size of the UTF-16 text, whether a line may start there (position 0 and
// the end are always true).
std::vector<bool> lineBreakOpportunities(std::u16string_view text);

}  // namespace plat
