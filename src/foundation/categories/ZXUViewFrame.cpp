#include "foundation/categories/ZXUViewFrame.h"

#include "platform/app/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

template <class Change>
void changeFrame(plat::View& view, Change change) {
  plat::Rect frame = view.frame();
  change(frame);
  view.setFrame(frame);
}

bool isLandscape() {
  const auto orientation = plat::Application::shared().statusBarOrientation();
  return orientation == plat::StatusBarOrientation::LandscapeLeft ||
         orientation == plat::StatusBarOrientation::LandscapeRight;
}

// The sum of the frames' x (or y) of the view and its ancestors, less the content offsets of
// the scroll views among them when asked.
double sumUp(const plat::View& view, bool horizontal, bool lessOffsets) {
  double sum = 0;
  for (const plat::View* v = &view; v; v = v->superviewPtr()) {
    const plat::Point origin = v->frame().origin;
    sum += horizontal ? origin.x : origin.y;
    if (!lessOffsets) continue;
    if (const auto* scroll = dynamic_cast<const plat::ScrollView*>(v)) {
      const plat::Point offset = scroll->contentOffset();
      sum -= horizontal ? offset.x : offset.y;
    }
  }
  return sum;
}

}  // namespace

double zxu_top(const plat::View& view) {
  return view.frame().y();
}
void zxu_setTop(plat::View& view, double top) {
  changeFrame(view, [top](plat::Rect& f) { f.origin.y = top; });
}
double zxu_left(const plat::View& view) {
  return view.frame().x();
}
void zxu_setLeft(plat::View& view, double left) {
  changeFrame(view, [left](plat::Rect& f) { f.origin.x = left; });
}
double zxu_bottom(const plat::View& view) {
  const plat::Rect f = view.frame();
  return f.y() + f.height();
}
void zxu_setBottom(plat::View& view, double bottom) {
  changeFrame(view, [bottom](plat::Rect& f) { f.origin.y = bottom - f.height(); });
}
double zxu_right(const plat::View& view) {
  const plat::Rect f = view.frame();
  return f.x() + f.width();
}
void zxu_setRight(plat::View& view, double right) {
  changeFrame(view, [right](plat::Rect& f) { f.origin.x = right - f.width(); });
}
double zxu_centerX(const plat::View& view) {
  return view.center().x;
}
void zxu_setCenterX(plat::View& view, double centerX) {
  view.setCenter({centerX, view.center().y});
}
double zxu_centerY(const plat::View& view) {
  return view.center().y;
}
void zxu_setCenterY(plat::View& view, double centerY) {
  view.setCenter({view.center().x, centerY});
}
double zxu_width(const plat::View& view) {
  return view.frame().width();
}
void zxu_setWidth(plat::View& view, double width) {
  changeFrame(view, [width](plat::Rect& f) { f.size.width = width; });
}
double zxu_height(const plat::View& view) {
  return view.frame().height();
}
void zxu_setHeight(plat::View& view, double height) {
  changeFrame(view, [height](plat::Rect& f) { f.size.height = height; });
}
plat::Point zxu_origin(const plat::View& view) {
  return view.frame().origin;
}
void zxu_setOrigin(plat::View& view, plat::Point origin) {
  changeFrame(view, [origin](plat::Rect& f) { f.origin = origin; });
}
plat::Size zxu_size(const plat::View& view) {
  return view.frame().size;
}
void zxu_setSize(plat::View& view, plat::Size size) {
  changeFrame(view, [size](plat::Rect& f) { f.size = size; });
}

double zxu_screenX(const plat::View& view) {
  return sumUp(view, true, false);
}
double zxu_screenY(const plat::View& view) {
  return sumUp(view, false, false);
}
double zxu_screenViewX(const plat::View& view) {
  return sumUp(view, true, true);
}
double zxu_screenViewY(const plat::View& view) {
  return sumUp(view, false, true);
}
plat::Rect zxu_screenFrame(const plat::View& view) {
  return {{zxu_screenViewX(view), zxu_screenViewY(view)}, {zxu_width(view), zxu_height(view)}};
}

double zxu_orientationWidth(const plat::View& view) {
  return isLandscape() ? zxu_height(view) : zxu_width(view);
}
double zxu_orientationHeight(const plat::View& view) {
  return isLandscape() ? zxu_width(view) : zxu_height(view);
}

std::shared_ptr<plat::ViewController> zxu_viewController(const plat::View& view) {
  for (const plat::View* v = view.superviewPtr(); v; v = v->superviewPtr()) {
    if (auto controller = std::dynamic_pointer_cast<plat::ViewController>(v->nextResponder()))
      return controller;
  }
  return nullptr;
}
