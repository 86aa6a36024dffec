#include "platform/base/Text.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace plat::text {

namespace {

// Ill-formed bytes become U+FFFD, so every text has a UTF-16 form to count in.
icu::UnicodeString decode(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string encode(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// Moves an offset that splits a surrogate pair down to the pair's start, and one past the end
// down to the end.
int32_t boundaryAtOrBelow(const icu::UnicodeString& s, std::size_t offset) {
  const int32_t length = s.length();
  if (offset >= static_cast<std::size_t>(length)) return length;
  auto at = static_cast<int32_t>(offset);
  if (at > 0 && U16_IS_TRAIL(s.charAt(at)) && U16_IS_LEAD(s.charAt(at - 1))) --at;
  return at;
}

bool isBlankCharacter(UChar32 c) {
  return u_isblank(c) != 0;
}

bool isBlankOrNewline(UChar32 c) {
  if (c >= 0x0A && c <= 0x0D) return true;
  if (c == 0x85) return true;
  const auto type = u_charType(c);
  return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
         isBlankCharacter(c);
}

// Trims on the UTF-8 bytes themselves, so whatever lies between the trimmed ends (ill-formed
// bytes included) is kept exactly.
template <class Predicate>
std::string trim(std::string_view utf8, Predicate isSpace) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  int32_t start = 0;
  while (start < length) {
    int32_t next = start;
    UChar32 c = 0;
    U8_NEXT(bytes, next, length, c);
    if (c < 0 || !isSpace(c)) break;
    start = next;
  }
  int32_t end = length;
  while (end > start) {
    int32_t previous = end;
    UChar32 c = 0;
    U8_PREV(bytes, start, previous, c);
    if (c < 0 || !isSpace(c)) break;
    end = previous;
  }
  return std::string(utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  return static_cast<std::size_t>(decode(utf8).length());
}

std::u16string toUTF16(std::string_view utf8) {
  const auto s = decode(utf8);
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

std::string fromUTF16(std::u16string_view utf16) {
  return encode(icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size())));
}

char16_t characterAt(std::string_view utf8, std::size_t index) {
  const auto s = decode(utf8);
  if (index >= static_cast<std::size_t>(s.length())) return 0;
  return s.charAt(static_cast<int32_t>(index));
}

std::string substring(std::string_view utf8, std::size_t start, std::size_t length) {
  const auto s = decode(utf8);
  // Both ends of [start, start + length) are clamped, each on its own.
  const int32_t from = boundaryAtOrBelow(s, start);
  const std::size_t end = length > npos - start ? npos : start + length;
  const int32_t to = std::max(from, boundaryAtOrBelow(s, end));
  return encode(s.tempSubStringBetween(from, to));
}

std::string substringFrom(std::string_view utf8, std::size_t start) {
  return substring(utf8, start, npos);
}

std::string substringTo(std::string_view utf8, std::size_t end) {
  return substring(utf8, 0, end);
}

std::size_t find(std::string_view utf8, std::string_view needle, std::size_t from) {
  if (needle.empty()) return npos;
  const auto s = decode(utf8);
  if (from >= static_cast<std::size_t>(s.length())) return npos;
  const int32_t at = s.indexOf(decode(needle), boundaryAtOrBelow(s, from));
  return at < 0 ? npos : static_cast<std::size_t>(at);
}

std::string lowercase(std::string_view utf8) {
  return encode(decode(utf8).toLower(icu::Locale::getRoot()));
}

std::string uppercase(std::string_view utf8) {
  return encode(decode(utf8).toUpper(icu::Locale::getRoot()));
}

std::string foldCase(std::string_view utf8) {
  return encode(decode(utf8).foldCase(U_FOLD_CASE_DEFAULT));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return decode(a).caseCompare(decode(b), U_FOLD_CASE_DEFAULT) == 0;
}

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  std::size_t at = text.find(what);
  if (at == std::string::npos) return;
  // Built anew rather than replaced in place: fewer moves, and no overlap for the compiler to doubt.
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (; at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    out.append(with);
    from = at + what.size();
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

std::string trimWhitespace(std::string_view utf8) {
  return trim(utf8, isBlankCharacter);
}

std::string trimWhitespaceAndNewlines(std::string_view utf8) {
  return trim(utf8, isBlankOrNewline);
}

bool isValidUTF8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(data, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string validUTF8(std::string_view bytes) {
  if (isValidUTF8(bytes)) return std::string(bytes);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  std::string out;
  out.reserve(bytes.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(data, i, length, c);
    if (c < 0)
      out += "\xEF\xBF\xBD";
    else
      out.append(bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
  }
  return out;
}

std::size_t composedSequenceStart(std::u16string_view units, std::size_t index) {
  if (index >= units.size()) return units.size();
  if (index == 0) return 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !breaks) {
    // Without the break rules, at least never split a surrogate pair.
    return U16_IS_TRAIL(units[index]) && U16_IS_LEAD(units[index - 1]) ? index - 1 : index;
  }
  const icu::UnicodeString text(false, reinterpret_cast<const UChar*>(units.data()),
                                static_cast<int32_t>(units.size()));
  breaks->setText(text);
  if (breaks->isBoundary(static_cast<int32_t>(index))) return index;
  // preceding() first moves an offset inside a surrogate pair to the pair's start and then
  // answers the boundary before that; the boundary before the following one is the start.
  breaks->following(static_cast<int32_t>(index));
  const int32_t before = breaks->previous();
  return before == icu::BreakIterator::DONE ? 0 : static_cast<std::size_t>(before);
}

std::size_t pieceEnd(std::u16string_view units, std::size_t from, std::size_t limit) {
  if (from >= units.size() || limit >= units.size() - from) return units.size();
  if (limit == 0) return from;
  const std::size_t end = from + limit;
  if (const std::size_t start = composedSequenceStart(units, end); start > from) return start;
  if (!(U16_IS_TRAIL(units[end]) && U16_IS_LEAD(units[end - 1]))) return end;
  return end - 1 > from ? end - 1 : end + 1;
}

std::size_t wordBoundaryBefore(std::u16string_view units, std::size_t index) {
  if (index >= units.size()) return units.size();
  if (index == 0) return 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
  // Without the word rules no cut is known to fall between words.
  if (U_FAILURE(status) || !breaks) return 0;
  const icu::UnicodeString text(false, reinterpret_cast<const UChar*>(units.data()),
                                static_cast<int32_t>(units.size()));
  breaks->setText(text);
  if (breaks->isBoundary(static_cast<int32_t>(index))) return index;
  const int32_t before = breaks->preceding(static_cast<int32_t>(index));
  return before == icu::BreakIterator::DONE ? 0 : static_cast<std::size_t>(before);
}

std::vector<std::u16string> composedSequences(std::u16string_view units) {
  std::vector<std::u16string> sequences;
  if (units.empty()) return sequences;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !breaks) {
    for (std::size_t i = 0; i < units.size();) {
      const std::size_t width =
          U16_IS_LEAD(units[i]) && i + 1 < units.size() && U16_IS_TRAIL(units[i + 1]) ? 2 : 1;
      sequences.emplace_back(units.substr(i, width));
      i += width;
    }
    return sequences;
  }
  const icu::UnicodeString text(false, reinterpret_cast<const UChar*>(units.data()),
                                static_cast<int32_t>(units.size()));
  breaks->setText(text);
  int32_t start = breaks->first();
  for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next())
    sequences.emplace_back(
        units.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
  return sequences;
}

std::string escapeHTML(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace plat::text
