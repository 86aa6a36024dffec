/*
 * Makes images by drawing into blank cairo surfaces sized in pixels and wrapping them with a
 * scale. Canvas serves the helpers that work in points: it sets up the context, the helper draws,
 * and image() hands over the result before the canvas goes. The fit and fill helpers only work out
 * a rectangle and leave the drawing to qyv_imageWithImage. A surface that cannot be made gives an
 * empty image.
 */
#include "uikit/QYVImageHelpers.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Screen.h"

namespace {

// A canvas of `size` points at `scale`, with a context whose user space is in points.
struct Canvas {
  // Released after the destructor's body has destroyed the context that draws on it.
  plat::CairoSurface surface;
  cairo_t* cr = nullptr;
  double scale = 1;

  Canvas(plat::Size size, double s, bool opaque) : scale(s) {
    // Pixels are rounded to the nearest whole number: 10.3 points at scale 2 give 21.
    const auto px = [s](double points) { return static_cast<int>(std::lround(points * s)); };
    // Written as a negation so that NaN is refused along with zero and negative sides; the context
    // then stays null and the canvas tests false.
    if (!(size.width > 0) || !(size.height > 0)) return;
    surface = plat::CairoSurface::blank(px(size.width), px(size.height));
    if (!surface) return;
    cr = cairo_create(surface.get());
    if (opaque) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_paint(cr);
    }
    // From here on callers draw in points, whatever the scale.
    cairo_scale(cr, s, s);
  }
  ~Canvas() {
    if (cr) cairo_destroy(cr);
  }
  // The context is a raw owned pointer; a copy would destroy it a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  explicit operator bool() const { return cr != nullptr; }
  plat::Image image() {
    if (!cr) return {};
    // Cairo may hold drawing back, so it is flushed before the pixels are read.
    cairo_surface_flush(surface.get());
    return plat::imageFromCairoSurface(surface.get(), scale);
  }
};

double screenScale() {
  return plat::Screen::main().scale();
}

void drawImage(cairo_t* cr, const plat::Image& image, const plat::Rect& rect) {
  plat::cairoDrawImage(cr, image, rect.origin.x, rect.origin.y, rect.width(), rect.height());
}

// Both comparisons are strict: a target that equals the image on either side does not count as
// larger.
bool targetLargerInBothSides(const plat::Image& image, plat::Size size) {
  return size.width > image.width() && size.height > image.height();
}

}  // namespace

// The canvas starts clear, so a half-clear colour keeps its alpha. A size without a positive width
// and height gives an empty image.
plat::Image qyv_imageWithColor(const plat::Color& color, plat::Size size) {
  Canvas canvas(size, screenScale(), false);
  if (!canvas) return {};
  cairo_set_source_rgba(canvas.cr, color.red(), color.green(), color.blue(), color.alpha());
  cairo_rectangle(canvas.cr, 0, 0, size.width, size.height);
  cairo_fill(canvas.cr);
  return canvas.image();
}

bool qyv_hasAlpha(const plat::Image& image) {
  // Judged by the source format alone, without looking at pixels: any non-empty image that is not
  // a JPEG counts as having alpha, even when it is fully opaque.
  return !image.isEmpty() && image.sourceFormat() != plat::Image::Format::JPEG;
}

plat::Image qyv_imageWithAlpha(const plat::Image& image) {
  if (image.isEmpty() || qyv_hasAlpha(image)) return image;
  const double s = std::max(1.0, image.scale());
  const int w = static_cast<int>(std::lround(image.pixelWidth() * s));
  const int h = static_cast<int>(std::lround(image.pixelHeight() * s));
  auto surface = plat::CairoSurface::blank(w, h);
  if (!surface) return {};
  cairo_t* cr = cairo_create(surface.get());
  plat::cairoDrawImage(cr, image, 0, 0, w, h);
  cairo_destroy(cr);
  return plat::imageFromCairoSurface(surface.get(), image.scale()).withName(image.name());
}

// Adds the rectangle to the context's path without filling or clipping; the caller does that. The
// oval sizes are the corner radii across and down, and each side should be at least twice its
// radius, or the corner arcs overlap.
void qyv_addRoundedRectToPath(const plat::Rect& rect, cairo_t* context, double ovalWidth, double ovalHeight) {
  if (!context) return;
  // A zero radius would be divided by below and would make the scale unusable, so it means square
  // corners.
  if (ovalWidth == 0 || ovalHeight == 0) {
    cairo_rectangle(context, rect.origin.x, rect.origin.y, rect.width(), rect.height());
    return;
  }
  constexpr double pi = std::numbers::pi;
  cairo_save(context);
  cairo_translate(context, rect.minX(), rect.minY());
  // One unit is now one corner radius, so unit circles come out as elliptical corners. A 100 by 50
  // rectangle with radii of 10 becomes 10 by 5 units, its corner centres one unit in from the
  // sides.
  cairo_scale(context, ovalWidth, ovalHeight);
  const double w = rect.width() / ovalWidth;
  const double h = rect.height() / ovalHeight;
  // Starts a separate figure, so a path already in the context is kept and not joined to this one.
  cairo_new_sub_path(context);
  cairo_move_to(context, w, h / 2);
  // The four arcs run clockwise on screen from the bottom right corner; cairo joins each to the
  // next with a straight side.
  cairo_arc(context, w - 1, h - 1, 1, 0, pi / 2);
  cairo_arc(context, 1, h - 1, 1, pi / 2, pi);
  cairo_arc(context, 1, 1, 1, pi, 3 * pi / 2);
  cairo_arc(context, w - 1, 1, 1, 3 * pi / 2, 2 * pi);
  cairo_close_path(context);
  // Only the transform goes back: the path was stored in device space as it was built, so it keeps
  // its place and shape.
  cairo_restore(context);
}

plat::Image qyv_roundedCornerImage(const plat::Image& image, int cornerSize, int borderSize) {
  const plat::Image withAlpha = qyv_imageWithAlpha(image);
  if (withAlpha.isEmpty()) return {};
  const double s = std::max(1.0, image.scale());
  const double w = withAlpha.width();
  const double h = withAlpha.height();
  auto surface =
      plat::CairoSurface::blank(static_cast<int>(std::lround(w * s)), static_cast<int>(std::lround(h * s)));
  if (!surface) return {};
  cairo_t* cr = cairo_create(surface.get());
  const double inset = std::trunc(borderSize * s);
  qyv_addRoundedRectToPath({{inset, inset}, {w * s - 2 * borderSize, h * s - 2 * borderSize}}, cr,
                           cornerSize * s, cornerSize * s);
  // The clip must be in place before the image is drawn; pixels outside it stay clear.
  cairo_clip(cr);
  plat::cairoDrawImage(cr, withAlpha, 0, 0, w * s, h * s);
  cairo_destroy(cr);
  return plat::imageFromCairoSurface(surface.get(), image.scale());
}

// Draws the image stretched to inRect on a canvas of the given size; parts of inRect outside the
// canvas are cut off.
plat::Image qyv_imageWithImage(const plat::Image& image, plat::Size size, const plat::Rect& inRect) {
  // A screen scale of exactly 2 gives a canvas at 2 on black; any other, 3 included, gives one at
  // 1 on a clear ground.
  const bool retina = screenScale() == 2;
  Canvas canvas(size, retina ? 2 : 1, retina);
  if (!canvas) return {};
  drawImage(canvas.cr, image, inRect);
  return canvas.image();
}

plat::Image qyv_imageWithImageScaledToFitToSize(const plat::Image& image, plat::Size size) {
  // An empty image is turned away before its sides are divided by.
  if (image.isEmpty()) return {};
  // An image smaller than the target on both sides is handed back as it is, never enlarged.
  if (targetLargerInBothSides(image, size)) return image;
  // The smaller ratio keeps the whole image inside: 200 by 100 into 100 by 100 gives 0.5, so the
  // result is 100 by 50, not the full target size.
  const double f = std::min(size.width / image.width(), size.height / image.height());
  const plat::Size scaled{image.width() * f, image.height() * f};
  return qyv_imageWithImage(image, scaled, {{0, 0}, scaled});
}

plat::Image qyv_imageWithImageScaledToFillToSize(const plat::Image& image, plat::Size size) {
  if (image.isEmpty()) return {};
  if (targetLargerInBothSides(image, size)) return image;
  const double widthRatio = size.width / image.width();
  const double heightRatio = size.height / image.height();
  // The larger ratio leaves no side uncovered: 200 by 100 into 50 by 50 has ratios 0.25 and 0.5,
  // so the image is drawn 100 by 50.
  const double f = std::max(widthRatio, heightRatio);
  const plat::Size scaled{image.width() * f, image.height() * f};
  plat::Point at;
  // Only the side with the smaller ratio hangs over, and it is centred: in that example x is (50 -
  // 100) / 2 = -25, cutting 25 points from each side.
  if (heightRatio > widthRatio) {
    at.x = (size.width - scaled.width) / 2;
  } else {
    at.y = (size.height - scaled.height) / 2;
  }
  return qyv_imageWithImage(image, size, {at, scaled});
}

plat::Image qyv_imageWithSize(const plat::Image& image, plat::Size size) {
  const double s = screenScale();
  Canvas canvas(size, s > 1 ? s : 1, false);
  if (!canvas) return {};
  // Leaves a clear edge one point wide all round, so a size of 40 by 40 draws the image 38 by 38.
  // The image is stretched to fit, and both sides must be above 2 to leave room for it.
  drawImage(canvas.cr, image, {{1, 1}, {size.width - 2, size.height - 2}});
  return canvas.image();
}
