#pragma once
// The typesetter of rich text: an attributed string laid out into a rectangle as lines of runs,
// with the platform's text-frame conventions (line origins on the base line, y pointing up from
// the bottom of the rectangle), line truncation with a token and the drawing of runs.
//
// Metrics are TextMetrics' (see there), so tests compute what to expect from the same rules:
//   - a grapheme cluster's advance is TextMetrics' in the run's font (12-point system font when
//     the run has none) plus its kern, carried by its first unit (the others advance 0, and no
//     line or truncation splits it); a run with a run delegate advances the delegate's width (its
//     first unit; further units advance 0) and rises to the delegate's ascent and descent;
//   - a font run's ascent is the font's ascender (0.95 s), its descent minus the descender
//     (0.25 s), its leading the rest of the line height (0 with these metrics);
//   - a line's ascent, descent and leading are the largest of its runs' (an empty line: those of
//     the font at its place); its width is the sum of its runs' widths without trailing blanks;
//   - lines break as TextMetrics' wrapping does, under every line break mode of the paragraph
//     (at the Unicode line-breaking rules' opportunities: after blanks, around CJK units, never
//     inside a Latin word; an overflowing word cut at the unit that overflows), and an inline
//     object is a break opportunity on both sides; paragraphs end at line ends, which belong
//     to no run;
//   - the first line's top touches the top of the rectangle; after each line comes its
//     paragraph's line spacing: the paragraph style's minimum line spacing (limited by a non-zero
//     maximum) plus its adjustment, or without a paragraph style the line-spacing attribute;
//   - lines are kept while their bottom (origin y minus descent) stays inside the rectangle;
//   - a line's origin x follows its paragraph's alignment (left, centre, right; natural and
//     justified are left).

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"

namespace plat {

class GraphicsContext;

// Units of one line that share their attributes.
struct TypesetRun {
  // The units of the source it shows (a truncation token's run covers none).
  Range range;
  TextAttributes attributes;
  std::u16string units;
  // Position of its first glyph from the line's origin.
  double x = 0;
  double ascent = 0;
  double descent = 0;
  double leading = 0;
  double width = 0;

  std::string text() const;
};

struct TypesetLine {
  Range range;
  std::vector<TypesetRun> runs;
  double ascent = 0;
  double descent = 0;
  double leading = 0;
  double width = 0;
  bool truncated = false;
  double height() const { return ascent + descent + leading; }
};

struct TextFrame {
  Rect path;
  // The lines that fit, top first, and their origins relative to the rectangle's bottom left.
  std::vector<TypesetLine> lines;
  std::vector<Point> lineOrigins;
  // Whether the text had more lines than fit.
  bool clipped = false;
};

class TextFramesetter {
 public:
  static constexpr double kDefaultFontSize = 12;

  static TextFrame createFrame(const AttributedString& text, const Rect& path);
  // The whole text as one line, without wrapping (line ends included as text).
  static TypesetLine createLine(const AttributedString& text);
  // The line cut at its end so that what is kept and the token fit in `width`; nothing when
  // the token alone is wider. The token is put even when the whole line would fit: a caller
  // truncates because more text follows.
  static std::optional<TypesetLine> truncateLine(const TypesetLine& line, double width,
                                                 const TypesetLine& token);
  // The bounds of the line's glyphs from its origin: x 0, y from minus the descent.
  static Rect imageBounds(const TypesetLine& line);
  // Draws a run's text with its base line starting at `position`, in a context whose y axis
  // points up. Inline objects draw nothing: their owners draw them.
  static void drawRun(GraphicsContext& context, const TypesetRun& run, Point position);
};

}  // namespace plat
