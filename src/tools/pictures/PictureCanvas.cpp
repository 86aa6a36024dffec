#include "tools/pictures/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pictures {

std::optional<Rgb> namedColour(const std::string& name) {
  static const std::pair<const char*, Rgb> kNamed[] = {
      {"ink", kInk},    {"blue", kBlue},   {"grey", kGrey},   {"red", kRed},       {"gold", kGold},
      {"faint", kLine}, {"white", kWhite}, {"green", kGreen}, {"orange", kOrange},
  };
  for (const auto& [word, colour] : kNamed)
    if (name == word) return colour;
  return std::nullopt;
}

void set(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void stroke(cairo_t* cr, Rgb c, double width) {
  set(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void chevron(cairo_t* cr, double cx, double cy, double size, int dx, int dy, Rgb c, double width) {
  const double h = size / 2;
  cairo_new_path(cr);
  if (dx != 0) {
    cairo_move_to(cr, cx - dx * h / 2, cy - h);
    cairo_line_to(cr, cx + dx * h / 2, cy);
    cairo_line_to(cr, cx - dx * h / 2, cy + h);
  } else {
    cairo_move_to(cr, cx - h, cy - dy * h / 2);
    cairo_line_to(cr, cx, cy + dy * h / 2);
    cairo_line_to(cr, cx + h, cy - dy * h / 2);
  }
  stroke(cr, c, width);
}

void person(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  set(cr, c);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - s * 0.18, s * 0.2, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + s * 0.42, s * 0.36, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace pictures
