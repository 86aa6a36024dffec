#pragma once
// Where a line of text may break, by the Unicode line-breaking rules (ICU's line break
// iterator): between words, after spaces and hyphens, between CJK characters, never inside a
// Latin word or a surrogate pair. Two tailorings for the Chinese text of this app, where straight
// quotes and commas stand between Han characters and Latin names ('"Alice"邀请"Bob","Carol"加入'):
// a quote that closes a Latin run may break from the Han character after it, one that opens a
// Latin run from the Han character before it, and a comma from the opening quote after it. A run
// with no such place and longer than its line breaks at the end of its last whole word that
// fits, and only a single word longer than the line is cut inside. The text measure and the
// typesetter both break by it, so the lines a view is laid out in are the lines drawn.

#include <cstddef>
#include <string_view>
#include <vector>

namespace plat {

enum class LineBreak : unsigned char {
  None,
  WordEnd,  // no break by the rules, but the end of a word: a break of last resort
  Allowed,
};

// For each position 0..size of the UTF-16 text, how a line may start there (position 0 and the
// end are always allowed).
std::vector<LineBreak> lineBreaks(std::u16string_view text);

// Where a line that starts at `start` and overflows at `overflow` (start < overflow) ends: the
// last allowed break in (start, overflow], else the last word end there, else `overflow`.
// `breaks` holds the positions of a paragraph that starts at `base`.
std::size_t lineEndBefore(const std::vector<LineBreak>& breaks, std::size_t base, std::size_t start,
                          std::size_t overflow);

}  // namespace plat
