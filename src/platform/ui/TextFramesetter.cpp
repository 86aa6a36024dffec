/*
 * Turns an attributed string into lines of measured runs placed in a rectangle, cuts such a line
 * to make room for a token, and draws single runs. Layout first computes one advance per UTF-16
 * unit, and the later steps index that vector by position in the whole text. Paragraphs are
 * wrapped at their break opportunities into lines, which are then stacked from the top edge down
 * until one does not fit. Nothing is kept between calls: a line carries the units, attributes and
 * metrics that cutting and drawing need.
 */
#include "platform/ui/TextFramesetter.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/ui/GraphemeClusters.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextUnits.h"

namespace plat {

namespace {

Font fontOf(const TextAttributes& attributes) {
  return attributes.font ? *attributes.font : Font::systemFont(TextFramesetter::kDefaultFontSize);
}

// Advances of every unit of the text: a grapheme cluster's first unit carries the cluster's.
std::vector<double> advances(const AttributedString& text) {
  // The initial zeros remain for the later units of an inline object, whose whole width sits on
  // its first unit.
  std::vector<double> out(text.length(), 0);
  const auto& units = text.units();
  const auto clusters = clusterUnits(units);
  for (const auto& run : text.runs()) {
    if (run.attributes.runDelegate) {
      if (run.range.length) out[run.range.location] = run.attributes.runDelegate->width();
      continue;
    }
    const Font font = fontOf(run.attributes);
    // With an em of 0.5, a regular 12-point font gives 6 points and a bold one 6.6; kern is added
    // afterwards, unscaled.
    const double scale = font.pointSize() * (font.isBold() ? TextMetrics::kBoldFactor : 1.0);
    for (std::size_t i = run.range.location; i < run.range.end(); ++i)
      out[i] =
          utf16::isLineEnd(units[i]) || clusters[i].joined ? 0 : clusters[i].em * scale + run.attributes.kern;
  }
  return out;
}

// The units of the cluster that starts at `i` of [.., end).
std::size_t clusterSize(const std::vector<ClusterUnit>& clusters, std::size_t i, std::size_t end) {
  // `i` must be the first unit of a cluster. The result is at least 1, so loops that step by it
  // always move on.
  std::size_t n = 1;
  while (i + n < end && clusters[i + n].joined)
    ++n;
  return n;
}

void measure(TypesetRun& run) {
  if (run.attributes.runDelegate) {
    run.ascent = run.attributes.runDelegate->ascent();
    run.descent = run.attributes.runDelegate->descent();
    run.leading = 0;
    return;
  }
  const Font font = fontOf(run.attributes);
  run.ascent = font.ascender();
  // The descender is a negative offset, while a run stores its reach below the base line as a
  // positive number.
  run.descent = -font.descender();
  // Clamped so that rounding in a case like 14.4 - 11.4 - 3 (12 points) cannot leave a negative
  // leading.
  run.leading = std::max(0.0, font.lineHeight() - run.ascent - run.descent);
}

// A line of the units [start, end) of the text.
TypesetLine makeLine(const AttributedString& text, const std::vector<double>& adv, std::size_t start,
                     std::size_t end) {
  TypesetLine line;
  line.range = {start, end - start};
  double x = 0;
  // Each source run is intersected with the line, so a run that crosses a line break gives a piece
  // to both lines: for the line [4, 9), a run [0, 6) contributes [4, 6).
  for (const auto& source : text.runs()) {
    const std::size_t from = std::max(start, source.range.location);
    const std::size_t to = std::min(end, source.range.end());
    if (from >= to) continue;
    TypesetRun run;
    run.range = {from, to - from};
    run.attributes = source.attributes;
    run.units = text.units().substr(from, to - from);
    run.x = x;
    for (std::size_t i = from; i < to; ++i)
      run.width += adv[i];
    measure(run);
    x += run.width;
    line.runs.push_back(std::move(run));
  }
  // No run overlaps an empty range, so the attributes at `start` supply the height. The probe is
  // measured but not added, which leaves the line without runs and with width 0.
  if (line.runs.empty()) {
    TypesetRun probe;
    probe.attributes = text.attributesAt(start);
    measure(probe);
    line.ascent = probe.ascent;
    line.descent = probe.descent;
    line.leading = probe.leading;
    return line;
  }
  for (const auto& run : line.runs) {
    line.ascent = std::max(line.ascent, run.ascent);
    line.descent = std::max(line.descent, run.descent);
    line.leading = std::max(line.leading, run.leading);
  }
  // Trailing blanks are taken off the line's width but stay in its runs, so a line can be narrower
  // than its runs together.
  double trailing = 0;
  for (std::size_t i = end; i > start && utf16::isBlank(text.units()[i - 1]); --i)
    trailing += adv[i - 1];
  line.width = x - trailing;
  return line;
}

// Whether each unit belongs to an inline object.
std::vector<bool> objectUnits(const AttributedString& text) {
  std::vector<bool> out(text.length(), false);
  for (const auto& run : text.runs())
    if (run.attributes.runDelegate)
      for (std::size_t i = run.range.location; i < run.range.end(); ++i)
        out[i] = true;
  return out;
}

// Where the line starting at `start` of the paragraph [base, end) ends; `breaks` are the
// paragraph's break opportunities, indexed from `base`.
std::size_t lineEnd(const AttributedString& text, const std::vector<double>& adv,
                    const std::vector<LineBreak>& breaks, std::size_t base, std::size_t start,
                    std::size_t end, double width) {
  // Positions here count from the start of the text, while `breaks` counts from `base`. With
  // letters of 6 points and a width of 40, six letters use 36 and the seventh would reach 42, so
  // the overflow is at `start` + 6.
  const auto& units = text.units();
  const auto clusters = clusterUnits(units);
  double used = 0;
  std::size_t i = start;
  while (i < end) {
    const std::size_t size = clusterSize(clusters, i, end);
    double a = 0;
    for (std::size_t k = 0; k < size; ++k)
      a += adv[i + k];
    // Blanks hang past the width and never overflow. `i > start` accepts the first cluster however
    // wide it is, so an overflow always has something before it.
    if (!utf16::isBlank(units[i]) && i > start && used + a > width)
      return lineEndBefore(breaks, base, start, i);
    used += a;
    i += size;
  }
  return end;
}

// Uses the style at the line's first unit. Minimum 4, maximum 3 and adjustment 1 give 3 + 1 = 4.
// The adjustment is added after the limits, so a negative one can take the gap below 0.
double lineGap(const AttributedString& text, const TypesetLine& line) {
  const auto attributes = text.attributesAt(line.range.location);
  if (!attributes.paragraphStyle) return attributes.lineSpacing;
  const auto& style = *attributes.paragraphStyle;
  double gap = std::max(0.0, style.minimumLineSpacing);
  if (style.maximumLineSpacing > 0) gap = std::min(gap, style.maximumLineSpacing);
  return gap + style.lineSpacingAdjustment;
}

// A 40-point line centred in 100 points starts at 30. A line wider than the path gets a negative x
// when centred or right-aligned.
double originX(const AttributedString& text, const TypesetLine& line, double width) {
  const auto attributes = text.attributesAt(line.range.location);
  const auto alignment =
      attributes.paragraphStyle ? attributes.paragraphStyle->alignment : TextAlignment::Natural;
  switch (alignment) {
    case TextAlignment::Center:
      return (width - line.width) / 2;
    case TextAlignment::Right:
      return width - line.width;
    default:
      return 0;
  }
}

}  // namespace

std::string TypesetRun::text() const {
  return text::fromUTF16(units);
}

TextFrame TextFramesetter::createFrame(const AttributedString& text, const Rect& path) {
  TextFrame frame;
  frame.path = path;
  const auto adv = advances(text);
  const auto objects = objectUnits(text);
  const auto& units = text.units();
  std::vector<TypesetLine> lines;
  std::size_t start = 0;
  const std::size_t length = units.size();
  while (start < length) {
    std::size_t paragraphEnd = start;
    while (paragraphEnd < length && !utf16::isLineEnd(units[paragraphEnd]))
      ++paragraphEnd;
    if (paragraphEnd == start) {
      lines.push_back(makeLine(text, adv, start, start));
    } else {
      // Found once for all lines of the paragraph. Index 0 is the unit at `start`, hence `k -
      // start` below.
      std::vector<LineBreak> breaks =
          lineBreaks(std::u16string_view(units).substr(start, paragraphEnd - start));
      // Embedded objects stand alone: a line may break on either side of one.
      for (std::size_t k = start + 1; k < paragraphEnd; ++k)
        if (objects[k - 1] || objects[k]) breaks[k - start] = LineBreak::Allowed;
      for (std::size_t i = start; i < paragraphEnd;) {
        const std::size_t end = lineEnd(text, adv, breaks, start, i, paragraphEnd, path.size.width);
        lines.push_back(makeLine(text, adv, i, end));
        i = end;
      }
    }
    // Steps over the line end, with "\r\n" as one, so it falls in no line's range.
    start = paragraphEnd;
    if (start < length)
      start += (units[start] == u'\r' && start + 1 < length && units[start + 1] == u'\n') ? 2 : 1;
  }

  double top = path.size.height;
  for (auto& line : lines) {
    // With height 30 and 12-point lines (ascent 11.4, descent 3, no gap), the base lines are at
    // 18.6 and 4.2; a third would be at -10.2, so two lines are kept.
    const double y = top - line.ascent;
    // The tolerance keeps a line whose bottom is at 0 but for rounding. The first line that fails
    // ends the frame, even if a later one is shorter.
    if (y - line.descent < -1e-9) {
      frame.clipped = true;
      break;
    }
    // The origin and the gap are read before the line is moved away. Both vectors grow together,
    // so an index names the same line in each.
    frame.lineOrigins.push_back({originX(text, line, path.size.width), y});
    top = y - line.descent - line.leading - lineGap(text, line);
    frame.lines.push_back(std::move(line));
  }
  return frame;
}

TypesetLine TextFramesetter::createLine(const AttributedString& text) {
  return makeLine(text, advances(text), 0, text.length());
}

std::optional<TypesetLine> TextFramesetter::truncateLine(const TypesetLine& line, double width,
                                                         const TypesetLine& token) {
  const double tokenWidth = token.width;
  if (tokenWidth > width) return std::nullopt;
  TypesetLine out;
  // The range stays that of the uncut line; the ranges of the kept runs tell what is still shown.
  out.range = line.range;
  out.truncated = true;
  double x = 0;
  bool full = false;
  for (const auto& run : line.runs) {
    if (full) break;
    // A run does not store its advances, so they are computed again from its units and attributes,
    // indexed from the run's own start.
    AttributedString alone(text::fromUTF16(run.units), run.attributes);
    const auto adv = advances(alone);
    const auto clusters = clusterUnits(run.units);
    TypesetRun kept = run;
    kept.units.clear();
    kept.width = 0;
    kept.x = x;
    for (std::size_t i = 0; i < run.units.size();) {
      const std::size_t size = clusterSize(clusters, i, run.units.size());
      double a = 0;
      for (std::size_t k = 0; k < size; ++k)
        a += adv[i + k];
      // Room for the token is reserved at each step: with width 40 and letters and token of 6
      // each, five letters fit (30 + 6) and a sixth would need 42. The first cluster that fails
      // ends the cut, so nothing after it is pulled forward.
      if (x + kept.width + a + tokenWidth > width) {
        full = true;
        break;
      }
      kept.units.append(run.units, i, size);
      kept.width += a;
      i += size;
    }
    kept.range.length = kept.units.size();
    if (!kept.units.empty()) {
      x += kept.width;
      out.runs.push_back(std::move(kept));
    }
  }
  for (auto run : token.runs) {
    // The empty range marks where the kept text ends, or the line's start when nothing was kept.
    run.range = {out.runs.empty() ? line.range.location : out.runs.back().range.end(), 0};
    run.x = x + run.x;
    out.runs.push_back(std::move(run));
  }
  for (const auto& run : out.runs) {
    out.ascent = std::max(out.ascent, run.ascent);
    out.descent = std::max(out.descent, run.descent);
    out.leading = std::max(out.leading, run.leading);
  }
  out.width = x + tokenWidth;
  return out;
}

Rect TextFramesetter::imageBounds(const TypesetLine& line) {
  return Rect{{0, -line.descent}, {line.width, line.ascent + line.descent}};
}

void TextFramesetter::drawRun(GraphicsContext& context, const TypesetRun& run, Point position) {
  if (run.attributes.runDelegate || run.units.empty()) return;
  const Font font = fontOf(run.attributes);
  const Color color = run.attributes.foregroundColor.value_or(Color(0, 0, 0));
  context.save();
  context.translate(position.x, position.y);
  context.scale(1, -1);  // text upright again, base line at y 0
  context.drawText(run.text(), Rect{{0, -run.ascent}, {run.width, run.ascent + run.descent}}, font, color,
                   TextAlignment::Left, 1, LineBreakMode::Clip);
  if (run.attributes.underlineStyle) {
    context.setFillColor(color);
    // y points down after the flip, so this bar lies below the base line. It is 0.75 thick at 12
    // points and never thinner than 0.5.
    context.fillRect(Rect{{0, 1}, {run.width, std::max(0.5, font.pointSize() / 16)}});
  }
  context.restore();
}

}  // namespace plat
