/*
 * Draws a subject, with or without a caption beside it, onto a canvas of twice the picture's size
 * and returns it as PNG bytes. The shapes come from the pictures tools; the caption's fitting and
 * line breaking are done here.
 */
#include "devbackend/DevPictures.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/image/CairoSurface.h"
#include "platform/image/Image.h"
#include "tools/pictures/PictureShapes.h"

namespace {

// The caption in white, bold, on the right two thirds of the picture: one line as large as fits
// (from a third of the height down), or two broken at the space nearest the middle when one line
// would need letters smaller than a fifth of the height.
void writeCaption(cairo_t* cr, const std::string& caption, const pictures::Picture& picture) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const double left = picture.width / 3, room = picture.width - left - picture.height * 0.15;
  // Measures at the font size set in the context at that moment, so the size must be set before
  // each call.
  const auto widest = [&](const std::vector<std::string>& lines) {
    double most = 0;
    for (const auto& line : lines) {
      cairo_text_extents_t e{};
      cairo_text_extents(cr, line.c_str(), &e);
      most = std::max(most, e.x_advance);
    }
    return most;
  };
  // Shrinks by 5% a step until the widest line fits, giving up at about size 4, where a very long
  // caption may still run over.
  const auto largest = [&](const std::vector<std::string>& lines, double from) {
    double size = from;
    for (cairo_set_font_size(cr, size); widest(lines) > room && size > 4; cairo_set_font_size(cr, size))
      size *= 0.95;
    return size;
  };
  std::vector<std::string> lines{caption};
  double size = largest(lines, picture.height / 3);
  const std::size_t middle = caption.size() / 2;
  const std::size_t before = caption.rfind(' ', middle), after = caption.find(' ', middle);
  // Takes the nearer space, the earlier one on a tie: in "Open Reading Room" the middle is 8 and
  // the spaces are at 4 and 12, so "Open" stands above "Reading Room". Without a space there is no
  // cut and the caption stays on one line.
  const std::size_t cut = before == std::string::npos                                       ? after
                          : after == std::string::npos || middle - before <= after - middle ? before
                                                                                            : after;
  if (size < picture.height / 5 && cut != std::string::npos) {
    lines = {caption.substr(0, cut), caption.substr(cut + 1)};
    size = largest(lines, picture.height / 4);
  }
  cairo_set_font_size(cr, size);
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  const double lineHeight = font.ascent + font.descent;
  // Centres the block of lines: at height 100, two lines of 30 with ascent 24 have baselines at 44
  // and 74.
  double baseline = (picture.height - lineHeight * static_cast<double>(lines.size())) / 2 + font.ascent;
  cairo_set_source_rgb(cr, 1, 1, 1);
  for (const auto& line : lines) {
    cairo_move_to(cr, left, baseline);
    cairo_show_text(cr, line.c_str());
    baseline += lineHeight;
  }
}

}  // namespace

std::string DevPictures::png(const std::string& subject, const std::string& role, const std::string& tile,
                             double width, double height, const std::string& caption) {
  constexpr double kScale = 2;
  pictures::Drawing drawing{role, subject, {}, false, false, {}, tile};
  // The given size counts only when both sides are positive; otherwise sizeOf decides.
  if (width > 0 && height > 0) drawing.size = pictures::Picture{width, height};
  if (!pictures::problemWith(drawing).empty()) return {};
  const pictures::Picture picture = pictures::sizeOf(drawing);
  // Adding 0.5 rounds to the nearest pixel: 75.3 wide becomes 151.
  auto canvas = plat::CairoSurface::blank(static_cast<int>(picture.width * kScale + 0.5),
                                          static_cast<int>(picture.height * kScale + 0.5));
  if (!canvas) return {};
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(canvas.get()), &cairo_destroy);
    cairo_scale(cr.get(), kScale, kScale);
    if (caption.empty()) {
      pictures::draw(cr.get(), drawing, picture);
    } else {
      // The subject keeps to the left third (its ground fills the whole), the words take the rest.
      pictures::Drawing mark = drawing;
      // This third must match the left edge in writeCaption, or words and subject would overlap or
      // drift apart.
      mark.size = pictures::Picture{picture.width / 3, picture.height};
      pictures::draw(cr.get(), mark, *mark.size);
      writeCaption(cr.get(), caption, picture);
    }
  }
  const plat::Data bytes = plat::imageFromCairoSurface(canvas.get(), kScale).encodePNG();
  return std::string(bytes.begin(), bytes.end());
}
