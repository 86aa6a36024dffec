#pragma once
// The bridge between images and cairo, for the code that draws with cairo. Only drawing code
// includes this header (it brings cairo's in).
//
// Images hold straight RGBA bytes; cairo's ARGB32 surfaces hold premultiplied pixels in the
// machine's word order. The conversion goes both ways without loss for opaque pixels. The
// stored pixels are converted as they are (the orientation is not applied).

#include <cairo.h>

#include <memory>

#include "platform/image/Image.h"

namespace plat {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

// A new ARGB32 surface with the image's pixels; null for an empty image or when cairo fails.
CairoSurfacePtr cairoSurfaceFromImage(const Image& image);
// The pixels of an image surface (ARGB32 or RGB24) as an image of that scale; empty for
// anything else.
Image imageFromCairoSurface(cairo_surface_t* surface, double scale = 1);

}  // namespace plat
