/*
 * Measures text and breaks it into lines with fixed arithmetic on font sizes. Plain and attributed
 * strings are both turned into a flat list of units, each with its font and advance, so one layout
 * routine serves both. That routine walks the paragraphs, asks for the end of each line, and hands
 * the last allowed line to the clipping and ellipsis code when the mode or a limit of one line
 * calls for it. Break opportunities are looked up at most once per paragraph, after a first
 * overflow. Units point into the font list built with them, so the two must stay together.
 */
#include "platform/ui/TextMetrics.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/ui/GraphemeClusters.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/TextUnits.h"

namespace plat {

namespace {

// A unit of the text with the font it is shown in; a unit that continues a grapheme cluster
// advances nothing (its cluster's first unit carries the cluster's advance).
struct Unit {
  char16_t c;
  const Font* font;
  double advance;
  bool joined = false;
};

// A narrow unit (em 0.5) in a bold 20-point font advances 0.5 * 20 * 1.1 = 11. Kern is not
// included; fromAttributed adds it.
double clusterAdvance(const ClusterUnit& unit, const Font& font) {
  return unit.em * font.pointSize() * (font.isBold() ? TextMetrics::kBoldFactor : 1.0);
}

// Moving a Source keeps the font pointers valid, since a moved vector hands over its storage. A
// copy's units would still point into the fonts of the original.
struct Source {
  std::vector<Font> fonts;  // one per run (stable storage for the units' font pointers)
  std::vector<Unit> units;
  double lineSpacing = 0;
};

Source fromPlain(std::string_view text, const Font& font) {
  Source s;
  s.fonts.push_back(font);
  const std::u16string u = text::toUTF16(text);
  const auto clusters = clusterUnits(u);
  s.units.reserve(u.size());
  for (std::size_t i = 0; i < u.size(); ++i)
    s.units.push_back({u[i], &s.fonts[0], clusterAdvance(clusters[i], font), clusters[i].joined});
  return s;
}

Source fromAttributed(const AttributedString& text, const Font& font) {
  Source s;
  s.fonts.reserve(text.runs().size() + 1);
  s.fonts.push_back(font);
  // All fonts are stored before any pointer to them is taken, so growth of the vector cannot leave
  // one dangling. Index 0 is the fallback, and the font of run k is at k + 1.
  for (const auto& run : text.runs())
    s.fonts.push_back(run.attributes.font.value_or(font));
  const std::u16string& u = text.units();
  const auto clusters = clusterUnits(u);
  s.units.reserve(u.size());
  std::size_t r = 0;
  for (const auto& run : text.runs()) {
    const Font* f = &s.fonts[++r];
    // One value serves the whole text: the largest line spacing of its runs. Only boundingSize
    // uses it.
    s.lineSpacing = std::max(s.lineSpacing, run.attributes.lineSpacing);
    // Units are appended run by run, so an index into `units` equals the index in the text only
    // while the runs follow each other from 0 without gaps.
    for (std::size_t i = run.range.location; i < run.range.end(); ++i) {
      const double adv = clusterAdvance(clusters[i], *f);
      // Kern goes only to units that advance, so line ends and the later units of a cluster stay
      // at 0.
      s.units.push_back({u[i], f, adv == 0 ? 0 : adv + run.attributes.kern, clusters[i].joined});
    }
  }
  return s;
}

double ellipsisWidth(const Font& font) {
  return TextMetrics::width(TextMetrics::kEllipsis, font);
}

std::u16string unitsText(const std::vector<Unit>& u, std::size_t a, std::size_t b) {
  std::u16string out;
  out.reserve(b - a);
  for (std::size_t i = a; i < b; ++i)
    out.push_back(u[i].c);
  return out;
}

// A range of nothing but blanks has width 0 when trailing blanks are dropped.
double widthOf(const std::vector<Unit>& u, std::size_t a, std::size_t b, bool dropTrailingBlanks) {
  if (dropTrailingBlanks) {
    while (b > a && utf16::isBlank(u[b - 1].c))
      --b;
  }
  double w = 0;
  for (std::size_t i = a; i < b; ++i)
    w += u[i].advance;
  return w;
}

double heightOf(const std::vector<Unit>& u, std::size_t a, std::size_t b, const Font& fallback) {
  double h = 0;
  for (std::size_t i = a; i < b; ++i)
    h = std::max(h, TextMetrics::lineHeight(*u[i].font));
  return h > 0 ? h : TextMetrics::lineHeight(fallback);
}

// Absorbs rounding in sums of advances, so that text exactly as wide as the limit still fits; in
// doubles, 0.1 + 0.2 already comes out above 0.3.
constexpr double kEpsilon = 1e-9;

// The break opportunities of one paragraph [base, end), found when a line first overflows:
// most texts fit on their line and need none.
class ParagraphBreaks {
 public:
  // Keeps a reference to the units, which must outlive it. The cached opportunities count from
  // `base`, so each paragraph needs its own object.
  ParagraphBreaks(const std::vector<Unit>& units, std::size_t base, std::size_t end)
      : units_(units), base_(base), end_(end) {}

  // Where the line from `start` that overflows at `overflow` ends.
  std::size_t lineEnd(std::size_t start, std::size_t overflow) {
    if (!found_) {
      breaks_ = lineBreaks(unitsText(units_, base_, end_));
      found_ = true;
    }
    return lineEndBefore(breaks_, base_, start, overflow);
  }

 private:
  const std::vector<Unit>& units_;
  std::size_t base_, end_;
  bool found_ = false;
  std::vector<LineBreak> breaks_;
};

// The end of the line that starts at `start` within [start, end) of a paragraph: after the last
// break opportunity that fits, else after the last whole word that fits, else at the unit that
// overflows.
std::size_t lineEnd(const std::vector<Unit>& u, std::size_t start, std::size_t end, double width,
                    ParagraphBreaks& breaks) {
  // Without a limit the line takes the rest of the paragraph. Otherwise, take "ab cd" at 10 points
  // in a width of 20: "ab c" uses 20 and "d" overflows at index 4, so the line ends after the
  // blank, at 3.
  if (width <= 0) return end;
  double w = 0;
  std::size_t i = start;
  while (i < end) {
    // Blanks hang past the width.
    if (!utf16::isBlank(u[i].c) && i > start && w + u[i].advance > width + kEpsilon) break;
    w += u[i].advance;
    ++i;
  }
  if (i >= end) return end;
  std::size_t cut = breaks.lineEnd(start, i);
  // A line never ends inside a cluster: before it, or after it when it alone starts the line.
  if (cut > start && cut < end && u[cut].joined) {
    // Goes back to the first unit of the cluster that `cut` would split. If that is the line's own
    // start, the cut moves forward past the cluster instead, since an empty line would make no
    // progress. With units 2 and 3 joined into one cluster, a cut at 3 becomes 2.
    std::size_t before = cut;
    while (before > start && u[before].joined)
      --before;
    if (before > start) return before;
    while (cut < end && u[cut].joined)
      ++cut;
  }
  return cut;
}

// One line of units [a, b) made to fit `width` with an ellipsis.
TextLine truncated(const std::vector<Unit>& u, std::size_t a, std::size_t b, double width, LineBreakMode mode,
                   bool force, const Font& fallback) {
  TextLine line;
  // The range covers all of [a, b), including units that are dropped below.
  line.range = {a, b - a};
  line.height = heightOf(u, a, b, fallback);
  const double full = widthOf(u, a, b, true);
  // `force` marks a line with more text after it, which gets its ellipsis even when it fits by
  // itself.
  if ((full <= width + kEpsilon || width <= 0) && !force) {
    line.text = text::fromUTF16(unitsText(u, a, b));
    line.width = full;
    return line;
  }
  line.truncated = true;
  if (mode == LineBreakMode::Clip) {
    std::size_t e = a;
    double w = 0;
    while (e < b && (width <= 0 || w + u[e].advance <= width + kEpsilon))
      w += u[e++].advance;
    // When the cut falls inside a cluster, the part already taken is given back.
    while (e < b && e > a && u[e].joined)
      w -= u[--e].advance;
    line.text = text::fromUTF16(unitsText(u, a, e));
    line.width = widthOf(u, a, e, true);
    return line;
  }
  // Head truncation measures the ellipsis in the font of the first unit, the other modes in that
  // of the last.
  const Font& ellFont = b > a ? *u[mode == LineBreakMode::TruncateHead ? a : b - 1].font : fallback;
  const double ell = ellipsisWidth(ellFont);
  // At 10 points, "abcdefgh" in a width of 27 leaves 27 - 5 = 22 for text, so four letters of 5
  // fit: "abcd…", "…efgh" or "ab…gh", each 25 wide. Without a limit, all units fit beside the
  // ellipsis.
  const double room = width > 0 ? width - ell : full;
  std::size_t head = a;  // units [a, head) kept at the start
  std::size_t tail = b;  // units [tail, b) kept at the end
  double used = 0;
  // Whole clusters are kept or dropped.
  auto takeHead = [&]() {
    // Head and tail share `used` and stop where they meet, so no unit is kept twice.
    if (head >= tail) return false;
    std::size_t n = 1;
    while (head + n < tail && u[head + n].joined)
      ++n;
    double adv = 0;
    for (std::size_t k = 0; k < n; ++k)
      adv += u[head + k].advance;
    if (used + adv > room + kEpsilon) return false;
    used += adv;
    head += n;
    return true;
  };
  auto takeTail = [&]() {
    if (tail <= head) return false;
    std::size_t n = 1;
    // Grows `n` until units[tail - n] starts the cluster, because only that unit carries an
    // advance.
    while (tail - n > head && u[tail - n].joined)
      ++n;
    double adv = 0;
    for (std::size_t k = 1; k <= n; ++k)
      adv += u[tail - k].advance;
    if (used + adv > room + kEpsilon) return false;
    used += adv;
    tail -= n;
    return true;
  };
  if (mode == LineBreakMode::TruncateHead) {
    while (takeTail()) {
    }
  } else if (mode == LineBreakMode::TruncateMiddle) {
    bool fromStart = true;
    for (;;) {
      // When one side's next cluster does not fit, the other side is tried, as it may have a
      // narrower one. The loop ends once both fail in the same round.
      if (!(fromStart ? takeHead() : takeTail())) {
        if (!(fromStart ? takeTail() : takeHead())) break;
      }
      fromStart = !fromStart;
    }
  } else {
    while (takeHead()) {
    }
  }
  // Blanks next to the ellipsis are not shown.
  while (head > a && utf16::isBlank(u[head - 1].c))
    used -= u[--head].advance;
  line.text = text::fromUTF16(unitsText(u, a, head)) + TextMetrics::kEllipsis +
              text::fromUTF16(unitsText(u, tail, b));
  // `used` no longer counts the blanks removed before the ellipsis.
  line.width = used + ell;
  return line;
}

std::vector<TextLine> layoutUnits(const Source& s, const Font& fallback, double width, int maxLines,
                                  LineBreakMode mode) {
  std::vector<TextLine> lines;
  const auto& u = s.units;
  const std::size_t n = u.size();
  const bool truncating = mode == LineBreakMode::Clip || mode == LineBreakMode::TruncateHead ||
                          mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateMiddle;
  std::size_t p = 0;
  while (p < n) {
    std::size_t pe = p;
    while (pe < n && !utf16::isLineEnd(u[pe].c))
      ++pe;
    std::size_t next = pe;
    if (next < n) {
      // "\r\n" is one line end; taken as two, it would add an empty paragraph.
      next += (u[next].c == u'\r' && next + 1 < n && u[next + 1].c == u'\n') ? 2 : 1;
    }
    const bool morePara = next < n;
    ParagraphBreaks breaks(u, p, pe);
    std::size_t start = p;
    // The body runs once even for an empty paragraph, which gives it a line: "a\n\nb" makes three
    // lines, the middle one with the empty range [2, 2).
    do {
      const bool lastAllowed = maxLines > 0 && static_cast<int>(lines.size()) + 1 == maxLines;
      // Takes the whole rest of the paragraph as the last line. Wrapping modes come here only with
      // a limit of one line and are then clipped; with a higher limit their last line wraps like
      // the others.
      if (lastAllowed && (truncating || maxLines == 1)) {
        // True when text would remain unseen, in this paragraph or after it. So "a\nb" on one line
        // with tail truncation shows "a…" though "a" fits.
        const bool rest = morePara || (width > 0 && lineEnd(u, start, pe, width, breaks) < pe);
        const LineBreakMode m = truncating ? mode : LineBreakMode::Clip;
        lines.push_back(truncated(u, start, pe, width, m, rest && truncating, fallback));
        return lines;
      }
      const std::size_t e = lineEnd(u, start, pe, width, breaks);
      TextLine line;
      line.range = {start, e - start};
      line.text = text::fromUTF16(unitsText(u, start, e));
      line.width = widthOf(u, start, e, true);
      // An empty line has no units to measure, so it takes the font of the line end at `start`.
      line.height = heightOf(u, start, e, start < n ? *u[std::min(start, n - 1)].font : fallback);
      lines.push_back(std::move(line));
      if (maxLines > 0 && static_cast<int>(lines.size()) >= maxLines) return lines;
      start = e;
    } while (start < pe);
    p = next;
    if (p == pe) break;
  }
  return lines;
}

}  // namespace

bool TextMetrics::isWide(char16_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

double TextMetrics::advance(char16_t c, const Font& font) {
  // Zero-width space, word joiner and zero-width no-break space: break marks with no room.
  if (utf16::isLineEnd(c) || c == 0x200B || c == 0x2060 || c == 0xFEFF) return 0;
  const double em = isWide(c) ? kWideAdvance : kNarrowAdvance;
  return em * font.pointSize() * (font.isBold() ? kBoldFactor : 1.0);
}

double TextMetrics::width(std::string_view text, const Font& font) {
  double w = 0;
  for (const auto& unit : clusterUnits(text::toUTF16(text)))
    w += clusterAdvance(unit, font);
  return w;
}

// Trailing blanks count here, unlike in the width of a laid-out line.
double TextMetrics::width(const AttributedString& text, const Font& font) {
  const Source s = fromAttributed(text, font);
  return widthOf(s.units, 0, s.units.size(), false);
}

std::vector<TextLine> TextMetrics::layout(std::string_view text, const Font& font, double width, int maxLines,
                                          LineBreakMode mode) {
  return layoutUnits(fromPlain(text, font), font, width, maxLines, mode);
}

std::vector<TextLine> TextMetrics::layout(const AttributedString& text, const Font& font, double width,
                                          int maxLines, LineBreakMode mode) {
  return layoutUnits(fromAttributed(text, font), font, width, maxLines, mode);
}

// Spacing goes between lines only: two lines of height 12 with spacing 3 make 27. No lines give a
// size of 0 by 0.
Size TextMetrics::sizeOf(const std::vector<TextLine>& lines, double lineSpacing) {
  Size size;
  for (const auto& line : lines) {
    size.width = std::max(size.width, line.width);
    size.height += line.height;
  }
  if (lines.size() > 1) size.height += lineSpacing * static_cast<double>(lines.size() - 1);
  return size;
}

Size TextMetrics::boundingSize(std::string_view text, const Font& font, double width, int maxLines,
                               LineBreakMode mode) {
  return sizeOf(layout(text, font, width, maxLines, mode));
}

// Builds the Source itself rather than calling layout, because the returned lines do not carry the
// line spacing.
Size TextMetrics::boundingSize(const AttributedString& text, const Font& font, double width, int maxLines,
                               LineBreakMode mode) {
  const Source s = fromAttributed(text, font);
  return sizeOf(layoutUnits(s, font, width, maxLines, mode), s.lineSpacing);
}

// Wrapping modes become Clip, so the result is cut without an ellipsis. Empty text lays out to no
// lines and gives an empty string.
std::string TextMetrics::truncate(std::string_view text, const Font& font, double width, LineBreakMode mode) {
  const auto lines =
      layout(text, font, width, 1,
             mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap ? LineBreakMode::Clip : mode);
  return lines.empty() ? std::string() : lines.front().text;
}

}  // namespace plat
