#pragma once
// Image drawing on real pixels (through cairo): colour fills, round corners, and the resizing
// every list and avatar uses (QYVRoundCorner and QYVresize on the platform's image class).
// "The screen scale" below is the main screen's scale. Sizes are in points; a canvas has
// size × scale pixels. An operation that cannot draw (an empty image, an empty size) answers an
// empty image.

#include "platform/image/CairoSurface.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

// A canvas of the size filled with the colour, not opaque, at the screen scale.
plat::Image qyv_imageWithColor(const plat::Color& color, plat::Size size);

// Whether the image carries an alpha channel (a decoded JPEG has none).
bool qyv_hasAlpha(const plat::Image& image);
// The image itself when it has alpha, else its pixels redrawn into a bitmap with alpha of
// (pixel size × s) where s is its scale but at least 1, with its scale, orientation up.
plat::Image qyv_imageWithAlpha(const plat::Image& image);
// The image with its corners cut to quarter ellipses of `cornerSize` points, inside a border of
// `borderSize`; transparent outside the rounded rectangle. Keeps the image's scale.
plat::Image qyv_roundedCornerImage(const plat::Image& image, int cornerSize, int borderSize);
// Adds to the context's path the rectangle with each corner a quarter ellipse of the oval sizes
// (the plain rectangle when either is 0).
void qyv_addRoundedRectToPath(const plat::Rect& rect, cairo_t* context, double ovalWidth, double ovalHeight);

// A canvas of the size with the image drawn into the rectangle: opaque at scale 2 on a screen of
// scale 2, else not opaque at scale 1.
plat::Image qyv_imageWithImage(const plat::Image& image, plat::Size size, const plat::Rect& inRect);
// A copy when the target is larger in both sides (never enlarged); else the image scaled by the
// smaller of the two ratios on a canvas of exactly the scaled size.
plat::Image qyv_imageWithImageScaledToFitToSize(const plat::Image& image, plat::Size size);
// A copy when the target is larger in both sides; else the image scaled by the larger ratio on a
// canvas of the target size, centred on the axis that overflows.
plat::Image qyv_imageWithImageScaledToFillToSize(const plat::Image& image, plat::Size size);
// A canvas of the size (screen scale when above 1, else 1) with the image drawn one point inside
// every edge: a clear frame around the picture.
plat::Image qyv_imageWithSize(const plat::Image& image, plat::Size size);
