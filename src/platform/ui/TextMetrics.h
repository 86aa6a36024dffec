#pragma once
// The deterministic text measure of the headless UI. Screens compute frames from text sizes, and
// their tests compute the expected frames from these same rules, so the rules are a contract:
//
// Per font of point size s:
//   line height 1.2 s; ascender 0.95 s; descender -0.25 s; cap height 0.7 s; x-height 0.5 s.
// Advance of one grapheme cluster, what the screen draws as one glyph (a line's width is the
// sum of its clusters' advances; GraphemeClusters.h):
//   a cluster of one UTF-16 unit advances as the unit does:
//     wide units advance 1.0 s: U+1100..U+115F, U+2E80..U+A4CF, U+AC00..U+D7A3, U+F900..U+FAFF,
//       U+FE30..U+FE4F, U+FF00..U+FF60, U+FFE0..U+FFE6 (CJK, kana, Hangul, full-width forms);
//     every other unit advances 0.5 s;
//     line ends (U+000A, U+000D) and U+200B, U+2060, U+FEFF advance 0;
//   a cluster of more units that starts beyond the basic plane (an emoji, with or without a
//   skin tone, a family joined by U+200D, a flag of two regional indicators) or holds U+FE0F or
//   U+20E3 (a symbol or a keycap in the emoji look) advances 1.0 s, as a lone emoji always did;
//   any other cluster (a letter with its combining marks) advances as its first unit;
//   bold fonts advance 1.1 times as much; a kern attribute adds its points after every cluster.
//   `advance` is the rule for one unit on its own.
// Lines:
//   text breaks into paragraphs at line ends ("\n", "\r\n", "\r"); a line end at the very end
//   of the text starts no new line; an empty paragraph is an empty line.
//   Wrapping ends a line at the last break opportunity of its paragraph that fits the width.
//   The opportunities are those of the Unicode line-breaking rules (ICU's line break iterator,
//   see LineBreaks.h): after a run of blanks, after a hyphen or a slash before a word, between
//   and around CJK units; never inside a Latin word or a number ("8/12"), never before closing
//   punctuation ("。", ")", "!") nor after opening punctuation; a straight quote between a Han
//   character and a Latin name, and a comma before an opening quote, may break (LineBreaks.h).
//   Blanks at the end of a line hang past the width and are not counted in its width. A run
//   with no opportunity that fits breaks after its last whole word that fits; a word wider than
//   the line is cut at the cluster that overflows. Character wrapping breaks as word wrapping does: screens
//   ask for it on Chinese text mixed with Latin words, where a reader expects the words kept whole, and
//   Chinese breaks between any two characters under both. A line holds at least one
//   character; a cluster is never split, by a line, a cut or a truncation.
//   Clip and the truncating modes wrap by words when more than one line is allowed; the last
//   line allowed then holds the rest of its paragraph, clipped or truncated.
//   Truncation puts "…" (advance 0.5 s in the font of the unit next to it) at the tail, the head
//   or the middle and keeps as many units as fit with it (tail: the longest start; head: the
//   longest end; middle: units taken from the start and the end in turn). Text that does not
//   fit on the last allowed line, or that is followed by paragraphs that are not shown, is
//   truncated.
//   A line's height is the largest line height of the fonts on it (an empty line: the font's);
//   a paragraph's line spacing attribute adds that many points after each line but the last.
// Bounding size: width = the widest line, height = the sum of the line heights and spacings;
// (0, 0) for empty text. Not rounded; views that size to fit round up to whole points.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

// One laid-out line: the text shown (with "…" when truncated), the units of the source it shows,
// its width and height.
struct TextLine {
  std::string text;
  Range range;
  double width = 0;
  double height = 0;
  bool truncated = false;
};

class TextMetrics {
 public:
  static constexpr double kLineHeight = 1.2;
  static constexpr double kAscender = 0.95;
  static constexpr double kDescender = -0.25;
  static constexpr double kCapHeight = 0.7;
  static constexpr double kXHeight = 0.5;
  static constexpr double kNarrowAdvance = 0.5;
  static constexpr double kWideAdvance = 1.0;
  static constexpr double kBoldFactor = 1.1;
  static constexpr const char* kEllipsis = "…";

  static double lineHeight(const Font& font) { return font.pointSize() * kLineHeight; }
  static double ascender(const Font& font) { return font.pointSize() * kAscender; }
  static double descender(const Font& font) { return font.pointSize() * kDescender; }

  static bool isWide(char16_t unit);
  static double advance(char16_t unit, const Font& font);

  // The width of the text on one line (line ends advance nothing).
  static double width(std::string_view text, const Font& font);
  // Unset fonts are `font`.
  static double width(const AttributedString& text, const Font& font);

  // Lays the text out in `width` points (0 or less: no limit) on at most `maxLines` lines
  // (0: no limit).
  static std::vector<TextLine> layout(std::string_view text, const Font& font, double width, int maxLines = 0,
                                      LineBreakMode mode = LineBreakMode::WordWrap);
  static std::vector<TextLine> layout(const AttributedString& text, const Font& font, double width,
                                      int maxLines = 0, LineBreakMode mode = LineBreakMode::WordWrap);

  static Size boundingSize(std::string_view text, const Font& font, double width, int maxLines = 0,
                           LineBreakMode mode = LineBreakMode::WordWrap);
  static Size boundingSize(const AttributedString& text, const Font& font, double width, int maxLines = 0,
                           LineBreakMode mode = LineBreakMode::WordWrap);
  static Size sizeOf(const std::vector<TextLine>& lines, double lineSpacing = 0);

  // The text on one line of `width` points, truncated by `mode` when it does not fit.
  static std::string truncate(std::string_view text, const Font& font, double width,
                              LineBreakMode mode = LineBreakMode::TruncateTail);
};

}  // namespace plat
