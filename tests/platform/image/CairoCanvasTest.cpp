#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>

#include "platform/image/CairoCanvas.h"

namespace {

using plat::Image;

// The same drawing made on a plain surface and on a canvas.
void expectSameAsSurface(int width, int height, bool opaque, const std::function<void(cairo_t*)>& draw) {
  plat::CairoSurface surface(
      cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height));
  ASSERT_TRUE(surface);
  cairo_t* cr = cairo_create(surface.get());
  draw(cr);
  cairo_destroy(cr);
  const Image expected = plat::imageFromCairoSurface(surface.get(), 2);

  plat::CairoCanvas canvas(width, height, opaque);
  ASSERT_TRUE(canvas);
  cr = cairo_create(canvas.surface());
  draw(cr);
  cairo_destroy(cr);
  const Image drawn = canvas.finish(2);
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_EQ(drawn.pixelWidth(), width);
  EXPECT_EQ(drawn.scale(), 2);
  EXPECT_EQ(drawn.pixels(), expected.pixels()) << width << "x" << height << (opaque ? " opaque" : "");
  EXPECT_TRUE(canvas.finish(2).isEmpty()) << "a canvas is spent once finished";
}

TEST(CairoCanvas, GivesThePixelsASurfaceGivesForEveryMixOfClearOpaqueAndPartialPixels) {
  const auto scene = [](cairo_t* cr) {
    // Clear on the left, opaque in the middle, a soft edge and a translucent wash on the right.
    cairo_set_source_rgb(cr, 0.9, 0.2, 0.1);
    cairo_rectangle(cr, 3, 0, 4, 3);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.1, 0.5, 0.8, 0.37);
    cairo_arc(cr, 8.3, 2.2, 2.6, 0, 6.3);
    cairo_fill(cr);
  };
  // Widths around the four-pixel steps, so the pixels past the last whole step are turned too.
  for (const int width : {1, 3, 4, 5, 8, 11, 13})
    for (const bool opaque : {false, true})
      expectSameAsSurface(width, 5, opaque, scene);
  EXPECT_FALSE(plat::CairoCanvas(0, 4, false));
  EXPECT_TRUE(plat::CairoCanvas(0, 4, false).finish(1).isEmpty());
}

}  // namespace
