/*
 * Draws small shapes with cairo and looks up colours by word. rounded and line only add to the
 * current path, which the caller must then stroke or fill; chevron, person, star and dot drop any
 * pending path and paint at once. The colour, and the width, round caps and joins that stroke
 * sets, stay on the context afterwards.
 */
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
  // Keeps the corner arcs from overlapping: w 10, h 6, r 5 gives r 3, so the short ends become
  // half circles.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // cairo links each arc to the previous one with a straight line, which draws the sides, so the
  // corner order matters.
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
  // A non-zero dx wins over dy. Size 8 with dx 1 puts the tip at cx + 2 and the ends at cx - 2, cy
  // ± 4.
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
  // The shoulders' top, at cy + 0.06 s, leaves a thin gap below the head, which ends at cy + 0.02
  // s.
  cairo_arc(cr, cx, cy + s * 0.42, s * 0.36, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    // Even points are tips, the first straight up; odd ones are the notches between.
    const double rr = i % 2 ? r * 0.45 : r;
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  set(cr, c);
  cairo_fill(cr);
}

void dot(cairo_t* cr, double cx, double cy, double r, Rgb c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set(cr, c);
  cairo_fill(cr);
}

// Begins its own sub-path, so several lines can share one stroke.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

}  // namespace pictures
