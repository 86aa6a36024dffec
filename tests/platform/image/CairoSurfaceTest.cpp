#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/image/CairoSurface.h"

namespace {

using plat::Image;

TEST(CairoSurface, ImagesCrossToCairoAndBackWithTheirColours) {
  // Opaque red, half-transparent green, fully transparent.
  const plat::Data rgba{255, 0, 0, 255, 0, 200, 0, 128, 10, 20, 30, 0};
  const Image image = Image::fromPixels(3, 1, rgba, 2);
  auto surface = plat::cairoSurfaceFromImage(image);
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface.pixelWidth(), 3);
  const Image back = plat::imageFromCairoSurface(surface.get(), 2);
  EXPECT_EQ(back.scale(), 2);
  EXPECT_EQ(back.pixelAt(0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  const auto green = back.pixelAt(1, 0);
  EXPECT_EQ(green[3], 128);
  EXPECT_NEAR(green[1], 200, 1);  // premultiplied on the way, within a step
  EXPECT_EQ(back.pixelAt(2, 0)[3], 0);

  EXPECT_FALSE(plat::cairoSurfaceFromImage(Image()));
  EXPECT_FALSE(plat::CairoSurface::blank(0, 5));
  EXPECT_TRUE(plat::imageFromCairoSurface(nullptr, 1).isEmpty());
}

TEST(CairoSurface, NearestNeighbourStretchingKeepsHardEdges) {
  const Image two = Image::fromPixels(2, 1, plat::Data{0, 0, 0, 255, 255, 255, 255, 255});
  auto canvas = plat::CairoSurface::blank(8, 2);
  cairo_t* cr = cairo_create(canvas.get());
  plat::cairoDrawImage(cr, two, 0, 0, 8, 2, plat::CairoFilter::Nearest);
  cairo_destroy(cr);
  const Image out = plat::imageFromCairoSurface(canvas.get(), 1);
  for (int x = 0; x < 8; ++x) {
    const std::uint8_t want = x < 4 ? 0 : 255;
    EXPECT_EQ(out.pixelAt(x, 1), (std::array<std::uint8_t, 4>{want, want, want, 255})) << x;
  }
}

}  // namespace
