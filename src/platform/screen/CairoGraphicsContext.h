/*
 * Passes drawing calls on to a borrowed cairo context and splits the drawing state in two. Line
 * width and dash go straight into cairo's own state, while the fill colour, stroke colour and
 * alpha are held in state_. Cairo has one current source for both filling and stroking, so two
 * separate colours cannot both live there. No reference is taken on the cairo_t, so it must
 * outlive this object.
 */
#pragma once
// The graphics context a drawRect hook draws into while the screen is drawn: cairo underneath.

#include <cairo.h>

#include "platform/ui/GraphicsContext.h"

namespace plat {

class CairoGraphicsContext : public GraphicsContext {
 public:
  // Draws into `cr` (not owned), whose user space is the view's bounds.
  explicit CairoGraphicsContext(cairo_t* cr) : cr_(cr) {}

  void save() override;
  void restore() override;
  void translate(double dx, double dy) override;
  void scale(double sx, double sy) override;
  void rotate(double radians) override;
  void concat(const AffineTransform& t) override;
  void setAlpha(double alpha) override;

  void beginPath() override;
  void moveTo(Point p) override;
  void lineTo(Point p) override;
  void curveTo(Point c1, Point c2, Point end) override;
  void arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) override;
  void closePath() override;
  void addRect(const Rect& rect) override;
  void addRoundedRect(const Rect& rect, double radius) override;
  void addEllipse(const Rect& rect) override;

  void setFillColor(const Color& color) override { state_.fill = color; }
  void setStrokeColor(const Color& color) override { state_.stroke = color; }
  void setLineWidth(double width) override { cairo_set_line_width(cr_, width); }
  void setLineCap(LineCap cap) override;
  void setLineDash(const std::vector<double>& pattern, double phase) override {
    // An empty pattern passes a count of 0, which turns dashing off. Cairo copies the lengths, so
    // the vector may go afterwards.
    cairo_set_dash(cr_, pattern.data(), static_cast<int>(pattern.size()), phase);
  }
  void fillPath() override;
  void strokePath() override;
  void clipPath() override;

  void drawImage(const Image& image, const Rect& rect, bool nearestNeighbour) override;
  void drawText(const std::string& text, const Rect& rect, const Font& font, const Color& color,
                TextAlignment alignment, int maxLines, LineBreakMode mode) override;

 private:
  struct State {
    Color fill = Color::blackColor();
    Color stroke = Color::blackColor();
    double alpha = 1;
  };
  cairo_t* cr_;
  State state_;
  // Cairo's own save stack knows nothing of these values.
  std::vector<State> saved_;
};

}  // namespace plat
