#pragma once
// A cairo image surface drawn straight into the bytes of the image it becomes: the drawing's
// pixels are turned into the image's in place, with no second buffer and no copy.
//
//   plat::CairoCanvas canvas(64, 64, false);
//   cairo_t* cr = cairo_create(canvas.surface());
//   ... draw ...
//   cairo_destroy(cr);
//   plat::Image result = canvas.finish(2);

#include "platform/image/CairoSurface.h"

namespace plat {

class CairoCanvas {
 public:
  // A transparent ARGB32 surface of the pixel size, or an opaque RGB24 one (black until drawn);
  // empty for the sizes CairoSurface::blank refuses.
  CairoCanvas(int pixelWidth, int pixelHeight, bool opaque);
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  explicit operator bool() const { return static_cast<bool>(surface_); }
  cairo_surface_t* surface() const { return surface_.get(); }

  // What was drawn, as imageFromCairoSurface gives it, at the scale. Every context drawing on the
  // surface must be gone; the canvas is empty after it.
  Image finish(double scale);

 private:
  Data pixels_;
  CairoSurface surface_;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
};

}  // namespace plat
