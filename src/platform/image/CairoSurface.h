#pragma once
// The bridge between plat::Image and cairo, for code that draws real pixels: an image becomes a
// cairo image surface (ARGB32, premultiplied) and a surface becomes an image again. Only the
// files that draw include this header; cairo's own header stays out of Image.h.
//
//   auto canvas = plat::CairoSurface::blank(64, 64);
//   cairo_t* cr = cairo_create(canvas.get());
//   ... draw ...
//   cairo_destroy(cr);
//   plat::Image result = plat::imageFromCairoSurface(canvas.get(), 2);

#include "platform/image/Image.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace plat {

// Owns one reference to a cairo surface; destroys it when dropped. Empty when making the
// surface failed (an empty image, a size cairo refuses).
class CairoSurface {
 public:
  CairoSurface() = default;
  // Takes over the reference (a surface in an error state is destroyed and leaves this empty).
  explicit CairoSurface(cairo_surface_t* surface);
  ~CairoSurface();
  CairoSurface(CairoSurface&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }
  CairoSurface& operator=(CairoSurface&& other) noexcept;
  CairoSurface(const CairoSurface&) = delete;
  CairoSurface& operator=(const CairoSurface&) = delete;

  // A transparent ARGB32 surface of the pixel size (empty for sides below 1 or above
  // Image::kMaxSide).
  static CairoSurface blank(int pixelWidth, int pixelHeight);

  cairo_surface_t* get() const { return surface_; }
  explicit operator bool() const { return surface_ != nullptr; }
  int pixelWidth() const;
  int pixelHeight() const;

 private:
  cairo_surface_t* surface_ = nullptr;
};

// The name the screen's drawing code holds surfaces by.
using CairoSurfacePtr = CairoSurface;

// The image's stored pixels (orientation not applied) on a new surface; empty for an empty
// image.
CairoSurface cairoSurfaceFromImage(const Image& image);
// The pixels of an ARGB32 or RGB24 image surface as an image of the scale (an empty image for
// anything else). The surface is flushed first.
Image imageFromCairoSurface(cairo_surface_t* surface, double scale);

// How an image is sampled when it is drawn larger or smaller.
enum class CairoFilter { Smooth, Nearest };
// Draws the image's stored pixels stretched into the rectangle (in the context's user space).
void cairoDrawImage(cairo_t* cr, const Image& image, double x, double y, double width, double height,
                    CairoFilter filter = CairoFilter::Smooth);

}  // namespace plat
