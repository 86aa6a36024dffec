#pragma once
// A cairo image surface drawn straight into the bytes of the image it becomes: the drawing's
// pixels are turned into the image's in place, with no second buffer and no copy. A drawing made
// again and again at one size (a window's frames) can keep its buffer for the next one.
//
//   plat::CairoCanvas canvas(64, 64, false);
//   cairo_t* cr = cairo_create(canvas.surface());
//   ... draw ...
//   cairo_destroy(cr);
//   plat::Image result = canvas.finish(2);

#include <memory>

#include "platform/image/CairoSurface.h"

namespace plat {

class CairoCanvas {
 public:
  // A transparent ARGB32 surface of the pixel size, or an opaque RGB24 one (black until drawn);
  // empty for the sizes CairoSurface::blank refuses.
  CairoCanvas(int pixelWidth, int pixelHeight, bool opaque);
  // The same drawn into the buffer `kept` holds when it is of exactly this size and nothing else
  // holds it (no image made from it is still alive), its old pixels left as they are: for a
  // drawing that paints every pixel. Otherwise into a fresh buffer, which `kept` then holds for the
  // next drawing. An image this canvas gives never changes afterwards: while it lives, the buffer
  // is not taken again.
  CairoCanvas(int pixelWidth, int pixelHeight, bool opaque, std::shared_ptr<Data>& kept);
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  explicit operator bool() const { return static_cast<bool>(surface_); }
  cairo_surface_t* surface() const { return surface_.get(); }

  // What was drawn, as imageFromCairoSurface gives it, at the scale. Every context drawing on the
  // surface must be gone; the canvas is empty after it.
  Image finish(double scale);

 private:
  bool admits(int pixelWidth, int pixelHeight) const;
  void attach(int pixelWidth, int pixelHeight);

  std::shared_ptr<Data> pixels_;
  CairoSurface surface_;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
};

}  // namespace plat
