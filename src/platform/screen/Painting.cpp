#include "platform/screen/Painting.h"

#include <cairo.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Text.h"
#include "platform/image/CairoSurface.h"
#include "platform/screen/FrameRecorder.h"

namespace plat::paint {

namespace {

// Most texts of the app are Chinese: the CJK family first, the system's sans-serif after. Its
// monospaced cut gives every narrow character half an em and every wide one a whole em, the
// advances the text measure lays out with, so a line is drawn as wide as it was measured and
// Latin letters are never squeezed into a frame sized to the measure.
constexpr const char* kSystemFamilies =
    "Noto Sans Mono CJK SC,Noto Sans CJK SC,Noto Sans,DejaVu Sans,sans-serif";

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct FontDescriptionDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

struct FontOptionsDeleter {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
using FontOptions = std::unique_ptr<cairo_font_options_t, FontOptionsDeleter>;
struct ScaledFontDeleter {
  void operator()(cairo_scaled_font_t* font) const { cairo_scaled_font_destroy(font); }
};
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, ScaledFontDeleter>;

// The font options a drawing's text is shaped with: the surface's, merged with the context's.
FontOptions fontOptionsOf(cairo_t* cr) {
  FontOptions options(cairo_font_options_create());
  cairo_surface_get_font_options(cairo_get_target(cr), options.get());
  FontOptions set(cairo_font_options_create());
  cairo_get_font_options(cr, set.get());
  cairo_font_options_merge(options.get(), set.get());
  return options;
}

// The glyphs of one run of a shaped line in one font, placed in pango units from the line's
// start at its base line.
struct GlyphRun {
  ScaledFont font;
  int x = 0, y = 0;
  struct Glyph {
    unsigned long index;
    int x, y;
  };
  std::vector<Glyph> glyphs;
};

// A line of text shaped for drawing. Shaping is most of a line's cost, and a list shows the same
// lines again as it scrolls back and forth, so the lines drawn last are kept, each for the font,
// the drawing's scale and turn and the font options it was shaped for (where it sits does not
// matter). A line keeps only its glyphs, drawn as pango draws them; one with a glyph no font has
// (drawn as a box) keeps its layout and is drawn by pango.
struct ShapedLine {
  std::unique_ptr<PangoLayout, LayoutDeleter> layout;
  std::vector<GlyphRun> runs;
  PangoRectangle logical{};
  double baseline = 0;
  FontOptions options;

  std::size_t bytes() const {
    std::size_t total = sizeof(ShapedLine) + (layout ? 4096 : 0);
    for (const auto& run : runs)
      total += sizeof(GlyphRun) + run.glyphs.size() * sizeof(GlyphRun::Glyph);
    return total;
  }
};

// The runs of a shaped single-line layout, placed as pango's renderer places them with every
// advance `spread` times as wide (the glyphs keep their shapes); false when a run needs what
// only pango draws.
bool glyphRunsOf(PangoLayout* layout, double spread, std::vector<GlyphRun>& runs) {
  const auto spreadOut = [spread](int advance) { return static_cast<int>(std::lround(advance * spread)); };
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  if (!line || pango_layout_get_line_count(layout) != 1) return false;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  PangoRectangle lineRect;
  pango_layout_iter_get_line_extents(iter, nullptr, &lineRect);
  const int baseline = pango_layout_iter_get_baseline(iter);
  pango_layout_iter_free(iter);
  int xOff = 0;
  for (GSList* l = line->runs; l; l = l->next) {
    const auto* run = static_cast<const PangoGlyphItem*>(l->data);
    const PangoAnalysis& analysis = run->item->analysis;
    if ((analysis.flags & PANGO_ANALYSIS_FLAG_CENTERED_BASELINE) || !analysis.font) return false;
    // Pango marks every run with what its shaping shows; any other mark (a colour, a line, a
    // rise) is drawn by pango.
    for (GSList* a = analysis.extra_attrs; a; a = a->next)
      if (static_cast<const PangoAttribute*>(a->data)->klass->type != PANGO_ATTR_SHOW) return false;
    cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(analysis.font));
    if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return false;
    xOff += run->start_x_offset;
    GlyphRun out;
    out.font.reset(cairo_scaled_font_reference(font));
    out.x = lineRect.x + xOff;
    out.y = baseline - run->y_offset;
    int position = 0;
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& g = run->glyphs->glyphs[i];
      if (g.glyph != PANGO_GLYPH_EMPTY) {
        if (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) {
          if (g.glyph != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG)) return false;
        } else {
          out.glyphs.push_back({g.glyph, position + g.geometry.x_offset, g.geometry.y_offset});
        }
      }
      position += spreadOut(g.geometry.width);
    }
    xOff += spreadOut(pango_glyph_string_get_width(run->glyphs)) + run->end_x_offset;
    runs.push_back(std::move(out));
  }
  return true;
}

class ShapedLines {
 public:
  // What the kept lines may take: a long chat's lines, scrolled end to end and back.
  static constexpr std::size_t kBudget = 8u << 20;

  const ShapedLine& lineFor(cairo_t* cr, const std::string& text, const Font& font) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    std::string key = text;
    key += '\0';
    const double numbers[] = {
        font.pointSize(), font.isBold() ? 1.0 : 0.0, font.isItalic() ? 1.0 : 0.0, m.xx, m.yx, m.xy, m.yy};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    FontOptions options = fontOptionsOf(cr);
    if (const auto found = index_.find(key); found != index_.end()) {
      lines_.splice(lines_.begin(), lines_, found->second);
      // Pango shapes a layout again whenever it is handed a drawing context, even one that
      // changes nothing; a line is shaped again only for other font options.
      if (cairo_font_options_equal(options.get(), found->second->second.options.get()))
        return found->second->second;
      bytes_ -= entryBytes(*found->second);
      index_.erase(found);
      lines_.pop_front();
    }
    ShapedLine line = shape(cr, text, font);
    line.options = std::move(options);
    lines_.emplace_front(key, std::move(line));
    index_.emplace(std::move(key), lines_.begin());
    bytes_ += entryBytes(lines_.front());
    while (bytes_ > kBudget && lines_.size() > 1) {
      bytes_ -= entryBytes(lines_.back());
      index_.erase(lines_.back().first);
      lines_.pop_back();
    }
    return lines_.front().second;
  }

 private:
  using Entry = std::pair<std::string, ShapedLine>;

  static std::size_t entryBytes(const Entry& entry) { return 2 * entry.first.size() + entry.second.bytes(); }

  static ShapedLine shape(cairo_t* cr, const std::string& text, const Font& font) {
    ShapedLine line;
    line.layout.reset(pango_cairo_create_layout(cr));
    // Advances as the font gives them, not rounded to the device's pixels: a line then ends where
    // the measure ends it at every scale, and is never squeezed to fit.
    PangoContext* context = pango_layout_get_context(line.layout.get());
    FontOptions options = fontOptionsOf(cr);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options.get());
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_layout_context_changed(line.layout.get());
    std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> desc(pango_font_description_new());
    // The measure knows no families, so a family the app names (none is installed here) is drawn
    // in the system's as well: in any other font the letters would not fill what was measured.
    pango_font_description_set_family(desc.get(), kSystemFamilies);
    pango_font_description_set_absolute_size(desc.get(), font.pointSize() * PANGO_SCALE);
    pango_font_description_set_weight(desc.get(), font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc.get(), font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(line.layout.get(), desc.get());
    pango_layout_set_single_paragraph_mode(line.layout.get(), TRUE);
    pango_layout_set_text(line.layout.get(), text.c_str(), static_cast<int>(text.size()));
    pango_layout_get_extents(line.layout.get(), nullptr, &line.logical);
    line.baseline = static_cast<double>(pango_layout_get_baseline(line.layout.get())) / PANGO_SCALE;
    // Bold letters are measured wider than the font draws them: the glyphs stand apart by as
    // much, so a bold line fills what was measured and a centred title stays centred.
    const double spread = font.isBold() ? TextMetrics::kBoldFactor : 1.0;
    if (glyphRunsOf(line.layout.get(), spread, line.runs)) {
      line.layout.reset();
      line.logical.x = static_cast<int>(std::lround(line.logical.x * spread));
      line.logical.width = static_cast<int>(std::lround(line.logical.width * spread));
    } else {
      line.runs.clear();
    }
    return line;
  }

  std::list<Entry> lines_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0;
};

// The shaped line at the current point, as pango's renderer draws it: each run in its font,
// the glyphs placed from the point read back from the path.
void showShapedLine(cairo_t* cr, const ShapedLine& line) {
  if (line.layout) {
    pango_cairo_show_layout(cr, line.layout.get());
    return;
  }
  double x0 = 0, y0 = 0;
  cairo_get_current_point(cr, &x0, &y0);
  std::vector<cairo_glyph_t> glyphs;
  for (const auto& run : line.runs) {
    const double baseX = x0 + static_cast<double>(run.x) / PANGO_SCALE;
    const double baseY = y0 + static_cast<double>(run.y) / PANGO_SCALE;
    glyphs.resize(run.glyphs.size());
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
      const auto& g = run.glyphs[i];
      glyphs[i].index = g.index;
      glyphs[i].x = baseX + static_cast<double>(g.x) / PANGO_SCALE;
      glyphs[i].y = g.y == 0 ? baseY : baseY + static_cast<double>(g.y) / PANGO_SCALE;
      // Each glyph starts on a whole pixel, as hinted text does, while the line keeps the
      // measure's advances: the rounding never adds up along the line.
      double dx = glyphs[i].x, dy = glyphs[i].y;
      cairo_user_to_device(cr, &dx, &dy);
      dx = std::round(dx);
      dy = std::round(dy);
      cairo_device_to_user(cr, &dx, &dy);
      glyphs[i].x = dx;
      glyphs[i].y = dy;
    }
    cairo_save(cr);
    cairo_set_scaled_font(cr, run.font.get());
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_restore(cr);
  }
  cairo_move_to(cr, x0, y0);
}

// Each drawing thread keeps its own lines: pango objects are not shared between threads.
ShapedLines& shapedLines() {
  thread_local ShapedLines lines;
  return lines;
}

}  // namespace

void setColor(cairo_t* cr, const Color& color, double alpha) {
  cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha() * alpha);
}

void roundedRect(cairo_t* cr, const Rect& r, double radius) {
  radius = std::max(0.0, std::min({radius, r.width() / 2, r.height() / 2}));
  if (radius <= 0) {
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    return;
  }
  const double x0 = r.x(), y0 = r.y(), x1 = r.x() + r.width(), y1 = r.y() + r.height();
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void fillRect(cairo_t* cr, const Rect& rect, const Color& color, double radius) {
  if (color.alpha() <= 0) return;
  cairo_new_path(cr);
  roundedRect(cr, rect, radius);
  setColor(cr, color);
  cairo_fill(cr);
  noteFill(cr, rect, color, radius);
}

void strokeRect(cairo_t* cr, const Rect& rect, const Color& color, double width, double radius) {
  if (width <= 0 || color.alpha() <= 0) return;
  cairo_new_path(cr);
  // The border lies inside the bounds, as a layer's does.
  roundedRect(cr, rect.insetBy(width / 2, width / 2), std::max(0.0, radius - width / 2));
  setColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void hairline(cairo_t* cr, double x0, double x1, double y, const Color& color) {
  double px = 1, unused = 0;
  cairo_device_to_user_distance(cr, &px, &unused);
  cairo_new_path(cr);
  cairo_rectangle(cr, x0, y - std::abs(px), x1 - x0, std::abs(px));
  setColor(cr, color);
  cairo_fill(cr);
}

namespace {

// Draws the part `src` (pixels) of the surface into `dst` (points).
void drawPart(cairo_t* cr, cairo_surface_t* surface, const Rect& src, const Rect& dst, bool nearest) {
  if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) return;
  cairo_save(cr);
  // The parts of a stretched picture meet on whole pixels: soft clip edges would leave a faint
  // seam where two parts each cover half of the same pixel.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_rectangle(cr, dst.x(), dst.y(), dst.width(), dst.height());
  cairo_clip(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_translate(cr, dst.x(), dst.y());
  cairo_scale(cr, dst.width() / src.width(), dst.height() / src.height());
  cairo_set_source_surface(cr, surface, -src.x(), -src.y());
  cairo_pattern_set_filter(cairo_get_source(cr), nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

void drawImage(cairo_t* cr, const Image& image, const Rect& rect, bool nearestNeighbour) {
  if (image.isEmpty() || rect.width() <= 0 || rect.height() <= 0) return;
  const auto surface = cairoSurfaceFromImage(image);
  if (!surface) return;
  notePicture(cr, image, rect, false);
  const double pw = image.pixelWidth(), ph = image.pixelHeight();
  const double s = image.scale() > 0 ? image.scale() : 1;
  // The orientations turn the stored pixels into what shows.
  cairo_save(cr);
  Rect dst = rect;
  using O = Image::Orientation;
  const O o = image.orientation();
  if (o != O::Up) {
    cairo_translate(cr, rect.midX(), rect.midY());
    double w = rect.width(), h = rect.height();
    switch (o) {
      case O::Down:
      case O::DownMirrored:
        cairo_rotate(cr, M_PI);
        break;
      case O::Left:
      case O::LeftMirrored:
        cairo_rotate(cr, -M_PI / 2);
        std::swap(w, h);
        break;
      case O::Right:
      case O::RightMirrored:
        cairo_rotate(cr, M_PI / 2);
        std::swap(w, h);
        break;
      default:
        break;
    }
    if (o == O::UpMirrored || o == O::DownMirrored || o == O::LeftMirrored || o == O::RightMirrored)
      cairo_scale(cr, -1, 1);
    dst = Rect{{-w / 2, -h / 2}, {w, h}};
  }
  if (!image.isResizable() && image.leftCapWidth() == 0 && image.topCapHeight() == 0) {
    drawPart(cr, surface.get(), {{0, 0}, {pw, ph}}, dst, nearestNeighbour);
    cairo_restore(cr);
    return;
  }
  // Nine parts: the caps keep their size in points, the middle stretches.
  Image::EdgeInsets caps = image.capInsets();
  if (!image.isResizable()) {
    caps.left = image.leftCapWidth();
    caps.right = image.leftCapWidth() > 0 ? pw / s - image.leftCapWidth() - 1 : 0;
    caps.top = image.topCapHeight();
    caps.bottom = image.topCapHeight() > 0 ? ph / s - image.topCapHeight() - 1 : 0;
  }
  const double sx[4] = {0, caps.left * s, pw - caps.right * s, pw};
  const double sy[4] = {0, caps.top * s, ph - caps.bottom * s, ph};
  const double scaleX = std::min(1.0, dst.width() / std::max(1e-9, caps.left + caps.right));
  const double scaleY = std::min(1.0, dst.height() / std::max(1e-9, caps.top + caps.bottom));
  const double dx[4] = {dst.x(), dst.x() + caps.left * scaleX, dst.x() + dst.width() - caps.right * scaleX,
                        dst.x() + dst.width()};
  const double dy[4] = {dst.y(), dst.y() + caps.top * scaleY, dst.y() + dst.height() - caps.bottom * scaleY,
                        dst.y() + dst.height()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      drawPart(cr, surface.get(), {{sx[i], sy[j]}, {sx[i + 1] - sx[i], sy[j + 1] - sy[j]}},
               {{dx[i], dy[j]}, {dx[i + 1] - dx[i], dy[j + 1] - dy[j]}}, nearestNeighbour);
  cairo_restore(cr);
}

void drawImage(cairo_t* cr, const Image& image, const Rect& b, ContentMode mode) {
  if (image.isEmpty()) return;
  const double iw = image.width(), ih = image.height();
  if (iw <= 0 || ih <= 0) return;
  Rect r = b;
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      break;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      const double f = mode == ContentMode::ScaleAspectFit ? std::min(b.width() / iw, b.height() / ih)
                                                           : std::max(b.width() / iw, b.height() / ih);
      const Size s{iw * f, ih * f};
      r = {{b.midX() - s.width / 2, b.midY() - s.height / 2}, s};
      break;
    }
    default: {
      double x = b.midX() - iw / 2, y = b.midY() - ih / 2;
      if (mode == ContentMode::Left || mode == ContentMode::TopLeft || mode == ContentMode::BottomLeft)
        x = b.x();
      if (mode == ContentMode::Right || mode == ContentMode::TopRight || mode == ContentMode::BottomRight)
        x = b.x() + b.width() - iw;
      if (mode == ContentMode::Top || mode == ContentMode::TopLeft || mode == ContentMode::TopRight)
        y = b.y();
      if (mode == ContentMode::Bottom || mode == ContentMode::BottomLeft || mode == ContentMode::BottomRight)
        y = b.y() + b.height() - ih;
      r = {{x, y}, {iw, ih}};
    }
  }
  drawImage(cr, image, r, false);
}

namespace {

// What of a line shows, shaped: blanks at its end hang past the width the measure gave it and
// draw nothing, so fitting them in too squeezed the letters before them (a line that wrapped after
// a blank, a run that ends in one before a link or a mention on the same line). Null for a line of
// blanks alone. The text is copied only when it ends in blanks.
const ShapedLine* shownLine(cairo_t* cr, const std::string& text, const Font& font) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
    --end;
  if (end == 0) return nullptr;
  return &shapedLines().lineFor(cr, end == text.size() ? text : text.substr(0, end), font);
}

// The shaped line with its top left at `origin`, fitted into `width` points.
void drawShapedLine(cairo_t* cr, const ShapedLine& shaped, Point origin, double width, const Font& font,
                    const Color& color) {
  const double drawn = static_cast<double>(shaped.logical.width) / PANGO_SCALE;
  cairo_save(cr);
  // The base line sits where the text measure puts it: the ascender below the line's top.
  cairo_translate(cr, origin.x, origin.y + TextMetrics::ascender(font));
  if (width > 0 && drawn > width) cairo_scale(cr, width / drawn, 1);
  cairo_move_to(cr, -static_cast<double>(shaped.logical.x) / PANGO_SCALE, -shaped.baseline);
  setColor(cr, color);
  showShapedLine(cr, shaped);
  cairo_restore(cr);
}

}  // namespace

void drawTextLine(cairo_t* cr, const std::string& text, Point origin, double width, const Font& font,
                  const Color& color) {
  if (!recording().textsShown || color.alpha() <= 0 || font.pointSize() <= 0) return;
  if (const ShapedLine* shaped = shownLine(cr, text, font))
    drawShapedLine(cr, *shaped, origin, width, font, color);
}

double drawnPrefixWidth(cairo_t* cr, const std::string& text, const std::string& prefix, double width,
                        const Font& font) {
  if (prefix.empty() || font.pointSize() <= 0) return 0;
  const ShapedLine* shaped = shownLine(cr, text, font);
  const double drawn = shaped ? static_cast<double>(shaped->logical.width) / PANGO_SCALE : 0;
  const double before =
      static_cast<double>(shapedLines().lineFor(cr, prefix, font).logical.width) / PANGO_SCALE;
  // The line squeezed into its width squeezes what stands before the caret alike.
  return width > 0 && drawn > width ? before * width / drawn : before;
}

void drawTextLines(cairo_t* cr, const std::vector<TextLine>& lines, const Rect& rect, const Font& font,
                   const Color& color, TextAlignment alignment, const Rect* room) {
  if (!recording().textsShown) return;
  double y = rect.y();
  // What the lines cover as drawn, and the text they show, for the frame's record.
  Rect covers = Rect::null();
  std::vector<std::string> shownLines;
  std::string joined;
  std::size_t lastEnd = 0;
  const bool noting = recording().record != nullptr;
  const auto noteLine = [&](const TextLine& line, double x, double width) {
    if (!noting) return;
    const Rect r{x, y, width, line.height > 0 ? line.height : TextMetrics::lineHeight(font)};
    covers = covers.isNull() ? r : covers.unionWith(r);
    // Lines that left something out between them (a line break) stand apart.
    if (!shownLines.empty() && line.range.location > lastEnd) joined += "\n";
    lastEnd = line.range.location + line.range.length;
    shownLines.push_back(line.text);
    joined += line.text;
  };
  for (const auto& line : lines) {
    double x = rect.x();
    if (alignment == TextAlignment::Center) x = rect.x() + (rect.width() - line.width) / 2;
    if (alignment == TextAlignment::Right) x = rect.x() + rect.width() - line.width;
    double width = line.width;
    if (line.text.empty() || color.alpha() <= 0 || font.pointSize() <= 0) {
      y += line.height > 0 ? line.height : TextMetrics::lineHeight(font);
      continue;
    }
    // Shaped once for both its width and its drawing.
    const ShapedLine* shaped = shownLine(cr, line.text, font);
    if (!shaped) {
      y += line.height > 0 ? line.height : TextMetrics::lineHeight(font);
      continue;
    }
    if (room) {
      // The measure's fixed advances can fall short of the glyphs (capitals, wide letters): the
      // line keeps its own width where the view has room, kept inside the view.
      const double drawn = static_cast<double>(shaped->logical.width) / PANGO_SCALE;
      if (drawn > width) {
        const double fitted = std::min(drawn, std::max(width, room->width()));
        if (alignment == TextAlignment::Center) x -= (fitted - width) / 2;
        if (alignment == TextAlignment::Right) x -= fitted - width;
        x = std::clamp(x, room->minX(), std::max(room->minX(), room->maxX() - fitted));
        width = fitted;
      }
    }
    drawShapedLine(cr, *shaped, {x, y}, width, font, color);
    noteLine(line, x, width);
    y += line.height > 0 ? line.height : TextMetrics::lineHeight(font);
  }
  if (!shownLines.empty()) noteText(cr, shownLines, joined, covers, font, color);
}

void drawAttributedLines(cairo_t* cr, const AttributedString& text, const std::vector<TextLine>& lines,
                         const Rect& rect, const Font& font, const Color& color, TextAlignment alignment) {
  if (!recording().textsShown) return;
  double y = rect.y();
  Rect covers = Rect::null();
  std::vector<std::string> shownLines;
  for (const auto& line : lines) {
    const double lineHeight = line.height > 0 ? line.height : TextMetrics::lineHeight(font);
    double x = rect.x();
    if (alignment == TextAlignment::Center) x = rect.x() + (rect.width() - line.width) / 2;
    if (alignment == TextAlignment::Right) x = rect.x() + rect.width() - line.width;
    // The pieces of the line, one per run it crosses.
    struct Piece {
      std::string text;
      Font font;
      TextAttributes attributes;
    };
    std::vector<Piece> pieces;
    if (line.truncated) {
      // The truncation token changed the text: the line shows in its first unit's attributes.
      const TextAttributes a = text.attributesAt(line.range.location);
      pieces.push_back({line.text, a.font.value_or(font), a});
    } else {
      const std::size_t end = line.range.location + line.range.length;
      for (const auto& run : text.runs()) {
        const std::size_t from = std::max(run.range.location, line.range.location);
        const std::size_t to = std::min(run.range.location + run.range.length, end);
        if (from >= to) continue;
        std::string piece = text::substring(text.string(), from, to - from);
        while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
          piece.pop_back();
        pieces.push_back({std::move(piece), run.attributes.font.value_or(font), run.attributes});
      }
    }
    double ascent = 0;
    for (const auto& p : pieces)
      ascent = std::max(ascent, TextMetrics::ascender(p.font));
    for (const auto& p : pieces) {
      const double w = TextMetrics::width(p.text, p.font) +
                       p.attributes.kern * static_cast<double>(text::utf16Length(p.text));
      const Color c = p.attributes.foregroundColor.value_or(color);
      if (p.attributes.backgroundColor)
        fillRect(cr, {{x, y}, {w, lineHeight}}, *p.attributes.backgroundColor);
      const double top = y + ascent - TextMetrics::ascender(p.font);
      drawTextLine(cr, p.text, {x, top}, w, p.font, c);
      if (p.attributes.underlineStyle) fillRect(cr, {{x, y + ascent + p.font.pointSize() * 0.1}, {w, 1}}, c);
      if (p.attributes.strikethroughStyle)
        fillRect(cr, {{x, y + ascent - TextMetrics::kXHeight * p.font.pointSize() / 2}, {w, 1}}, c);
      x += w;
    }
    if (!line.text.empty() && recording().record) {
      const double start = alignment == TextAlignment::Center  ? rect.x() + (rect.width() - line.width) / 2
                           : alignment == TextAlignment::Right ? rect.x() + rect.width() - line.width
                                                               : rect.x();
      const Rect r{start, y, x - start, lineHeight};
      covers = covers.isNull() ? r : covers.unionWith(r);
      shownLines.push_back(line.text);
    }
    y += lineHeight;
  }
  if (shownLines.empty()) return;
  noteText(cr, shownLines, text.string(), covers, font, color);
}

void drawText(cairo_t* cr, const std::string& text, const Rect& rect, const Font& font, const Color& color,
              TextAlignment alignment, int maxLines, LineBreakMode mode) {
  if (!recording().textsShown || text.empty()) return;
  // A label's lines already stand under its whole text; the text is copied only into a record.
  const DrawingWhole whole(recording().whole ? *recording().whole : text);
  drawTextLines(cr, TextMetrics::layout(text, font, rect.width(), maxLines, mode), rect, font, color,
                alignment);
}

}  // namespace plat::paint
