#pragma once
// The drawing steps the screen's painters share (cairo underneath; included only by the screen
// module's own sources).

#include <cairo.h>

#include <string>

#include "platform/image/Image.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"

namespace plat::paint {

void setColor(cairo_t* cr, const Color& color, double alpha = 1);
void roundedRect(cairo_t* cr, const Rect& rect, double radius);
void fillRect(cairo_t* cr, const Rect& rect, const Color& color, double radius = 0);
void strokeRect(cairo_t* cr, const Rect& rect, const Color& color, double width, double radius = 0);
// A horizontal line one pixel thin on the screen.
void hairline(cairo_t* cr, double x0, double x1, double y, const Color& color);

// The image stretched into the rectangle, its cap insets kept when it is resizable.
void drawImage(cairo_t* cr, const Image& image, const Rect& rect, bool nearestNeighbour = false);
// The image placed in the bounds by the content mode (clipped to the bounds for the modes that
// overflow them when `clip`).
void drawImage(cairo_t* cr, const Image& image, const Rect& bounds, ContentMode mode);

// One line of text with its top left at `origin`, fitted into `width` points (the width the
// text measure gave it): a run that draws wider is narrowed to it.
void drawTextLine(cairo_t* cr, const std::string& text, Point origin, double width, const Font& font,
                  const Color& color);
// Lines laid out by the text measure, placed in `rect` by the alignment, from its top.
// How far from the line's start `prefix` (the line's text up to a caret) ends as drawTextLine
// draws the line's `text` within `width`: the shaped glyphs, not the text measure, so that a caret
// sits against the glyph before it.
double drawnPrefixWidth(cairo_t* cr, const std::string& text, const std::string& prefix, double width,
                        const Font& font);
// A line whose glyphs are wider than the measure gave it is drawn at its own width while the view
// has room for it across (`room`, the view's bounds; without it the measured width), about the
// place the alignment gives it; only a line the room cannot hold is narrowed into it.
void drawTextLines(cairo_t* cr, const std::vector<TextLine>& lines, const Rect& rect, const Font& font,
                   const Color& color, TextAlignment alignment, const Rect* room = nullptr);
// Lines of attributed text: each run in its own font and colours (unset ones are the base
// font and colour), fitted into the width the measure gives that run; the runs of a line share
// one base line.
void drawAttributedLines(cairo_t* cr, const AttributedString& text, const std::vector<TextLine>& lines,
                         const Rect& rect, const Font& font, const Color& color, TextAlignment alignment);
// Text laid out in the rectangle's width and drawn from its top.
void drawText(cairo_t* cr, const std::string& text, const Rect& rect, const Font& font, const Color& color,
              TextAlignment alignment, int maxLines = 0, LineBreakMode mode = LineBreakMode::WordWrap);

}  // namespace plat::paint
