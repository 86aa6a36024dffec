/*
 * Carries out drawing calls on a cairo context. Cairo itself keeps the transform, path, clip and
 * line cap, while state_ keeps the colours and alpha, which are applied only when something is
 * painted. save and restore must therefore move both together, or the two would drift apart.
 */
#include "platform/screen/CairoGraphicsContext.h"

#include <algorithm>
#include <cmath>

#include "platform/screen/Painting.h"

namespace plat {

void CairoGraphicsContext::save() {
  cairo_save(cr_);
  saved_.push_back(state_);
}

void CairoGraphicsContext::restore() {
  if (saved_.empty()) return;  // an unbalanced restore must not undo the screen's own state
  cairo_restore(cr_);
  state_ = saved_.back();
  saved_.pop_back();
}

void CairoGraphicsContext::translate(double dx, double dy) {
  cairo_translate(cr_, dx, dy);
}

void CairoGraphicsContext::scale(double sx, double sy) {
  // A zero factor gives a matrix that cannot be inverted, which puts the cairo context into an
  // error state that stops later drawing, so the call is ignored.
  if (sx != 0 && sy != 0) cairo_scale(cr_, sx, sy);
}

void CairoGraphicsContext::rotate(double radians) {
  cairo_rotate(cr_, radians);
}

void CairoGraphicsContext::concat(const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  // The same guard for a general matrix, by its determinant: a 1, b 2, c 2, d 4 gives 4 - 4 = 0
  // and is skipped.
  if (std::abs(t.a * t.d - t.b * t.c) > 1e-12) cairo_transform(cr_, &m);
}

void CairoGraphicsContext::setAlpha(double alpha) {
  state_.alpha = std::clamp(alpha, 0.0, 1.0);
}

void CairoGraphicsContext::beginPath() {
  cairo_new_path(cr_);
}

void CairoGraphicsContext::moveTo(Point p) {
  cairo_move_to(cr_, p.x, p.y);
}

void CairoGraphicsContext::lineTo(Point p) {
  cairo_line_to(cr_, p.x, p.y);
}

void CairoGraphicsContext::curveTo(Point c1, Point c2, Point end) {
  cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

// Cairo joins an arc to the current point with a straight line, if there is one.
void CairoGraphicsContext::arc(Point center, double radius, double startAngle, double endAngle,
                               bool clockwise) {
  // Clockwise on the screen, whose y axis points down, is cairo's positive direction.
  if (clockwise)
    cairo_arc(cr_, center.x, center.y, radius, startAngle, endAngle);
  else
    cairo_arc_negative(cr_, center.x, center.y, radius, startAngle, endAngle);
}

void CairoGraphicsContext::closePath() {
  cairo_close_path(cr_);
}

void CairoGraphicsContext::addRect(const Rect& r) {
  cairo_rectangle(cr_, r.x(), r.y(), r.width(), r.height());
}

void CairoGraphicsContext::addRoundedRect(const Rect& rect, double radius) {
  paint::roundedRect(cr_, rect, radius);
}

void CairoGraphicsContext::addEllipse(const Rect& r) {
  if (r.width() <= 0 || r.height() <= 0) return;
  // A unit circle is stretched to the rectangle. The scale is undone before any stroke, so the
  // line keeps an even width; the path itself survives the restore.
  cairo_save(cr_);
  cairo_translate(cr_, r.midX(), r.midY());
  cairo_scale(cr_, r.width() / 2, r.height() / 2);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr_);
  cairo_restore(cr_);
}

void CairoGraphicsContext::setLineCap(LineCap cap) {
  cairo_set_line_cap(cr_, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                          : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                   : CAIRO_LINE_CAP_BUTT);
}

void CairoGraphicsContext::fillPath() {
  paint::setColor(cr_, state_.fill, state_.alpha);
  // Filling also clears the path, as stroking and clipping do: to fill and then stroke a shape,
  // build it twice.
  cairo_fill(cr_);
}

void CairoGraphicsContext::strokePath() {
  paint::setColor(cr_, state_.stroke, state_.alpha);
  cairo_stroke(cr_);
}

void CairoGraphicsContext::clipPath() {
  // The clip can only shrink; a restore to an earlier save widens it again.
  cairo_clip(cr_);
}

void CairoGraphicsContext::drawImage(const Image& image, const Rect& rect, bool nearestNeighbour) {
  if (state_.alpha >= 1) {
    paint::drawImage(cr_, image, rect, nearestNeighbour);
    return;
  }
  // The image is drawn into a group first, then painted once with the alpha.
  cairo_push_group(cr_);
  paint::drawImage(cr_, image, rect, nearestNeighbour);
  cairo_pop_group_to_source(cr_);
  cairo_paint_with_alpha(cr_, state_.alpha);
}

void CairoGraphicsContext::drawText(const std::string& text, const Rect& rect, const Font& font,
                                    const Color& color, TextAlignment alignment, int maxLines,
                                    LineBreakMode mode) {
  // The alphas multiply: a half-transparent colour at alpha 0.5 is drawn at 0.25.
  paint::drawText(cr_, text, rect, font, color.withAlpha(color.alpha() * state_.alpha), alignment, maxLines,
                  mode);
}

}  // namespace plat
