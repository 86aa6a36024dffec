#pragma once
// Helpers on the platform's view class that hand-laid-out screens use: frame accessors
// (QYVframeutil), the owning controller (QYVviewcontroller), searching and emptying a view tree
// (QYVview), tap and long-press blocks (QYVaction) and a spinning animation (QYVRotate).
//
// The frame accessors and tree helpers are the foundation's (foundation/categories/ZXUViewFrame.h
// and ZXUViewTree.h) under the names this kit's screens call them by: they read and write the same
// values. The accessors without a prefix live in a namespace named after their category.

#include <functional>
#include <memory>

#include "foundation/categories/ZXUViewFrame.h"
#include "foundation/categories/ZXUViewTree.h"
#include "platform/ui/View.h"

namespace QYVframeutil {
inline double top(const plat::View& v) {
  return zxu_top(v);
}
inline void setTop(plat::View& v, double x) {
  zxu_setTop(v, x);
}
inline double left(const plat::View& v) {
  return zxu_left(v);
}
inline void setLeft(plat::View& v, double x) {
  zxu_setLeft(v, x);
}
inline double bottom(const plat::View& v) {
  return zxu_bottom(v);
}
inline void setBottom(plat::View& v, double x) {
  zxu_setBottom(v, x);
}
inline double right(const plat::View& v) {
  return zxu_right(v);
}
inline void setRight(plat::View& v, double x) {
  zxu_setRight(v, x);
}
inline double centerX(const plat::View& v) {
  return zxu_centerX(v);
}
inline void setCenterX(plat::View& v, double x) {
  zxu_setCenterX(v, x);
}
inline double centerY(const plat::View& v) {
  return zxu_centerY(v);
}
inline void setCenterY(plat::View& v, double x) {
  zxu_setCenterY(v, x);
}
inline double width(const plat::View& v) {
  return zxu_width(v);
}
inline void setWidth(plat::View& v, double x) {
  zxu_setWidth(v, x);
}
inline double height(const plat::View& v) {
  return zxu_height(v);
}
inline void setHeight(plat::View& v, double x) {
  zxu_setHeight(v, x);
}
inline plat::Point origin(const plat::View& v) {
  return zxu_origin(v);
}
inline void setOrigin(plat::View& v, plat::Point p) {
  zxu_setOrigin(v, p);
}
inline plat::Size size(const plat::View& v) {
  return zxu_size(v);
}
inline void setSize(plat::View& v, plat::Size s) {
  zxu_setSize(v, s);
}
// Sums of left (top) of the view and its ancestors; the "View" forms less the content offsets of
// the scroll views on the way.
inline double screenX(const plat::View& v) {
  return zxu_screenX(v);
}
inline double screenY(const plat::View& v) {
  return zxu_screenY(v);
}
inline double screenViewX(const plat::View& v) {
  return zxu_screenViewX(v);
}
inline double screenViewY(const plat::View& v) {
  return zxu_screenViewY(v);
}
inline plat::Rect screenFrame(const plat::View& v) {
  return zxu_screenFrame(v);
}
// Swapped while the status bar is in a landscape orientation.
inline double orientationWidth(const plat::View& v) {
  return zxu_orientationWidth(v);
}
inline double orientationHeight(const plat::View& v) {
  return zxu_orientationHeight(v);
}
}  // namespace QYVframeutil

namespace QYVviewcontroller {
// The controller owning the nearest enclosing view, starting at the superview: a controller's
// root view answers the controller of the view it sits in, not its own.
inline std::shared_ptr<plat::ViewController> viewController(const plat::View& v) {
  return zxu_viewController(v);
}
}  // namespace QYVviewcontroller

// The view itself when it is a T, else the first T found depth first in its subviews.
template <class T>
std::shared_ptr<T> qyv_descendantOrSelfWithClass(const plat::ViewPtr& view) {
  return zxu_descendantOrSelfWithClass<T>(view);
}
// The view itself when it is a T, else the nearest ancestor that is.
template <class T>
std::shared_ptr<T> qyv_ancestorOrSelfWithClass(const plat::ViewPtr& view) {
  return zxu_ancestorOrSelfWithClass<T>(view);
}
// Removes the last subview again and again until none is left.
void qyv_removeAllSubviews(plat::View& view);

// The first call adds one recogniser to the view; every call replaces the block. The tap block
// runs when a tap is recognised, the long-press block once per press when it is recognised. Neither
// switches the view's user interaction on.
void qyv_setTapActionWithBlock(plat::View& view, std::function<void()> block);
void qyv_setLongPressActionWithBlock(plat::View& view, std::function<void()> block);

// The layer key of the spinning animation: "transform.rotation" from 0 to 2π in 1 s, repeated
// until stopped. Starting twice leaves one running.
inline constexpr const char* kQYVRotateAnimationKey = "RotateAnimation";
void qyv_startRotate(plat::View& view);
void qyv_stopRotate(plat::View& view);
