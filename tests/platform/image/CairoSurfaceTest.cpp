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

TEST(CairoSurface, EveryPixelOfARowComesBackWhereverItsAlphaSits) {
  // Eleven pixels: opaque, clear and partly clear ones in every place of a four-pixel step and
  // in the tail after the last step.
  const std::uint8_t alphas[] = {255, 0, 128, 255, 255, 255, 255, 1, 0, 255, 77};
  plat::Data rgba;
  for (int x = 0; x < 11; ++x) {
    const auto a = alphas[x];
    const std::uint8_t r = a ? static_cast<std::uint8_t>(20 * x) : 0;
    rgba.insert(rgba.end(),
                {r, static_cast<std::uint8_t>(a ? 250 - x : 0), static_cast<std::uint8_t>(a ? 7 : 0), a});
  }
  const Image image = Image::fromPixels(11, 1, rgba);
  auto surface = plat::cairoSurfaceFromImage(image);
  const Image back = plat::imageFromCairoSurface(surface.get(), 1);
  for (int x = 0; x < 11; ++x) {
    const auto want = image.pixelAt(x, 0);
    const auto got = back.pixelAt(x, 0);
    EXPECT_EQ(got[3], want[3]) << x;
    // Premultiplying loses precision as alpha falls; opaque and clear pixels lose none.
    const int step = want[3] == 255 || want[3] == 0 ? 0 : 255 / want[3] + 1;
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(got[c], want[c], step) << x << " channel " << c;
  }

  // A surface without alpha reads as opaque whatever its unused byte holds.
  auto opaque = plat::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 5, 1));
  cairo_surface_flush(opaque.get());
  auto* words = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(opaque.get()));
  for (int x = 0; x < 5; ++x)
    words[x] = (static_cast<std::uint32_t>(x * 40) << 24) | 0x00102030u;
  cairo_surface_mark_dirty(opaque.get());
  const Image flat = plat::imageFromCairoSurface(opaque.get(), 1);
  for (int x = 0; x < 5; ++x)
    EXPECT_EQ(flat.pixelAt(x, 0), (std::array<std::uint8_t, 4>{0x10, 0x20, 0x30, 255})) << x;
}

}  // namespace
