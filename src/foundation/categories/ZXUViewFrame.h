#pragma once
// Single frame values of a view, its place on the screen, its size as the status bar's
// orientation shows it, and the controller that owns it. These extend the platform's view
// class; each takes the view it reads or changes, and the zxu_ prefix keeps them apart from the
// view's own members.
//
// Values are in points in the superview's coordinates: top is the frame's y, left its x, bottom
// y + height, right x + width; centerX and centerY are the view's centre. Every setter changes
// only what it names (setBottom moves the view so that its bottom is the value, keeping its
// size; setWidth keeps the origin). Set them while the view's transform is the identity.

#include <memory>

#include "platform/ui/Geometry.h"

namespace plat {
class View;
class ViewController;
}  // namespace plat

double zxu_top(const plat::View& view);
void zxu_setTop(plat::View& view, double top);
double zxu_left(const plat::View& view);
void zxu_setLeft(plat::View& view, double left);
double zxu_bottom(const plat::View& view);
void zxu_setBottom(plat::View& view, double bottom);
double zxu_right(const plat::View& view);
void zxu_setRight(plat::View& view, double right);
double zxu_centerX(const plat::View& view);
void zxu_setCenterX(plat::View& view, double centerX);
double zxu_centerY(const plat::View& view);
void zxu_setCenterY(plat::View& view, double centerY);
double zxu_width(const plat::View& view);
void zxu_setWidth(plat::View& view, double width);
double zxu_height(const plat::View& view);
void zxu_setHeight(plat::View& view, double height);
plat::Point zxu_origin(const plat::View& view);
void zxu_setOrigin(plat::View& view, plat::Point origin);
plat::Size zxu_size(const plat::View& view);
void zxu_setSize(plat::View& view, plat::Size size);

// The sum of left (top) of the view and of every view above it, up to the top of the tree.
double zxu_screenX(const plat::View& view);
double zxu_screenY(const plat::View& view);
// The same sums less the content offset of every scroll view on the way, the view included:
// where the view shows now.
double zxu_screenViewX(const plat::View& view);
double zxu_screenViewY(const plat::View& view);
// (screenViewX, screenViewY, width, height).
plat::Rect zxu_screenFrame(const plat::View& view);

// Width and height while the status bar is in a portrait orientation; swapped while it is in
// landscape left or right.
double zxu_orientationWidth(const plat::View& view);
double zxu_orientationHeight(const plat::View& view);

// The first view from the superview up (not the view itself) whose next responder is a view
// controller gives that controller; null when there is none. A controller's own root view thus
// does not find that controller, its subviews do.
std::shared_ptr<plat::ViewController> zxu_viewController(const plat::View& view);
