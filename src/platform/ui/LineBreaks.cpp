/*
 * Marks how a line may start at each UTF-16 position of a text, then picks the line's end from
 * those marks. lineBreaks first lets ICU's word and line iterators raise the marks, next adds the
 * breaks around quotes and commas, and last clears those inside a character. lineEndBefore only
 * reads the result, scanning back from the overflow.
 */
#include "platform/ui/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <memory>

#include "platform/ui/GraphemeClusters.h"

namespace plat {

namespace {

struct CodePoint {
  UChar32 c = 0;
  std::size_t at = 0;  // the unit it starts at
};

std::vector<CodePoint> codePoints(std::u16string_view text) {
  std::vector<CodePoint> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    UChar32 c = 0;
    // U16_NEXT moves i on by one unit, or two for a surrogate pair, which is why the start is
    // saved first.
    U16_NEXT(text.data(), i, text.size(), c);
    out.push_back({c, at});
  }
  return out;
}

bool isQuote(UChar32 c) {
  return u_getIntPropertyValue(c, UCHAR_LINE_BREAK) == U_LB_QUOTATION;
}

bool isComma(UChar32 c) {
  return c == u',' || c == 0xFF0C || c == 0x3001;
}

bool isEastAsian(UChar32 c) {
  const auto width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

// A letter or digit of a run that is not East Asian: what a quote may open or close.
bool isLatinSide(UChar32 c) {
  // The test is by exclusion, so punctuation that is not wide counts as well as letters and
  // digits.
  return !isEastAsian(c) && !u_isspace(c) && !isQuote(c);
}

// Marks are only raised, never lowered, by the enum's order None < WordEnd < Allowed. The vector
// needs size + 1 entries, since the end of the text is a boundary too. A null iterator adds
// nothing.
void runIterator(icu::BreakIterator* iterator, const icu::UnicodeString& units, std::size_t size,
                 std::vector<LineBreak>& out, LineBreak kind) {
  if (!iterator) return;
  iterator->setText(units);
  for (int32_t at = iterator->first(); at != icu::BreakIterator::DONE; at = iterator->next())
    if (at >= 0 && static_cast<std::size_t>(at) <= size && out[static_cast<std::size_t>(at)] < kind)
      out[static_cast<std::size_t>(at)] = kind;
}

}  // namespace

std::vector<LineBreak> lineBreaks(std::u16string_view text) {
  std::vector<LineBreak> out(text.size() + 1, LineBreak::None);
  out.front() = LineBreak::Allowed;
  out.back() = LineBreak::Allowed;
  if (text.empty()) return out;
  // One iterator of each kind per thread: making one loads the rules, which is slow next to using
  // one.
  UErrorCode lineStatus = U_ZERO_ERROR, wordStatus = U_ZERO_ERROR;
  thread_local std::unique_ptr<icu::BreakIterator> line(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), lineStatus));
  thread_local std::unique_ptr<icu::BreakIterator> word(
      icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), wordStatus));
  // This constructor refers to the caller's characters without copying them; false says they need
  // not end in a null.
  const icu::UnicodeString units(false, text.data(), static_cast<int32_t>(text.size()));
  runIterator(word.get(), units, text.size(), out, LineBreak::WordEnd);
  runIterator(line.get(), units, text.size(), out, LineBreak::Allowed);

  const auto points = codePoints(text);
  for (std::size_t k = 1; k < points.size(); ++k) {
    const UChar32 before = points[k - 1].c, here = points[k].c;
    const UChar32 after = k + 1 < points.size() ? points[k + 1].c : 0;
    const UChar32 earlier = k >= 2 ? points[k - 2].c : 0;
    const bool opensLatin = isQuote(here) && after != 0 && isLatinSide(after);
    const bool closesLatin = isQuote(before) && earlier != 0 && isLatinSide(earlier);
    // In 请"Bob"加 the opening quote at 1 follows a Han character and precedes B, so 1 is allowed;
    // at 6 the quote before 加 closes after b, so 6 is allowed.
    if ((isEastAsian(before) && opensLatin) || (closesLatin && isEastAsian(here)) ||
        (isComma(before) && opensLatin))
      out[points[k].at] = LineBreak::Allowed;
  }
  // Never inside a surrogate pair or a grapheme cluster, whatever the iterators said.
  for (const auto& point : points)
    if (point.c > 0xFFFF) out[point.at + 1] = LineBreak::None;
  // This runs after the quote rules so that it can also undo a break they set inside a cluster.
  const auto clusters = clusterUnits(text);
  for (std::size_t i = 0; i < clusters.size(); ++i)
    if (clusters[i].joined) out[i] = LineBreak::None;
  return out;
}

std::size_t lineEndBefore(const std::vector<LineBreak>& breaks, std::size_t base, std::size_t start,
                          std::size_t overflow) {
  // Positions tried are above start, hence never 0, so 0 can mean none found. With start 10,
  // overflow 16, a word end at 14 and an allowed break at 12, the answer is 12; without the
  // allowed break it is 14. The result is past start, so a line takes at least one unit.
  std::size_t wordEnd = 0;
  for (std::size_t j = overflow; j > start; --j) {
    const LineBreak kind = breaks[j - base];
    if (kind == LineBreak::Allowed) return j;
    if (kind == LineBreak::WordEnd && wordEnd == 0) wordEnd = j;
  }
  return wordEnd != 0 ? wordEnd : overflow;
}

}  // namespace plat
