/*
 * Filters stored RGBA pixels on the CPU and returns new images built by Image::fromPixels, handing
 * on the input's scale and orientation. The blur turns bytes into premultiplied doubles, runs a
 * row pass and a column pass with one shared kernel, then turns the result back into plain bytes.
 * The downscale averages blocks of source pixels straight into the output. Both return the input
 * itself when there is nothing to do.
 */
#include "platform/image/ImageFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {

namespace {

// Samples the Gaussian at whole pixels out to 3σ on each side: σ 1 gives a reach of 3 and 7
// weights, σ 8 a reach of 24 and 49 weights. Sigma must be above 0, which the caller checks, since
// it is a divisor here.
std::vector<double> gaussianKernel(double sigma) {
  const int reach = std::max(1, int(std::ceil(3 * sigma)));
  std::vector<double> kernel(std::size_t(2 * reach + 1));
  double sum = 0;
  for (int i = -reach; i <= reach; ++i) {
    const double w = std::exp(-(double(i) * i) / (2 * sigma * sigma));
    kernel[std::size_t(i + reach)] = w;
    sum += w;
  }
  // Weights that sum to 1 keep a flat area at its value although the tails are cut off.
  for (double& w : kernel)
    w /= sum;
  return kernel;
}

// One pass along rows (horizontal) or columns, the far side clamped to the edge pixel.
void blurPass(const std::vector<double>& in, std::vector<double>& out, int width, int height,
              const std::vector<double>& kernel, bool horizontal) {
  // The kernel's length is odd, so halving it gives the reach back: 7 / 2 is 3.
  const int reach = int(kernel.size() / 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double acc[4] = {0, 0, 0, 0};
      for (int k = -reach; k <= reach; ++k) {
        const int sx = horizontal ? std::clamp(x + k, 0, width - 1) : x;
        const int sy = horizontal ? y : std::clamp(y + k, 0, height - 1);
        const double w = kernel[std::size_t(k + reach)];
        const std::size_t at = (std::size_t(sy) * std::size_t(width) + std::size_t(sx)) * 4;
        for (int c = 0; c < 4; ++c)
          acc[c] += in[at + std::size_t(c)] * w;
      }
      const std::size_t to = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
      for (int c = 0; c < 4; ++c)
        out[to + std::size_t(c)] = acc[c];
    }
}

}  // namespace

Image ImageFilter::clampedGaussianBlur(const Image& image, double radius) {
  // Written as a negation so that a NaN radius also returns the image.
  if (image.isEmpty() || !(radius > 0)) return image;
  const int width = image.pixelWidth();
  const int height = image.pixelHeight();
  const Data& pixels = image.pixels();
  // Blurred in premultiplied form, so clear pixels lend no colour to their neighbours.
  std::vector<double> a(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    // A colour of 200 under alpha 51 is stored as 200 × 0.2 = 40; alpha itself stays in 0..255.
    const double alpha = pixels[i + 3] / 255.0;
    for (std::size_t c = 0; c < 3; ++c)
      a[i + c] = pixels[i + c] * alpha;
    a[i + 3] = pixels[i + 3];
  }
  std::vector<double> b(a.size());
  const auto kernel = gaussianKernel(radius);
  // A Gaussian is separable, so rows then columns equal the full two-dimensional blur at far lower
  // cost. Each pass needs separate input and output, as it reads neighbours it would otherwise
  // have overwritten.
  blurPass(a, b, width, height, kernel, true);
  blurPass(b, a, width, height, kernel, false);
  Data out(pixels.size());
  for (std::size_t i = 0; i < out.size(); i += 4) {
    const double alpha = a[i + 3];
    // Undoes the premultiplying: 40 × 255 / 51 is 200 again. Where alpha is 0 there is no colour
    // to recover and the division is skipped.
    for (std::size_t c = 0; c < 3; ++c)
      out[i + c] = alpha > 0 ? std::uint8_t(std::clamp(std::lround(a[i + c] * 255.0 / alpha), 0L, 255L)) : 0;
    out[i + 3] = std::uint8_t(std::clamp(std::lround(alpha), 0L, 255L));
  }
  return Image::fromPixels(width, height, std::move(out), image.scale(), image.orientation());
}

Image ImageFilter::scaledToFit(const Image& image, int maxWidth, int maxHeight) {
  if (image.isEmpty()) return image;
  const int width = image.pixelWidth();
  const int height = image.pixelHeight();
  double factor = 1;
  // The smaller factor wins, so both bounds hold: 400 × 300 into 100 × 100 gives 0.25 and 0.33,
  // hence 100 × 75.
  if (maxWidth > 0 && width > maxWidth) factor = std::min(factor, double(maxWidth) / width);
  if (maxHeight > 0 && height > maxHeight) factor = std::min(factor, double(maxHeight) / height);
  if (factor >= 1) return image;
  // Rounding down stays inside the bounds; the minimum of 1 keeps a thin picture alive, as 1000 ×
  // 2 at factor 0.1 would otherwise have no rows.
  const int w = std::max(1, int(std::floor(width * factor)));
  const int h = std::max(1, int(std::floor(height * factor)));
  const Data& pixels = image.pixels();
  Data out(std::size_t(w) * std::size_t(h) * 4);
  for (int y = 0; y < h; ++y) {
    // Integer bounds make neighbouring blocks meet without gap or overlap: 5 rows into 2 gives
    // rows 0 to 1 and rows 2 to 4. A block has at least one row, so the divisor below is never 0.
    const int y0 = int(std::size_t(y) * std::size_t(height) / std::size_t(h));
    const int y1 = std::max(y0 + 1, int(std::size_t(y + 1) * std::size_t(height) / std::size_t(h)));
    for (int x = 0; x < w; ++x) {
      const int x0 = int(std::size_t(x) * std::size_t(width) / std::size_t(w));
      const int x1 = std::max(x0 + 1, int(std::size_t(x + 1) * std::size_t(width) / std::size_t(w)));
      double acc[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c)
            acc[c] += pixels[(std::size_t(sy) * std::size_t(width) + std::size_t(sx)) * 4 + std::size_t(c)];
      const double n = double(y1 - y0) * double(x1 - x0);
      for (int c = 0; c < 4; ++c)
        out[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + std::size_t(c)] =
            std::uint8_t(std::lround(acc[c] / n));
    }
  }
  return Image::fromPixels(w, h, std::move(out), image.scale(), image.orientation());
}

}  // namespace plat
