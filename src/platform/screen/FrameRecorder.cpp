/*
 * Keeps a per-thread state of what is being drawn and for whom, and turns texts, pictures and
 * fills into entries of the frame's record. The scope classes change that state when built and put
 * the old values back when destroyed, so they must nest as the drawing does. The note functions
 * map a rectangle into the window, cut it by the current clip and number it from one shared count.
 * They must therefore run while the drawing's transform and clip are still set on the context.
 */
#include "platform/screen/FrameRecorder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/PictureSources.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace plat::paint {

namespace {

// The user-space rectangle as it lands in the window: its bounding box in the device's space.
Rect inWindow(cairo_t* cr, const Rect& r) {
  // All four corners are mapped, since under a rotation any of them can become an extreme.
  double xs[4] = {r.minX(), r.maxX(), r.minX(), r.maxX()};
  double ys[4] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
  for (int i = 0; i < 4; ++i)
    cairo_user_to_device(cr, &xs[i], &ys[i]);
  const auto [x0, x1] = std::minmax_element(xs, xs + 4);
  const auto [y0, y1] = std::minmax_element(ys, ys + 4);
  const double scale = recording().record ? recording().record->scale : 1;
  const Point o = recording().origin;
  // With scale 2 and origin x 10, device x from 100 to 300 becomes x 60 and width 100.
  return {*x0 / scale + o.x, *y0 / scale + o.y, (*x1 - *x0) / scale, (*y1 - *y0) / scale};
}

Rect clipInWindow(cairo_t* cr) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  return inWindow(cr, {x0, y0, x1 - x0, y1 - y0});
}

template <class Drawn>
void placeBy(Drawn& drawn) {
  auto& now = recording();
  drawn.by = now.by;
  drawn.order = now.order++;
  if (const View* view = now.view) {
    // A view that no shared_ptr owns locks to null; its class name is still noted.
    if (const auto held = view->weak_from_this().lock())
      drawn.view = std::static_pointer_cast<View>(std::const_pointer_cast<Object>(held));
    drawn.viewClass = view->className();
    // The search starts at the view itself, and the nearest controller wins.
    for (const View* up = view; up; up = up->superviewPtr())
      if (const auto controller = up->viewController()) {
        drawn.controller = controller->className();
        break;
      }
  }
}

template <class Drawn>
void place(cairo_t* cr, Drawn& drawn, const Rect& laidOut) {
  drawn.laidOut = inWindow(cr, laidOut);
  const Rect cut = drawn.laidOut.intersection(clipInWindow(cr));
  // An entry clipped away entirely is still kept, with zero size at its uncut corner.
  drawn.rect = cut.isNull() ? Rect{drawn.laidOut.origin, {0, 0}} : cut;
  drawn.alpha = recording().alpha;
  placeBy(drawn);
}

}  // namespace

Recording& recording() {
  thread_local Recording now;
  return now;
}

DrawingView::DrawingView(const View& view, double alpha)
    : view_(recording().view), alpha_(recording().alpha), by_(recording().by) {
  recording().view = &view;
  // Alphas multiply: 0.5 given while 0.8 is in force notes 0.4, and the destructor brings back
  // 0.8.
  recording().alpha = alpha_ * alpha;
  recording().by = DrawnBy::View;
}

DrawingView::~DrawingView() {
  recording().view = view_;
  recording().alpha = alpha_;
  recording().by = by_;
}

DrawingAs::DrawingAs(DrawnBy by) : by_(recording().by), view_(recording().view) {
  recording().by = by;
  // The window's own layers are no view's drawing.
  if (by != DrawnBy::Placeholder) recording().view = nullptr;
}

DrawingAs::~DrawingAs() {
  recording().by = by_;
  recording().view = view_;
}

DrawingLayer::DrawingLayer(double opacity) : before_(recording().layer), alpha_(recording().alpha) {
  recording().layer = true;
  recording().alpha = alpha_ * opacity;
}

DrawingLayer::~DrawingLayer() {
  recording().layer = before_;
  recording().alpha = alpha_;
}

DrawingWhole::DrawingWhole(const std::string& whole) : before_(recording().whole) {
  if (!recording().record) return;
  // The pointer set below leads to this member, so it holds for as long as the scope does.
  whole_ = whole;
  recording().whole = &whole_;
}

DrawingWhole::~DrawingWhole() {
  recording().whole = before_;
}

void noteText(cairo_t* cr, const std::vector<std::string>& lines, const std::string& joined,
              const Rect& laidOut, const Font& font, const Color& ink) {
  auto& now = recording();
  if (!now.record) return;
  DrawnText text;
  text.text = now.whole ? *now.whole : joined;
  text.lines = lines;
  text.font = font;
  text.ink = ink;
  place(cr, text, laidOut);
  now.record->texts.push_back(std::move(text));
}

void notePicture(cairo_t* cr, const Image& image, const Rect& laidOut, bool missing) {
  auto& now = recording();
  if (!now.record) return;
  DrawnPicture picture;
  picture.name = image.name();
  picture.missing = missing;
  // Without a current view, as in the window's own layers, the address stays empty.
  if (now.view)
    if (const auto source = PictureSources::of(*now.view, image)) {
      picture.address = source->address;
      picture.placeholder = source->placeholder;
    }
  place(cr, picture, laidOut);
  now.record->pictures.push_back(std::move(picture));
}

void noteFill(cairo_t* cr, const Rect& rect, const Color& color, double radius) {
  auto& now = recording();
  // The colour's alpha and the fade count together: an opaque colour in a view faded to 0.9 is not
  // noted.
  if (!now.record || color.alpha() * now.alpha < 0.95 || rect.isEmpty()) return;
  // A rounded fill covers its rectangle short of the corners: the square inside its arcs' ends.
  const double corner =
      std::min(radius, std::min(rect.width(), rect.height()) / 2) * (1 - 1 / std::sqrt(2.0));
  // Radius 10 on a 100 by 40 box insets each side by about 2.93; radius 50 is first held to 20,
  // half the shorter side.
  const Rect inner = rect.insetBy(corner, corner);
  // Turned a quarter or sheared, its bounding box would claim more than it covers.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Mirrored and half-turned drawings have a negative scale and are left out too.
  if (std::abs(m.yx) > 1e-9 || std::abs(m.xy) > 1e-9 || m.xx <= 0 || m.yy <= 0) return;
  DrawnFill fill;
  const Rect cut = inWindow(cr, inner).intersection(clipInWindow(cr));
  if (cut.isNull() || cut.isEmpty()) return;
  fill.rect = cut;
  fill.layer = now.layer;
  // The number is taken only after every test has passed, so a skipped fill uses none.
  placeBy(fill);
  now.record->fills.push_back(std::move(fill));
}

}  // namespace plat::paint
