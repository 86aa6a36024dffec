/*
 * Draws a picture into pixel buffers, blurs and saturates a copy of it, and lays that copy and a
 * tint over the sharp picture. The shorter entry points only fill in arguments for
 * imgBluredWithRadius, which does the work: it sizes the buffers in pixels, runs boxPass three
 * times between two of them, lets saturate move the result back, and composes the output with
 * cairo. Cairo and the direct pixel access take turns on the same surfaces, so the flush and
 * mark-dirty calls between them must keep their places.
 */
#include "elearning/exam/helpers/UIImage+BlurGlass.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/image/CairoSurface.h"
#include "platform/ui/Screen.h"

namespace BlurGlass {
namespace {

// A radius this small counts as no blur, and a saturation factor this close to 1 as no change.
constexpr double kEpsilon = 1.1920928955078125e-07;

// One n×n box pass with the edges extended, done as a horizontal then a vertical running sum (the
// same average as the square box). Channels are bytes of 4-byte pixels; `stride` in bytes.
void boxPass(const std::uint8_t* from, std::uint8_t* to, int width, int height, int stride, int n) {
  // n must be odd, as boxSize makes it: the window covers 2·half + 1 pixels, which equals the
  // divisor n only then. With n = 4 it would add five pixels and divide by four.
  const int half = n / 2;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * height);
  const auto clampIndex = [](int i, int size) { return std::clamp(i, 0, size - 1); };
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = from + static_cast<std::ptrdiff_t>(y) * stride;
    std::uint8_t* out = rows.data() + static_cast<std::ptrdiff_t>(y) * stride;
    for (int c = 0; c < 4; ++c) {
      int sum = 0;
      // The window starts centred on the first pixel, and positions left of it repeat that pixel.
      // For n = 3 and a row of 10, 20, 30 the sum starts as 10 + 10 + 20 = 40.
      for (int k = -half; k <= half; ++k)
        sum += in[clampIndex(k, width) * 4 + c];
      for (int x = 0; x < width; ++x) {
        out[x * 4 + c] = static_cast<std::uint8_t>((sum + n / 2) / n);
        // Moves the window one pixel on by adding the one that enters and taking off the one that
        // leaves, so the cost does not grow with n. The row 10, 20, 30 gives sums of 40, 60 and
        // 80, rounded to 13, 20 and 27.
        sum += in[clampIndex(x + half + 1, width) * 4 + c] - in[clampIndex(x - half, width) * 4 + c];
      }
    }
  }
  for (int x = 0; x < width; ++x) {
    for (int c = 0; c < 4; ++c) {
      // Reads the finished horizontal averages from `rows`, not `from`, with the top and bottom
      // rows repeated beyond the edges.
      const auto at = [&](int y) {
        return rows[static_cast<std::size_t>(clampIndex(y, height)) * stride + x * 4 + c];
      };
      int sum = 0;
      for (int k = -half; k <= half; ++k)
        sum += at(k);
      for (int y = 0; y < height; ++y) {
        to[static_cast<std::ptrdiff_t>(y) * stride + x * 4 + c] =
            static_cast<std::uint8_t>((sum + n / 2) / n);
        sum += at(y + half + 1) - at(y - half);
      }
    }
  }
}

// The saturation matrix in the pixels' byte order (blue, green, red, alpha): rows are the input
// channels, columns the outputs, scaled by the divisor 256.
std::array<std::array<int, 4>, 4> saturationMatrix(double s) {
  // At s = 1 this scales to the identity; at s = 0 the three colour columns are alike, so the
  // output is grey. Alpha passes through unchanged.
  const double m[4][4] = {{0.0722 + 0.9278 * s, 0.0722 - 0.0722 * s, 0.0722 - 0.0722 * s, 0},
                          {0.7152 - 0.7152 * s, 0.7152 + 0.2848 * s, 0.7152 - 0.7152 * s, 0},
                          {0.2126 - 0.2126 * s, 0.2126 - 0.2126 * s, 0.2126 + 0.7873 * s, 0},
                          {0, 0, 0, 1}};
  std::array<std::array<int, 4>, 4> out{};
  // Whole 1/256 steps let the pixel loop work in integers: 0.0722 becomes 18.48 and is stored as
  // 18. The 16-bit cast holds factors of magnitude below 128.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      out[i][j] = static_cast<std::int16_t>(std::lround(m[i][j] * 256));
  return out;
}

// `from` and `to` must be different buffers: each output channel needs all four input channels,
// and writing in place would change them before the next channel is worked out.
void saturate(const std::uint8_t* from, std::uint8_t* to, int width, int height, int stride, double s) {
  const auto m = saturationMatrix(s);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* in = from + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
      std::uint8_t* out = to + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
      for (int j = 0; j < 4; ++j) {
        int sum = 0;
        for (int i = 0; i < 4; ++i)
          sum += in[i] * m[i][j];
        // Strong colours leave the byte range and would wrap round without the clamp. With s =
        // 1.8, blue 200, green 50 and red 50 give (200·446 − 50·146 − 50·44) / 256 = 311 for blue,
        // held at 255.
        out[j] = static_cast<std::uint8_t>(std::clamp(sum / 256, 0, 255));
      }
    }
  }
}

}  // namespace

int boxSize(double radiusInPixels) {
  int n = static_cast<int>(std::floor(radiusInPixels * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5));
  // An odd side gives the box a middle pixel, and turns 0 into 1 so that boxPass never divides by
  // zero. A radius of 20 pixels gives 38, made 39; 40 pixels gives 75, left as it is.
  if (n % 2 == 0) ++n;
  return n;
}

plat::Image imgWithBlur(const plat::Image& image) {
  return imgWithLightAlpha(image, 0.6, 20, 1.8);
}

plat::Image imgWithLightAlpha(const plat::Image& image, double alpha, double radius,
                              double colorSaturationFactor) {
  return imgBluredWithRadius(image, radius, plat::Color::white(0, alpha), colorSaturationFactor);
}

plat::Image imgBluredWithRadius(const plat::Image& image, double radius,
                                const std::optional<plat::Color>& tintColor, double saturationDeltaFactor,
                                const plat::Image* maskImage) {
  if (image.isEmpty()) return image;
  const double scale = plat::Screen::main().scale();
  // Points become pixels here, with at least one each way so that a very small picture still gets
  // a buffer.
  const int width = std::max(1, static_cast<int>(std::lround(image.width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(image.height() * scale)));
  const bool blur = radius > kEpsilon;
  const bool saturates = std::abs(saturationDeltaFactor - 1) > kEpsilon;

  // Stays empty when there is no blur, and the composition below then skips this layer.
  plat::CairoSurface effect;
  if (blur) {
    plat::CairoSurface source = plat::CairoSurface::blank(width, height);
    plat::CairoSurface work = plat::CairoSurface::blank(width, height);
    if (!source || !work) return image;
    cairo_t* cr = cairo_create(source.get());
    plat::cairoDrawImage(cr, image, 0, 0, width, height);
    cairo_destroy(cr);
    // Cairo may hold back drawing, so it must be flushed before the bytes are read directly.
    cairo_surface_flush(source.get());
    std::uint8_t* a = cairo_image_surface_get_data(source.get());
    std::uint8_t* b = cairo_image_surface_get_data(work.get());
    // One stride serves both buffers because they are made alike, with the same size.
    const int stride = cairo_image_surface_get_stride(source.get());
    const int n = boxSize(radius * scale);
    // The passes go a to b, b to a, a to b. An odd number leaves the result in `work`, which the
    // code below relies on.
    boxPass(a, b, width, height, stride, n);
    boxPass(b, a, width, height, stride, n);
    boxPass(a, b, width, height, stride, n);
    // The blurred pixels are in the work buffer; saturation moves them back into the source.
    bool inWork = true;
    if (saturates) {
      saturate(b, a, width, height, stride, saturationDeltaFactor);
      inWork = false;
    }
    // Tells cairo that the bytes were changed behind its back, before either surface is used as a
    // source.
    cairo_surface_mark_dirty(source.get());
    cairo_surface_mark_dirty(work.get());
    effect = inWork ? std::move(work) : std::move(source);
  }

  plat::CairoSurface output = plat::CairoSurface::blank(width, height);
  if (!output) return image;
  cairo_t* cr = cairo_create(output.get());
  // The sharp picture goes down first, so it shows wherever the mask holds the blurred layer back.
  plat::cairoDrawImage(cr, image, 0, 0, width, height);
  if (effect) {
    cairo_set_source_surface(cr, effect.get(), 0, 0);
    plat::CairoSurface mask =
        maskImage && !maskImage->isEmpty() ? plat::CairoSurface::blank(width, height) : plat::CairoSurface();
    if (mask) {
      cairo_t* m = cairo_create(mask.get());
      plat::cairoDrawImage(m, *maskImage, 0, 0, width, height);
      cairo_destroy(m);
      // Only the mask's alpha counts, not its colours; the mask picture was stretched to the full
      // output size.
      cairo_mask_surface(cr, mask.get(), 0, 0);
    } else {
      cairo_paint(cr);
    }
  }
  // Painted last and without the mask, so the tint also covers the parts that stay sharp.
  if (tintColor) {
    cairo_set_source_rgba(cr, tintColor->red(), tintColor->green(), tintColor->blue(), tintColor->alpha());
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  // Passing the scale turns the pixel size back into the picture's size in points.
  return plat::imageFromCairoSurface(output.get(), scale);
}

}  // namespace BlurGlass
