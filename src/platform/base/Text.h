#pragma once
// Text helpers that count, index and cut UTF-8 text in UTF-16 units, as the platform's strings
// do: a character outside the Basic Multilingual Plane (most emoji) counts 2. Offsets that fall
// inside a surrogate pair or past the end are clamped to the nearest valid boundary below.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat::text {

std::size_t utf16Length(std::string_view utf8);
std::u16string toUTF16(std::string_view utf8);
std::string fromUTF16(std::u16string_view utf16);

// The UTF-16 unit at `index` (0 past the end).
char16_t characterAt(std::string_view utf8, std::size_t index);
// `length` units from `start`; both are clamped to the text.
std::string substring(std::string_view utf8, std::size_t start, std::size_t length);
std::string substringFrom(std::string_view utf8, std::size_t start);
std::string substringTo(std::string_view utf8, std::size_t end);
// UTF-16 offset of the first occurrence of `needle` at or after `from`, or npos.
std::size_t find(std::string_view utf8, std::string_view needle, std::size_t from = 0);
inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Case mapping and folding over the whole Unicode range (locale independent).
std::string lowercase(std::string_view utf8);
std::string uppercase(std::string_view utf8);
std::string foldCase(std::string_view utf8);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Removes white space (blanks and tabs), or white space and line ends, at both ends.
std::string trimWhitespace(std::string_view utf8);
std::string trimWhitespaceAndNewlines(std::string_view utf8);

// Every occurrence of `what` in `text` replaced by `with`, left to right, never inside what was
// put in; an empty `what` changes nothing.
void replaceAll(std::string& text, std::string_view what, std::string_view with);

// The text as HTML text or an attribute value: "&", "<", ">", '"' and "'" as their entities.
std::string escapeHTML(std::string_view text);

// Whether the text is empty or only ASCII white space and line ends (" \t\r\n\v\f"); the
// trims above also count Unicode spaces.
inline bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// The start of the composed character sequence (a surrogate pair, a letter with its combining
// marks, an emoji sequence) that holds the unit at `index`: `index` itself where a sequence
// starts, the length for an index at or past the end.
std::size_t composedSequenceStart(std::u16string_view units, std::size_t index);
// Where a piece of the text that starts at `from` ends when it may hold at most `limit` units
// (the text cut into messages): the end of the text when that is within reach; else the start of
// the composed character sequence the limit falls in, so that the sequence travels whole in the
// next piece. A sequence that began at or before `from` is longer than a whole piece (a letter
// with hundreds of marks): it is cut at the limit, moved back one unit where that would split a
// surrogate pair. Past `from` for a limit of 1 or more (a pair that a limit of 1 cannot hold is
// kept whole).
std::size_t pieceEnd(std::u16string_view units, std::size_t from, std::size_t limit);
// The last word boundary at or before `index` (the Unicode word rules: between words, spaces and
// punctuation, never inside a word or a composed character sequence; a dictionary finds the words
// of a text written without spaces), 0 when only the start is one; the length past the end.
std::size_t wordBoundaryBefore(std::u16string_view units, std::size_t index);
// The text cut into its composed character sequences, in order ("" gives none).
std::vector<std::u16string> composedSequences(std::u16string_view units);

// Whether the bytes are well-formed UTF-8.
bool isValidUTF8(std::string_view bytes);
// The bytes as well-formed UTF-8: each ill-formed sequence becomes U+FFFD, as a JSON writer
// replaces it; well-formed text comes back unchanged.
std::string validUTF8(std::string_view bytes);

}  // namespace plat::text
