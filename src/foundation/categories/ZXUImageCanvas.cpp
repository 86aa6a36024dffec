#include "foundation/categories/ZXUImageCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

using Orientation = plat::Image::Orientation;

// Where the shown pixel (x, y) of an image of shown size w × h lies in its stored pixels.
void storedPosition(Orientation o, double x, double y, double w, double h, double* sx, double* sy) {
  switch (o) {
    case Orientation::Up:
      *sx = x, *sy = y;
      break;
    case Orientation::Down:
      *sx = w - x, *sy = h - y;
      break;
    case Orientation::Left:
      *sx = h - y, *sy = x;
      break;
    case Orientation::Right:
      *sx = y, *sy = w - x;
      break;
    case Orientation::UpMirrored:
      *sx = w - x, *sy = y;
      break;
    case Orientation::DownMirrored:
      *sx = x, *sy = h - y;
      break;
    case Orientation::LeftMirrored:
      *sx = y, *sy = x;
      break;
    case Orientation::RightMirrored:
      *sx = h - y, *sy = w - x;
      break;
  }
}

bool turned(Orientation o) {
  return o == Orientation::Left || o == Orientation::Right || o == Orientation::LeftMirrored ||
         o == Orientation::RightMirrored;
}

float separable(ZXUBlendMode mode, float cb, float cs) {
  switch (mode) {
    case ZXUBlendMode::Multiply:
      return cs * cb;
    case ZXUBlendMode::Screen:
      return cs + cb - cs * cb;
    case ZXUBlendMode::Overlay:
      return cb <= 0.5f ? 2 * cs * cb : 1 - 2 * (1 - cs) * (1 - cb);
    default:
      return cs;
  }
}

// The source pixels one output pixel is made of, with their weights.
constexpr int kMaxTaps = 32;
struct Taps {
  int first = 0;
  int count = 0;
  float weights[kMaxTaps] = {};
};

// For output pixels [0, n): output pixel i covers the source interval [start + i * step,
// start + (i + 1) * step) of a source of `size` pixels. Enlarging interpolates between the two
// nearest source pixels; shrinking averages what the interval covers.
std::vector<Taps> resamplingTaps(int n, double start, double step, int size) {
  std::vector<Taps> taps(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    Taps& t = taps[i];
    const double s0 = start + i * step;
    if (step <= 1) {
      const double c = std::clamp(s0 + step / 2 - 0.5, 0.0, static_cast<double>(size - 1));
      t.first = std::min(static_cast<int>(std::floor(c)), size - 1);
      const float f = static_cast<float>(c - t.first);
      t.count = t.first + 1 < size ? 2 : 1;
      t.weights[0] = t.count == 2 ? 1 - f : 1;
      t.weights[1] = f;
      continue;
    }
    // Beyond kMaxTaps source pixels an output pixel takes the one in the middle.
    const double s1 = s0 + step;
    const int a = std::clamp(static_cast<int>(std::floor(s0)), 0, size - 1);
    const int b = std::clamp(static_cast<int>(std::ceil(s1)) - 1, a, size - 1);
    if (b - a + 1 <= kMaxTaps) {
      t.first = a;
      t.count = b - a + 1;
      float total = 0;
      for (int k = a; k <= b; ++k) {
        const float w = static_cast<float>(std::min<double>(k + 1, s1) - std::max<double>(k, s0));
        t.weights[k - a] = std::max(w, 0.0f);
        total += t.weights[k - a];
      }
      for (int k = 0; k < t.count; ++k)
        t.weights[k] = total > 0 ? t.weights[k] / total : 1.0f / t.count;
    } else {
      t.count = 1;
      t.weights[0] = 1;
      t.first = std::clamp(static_cast<int>(std::floor((s0 + s1) / 2)), 0, size - 1);
    }
  }
  return taps;
}

}  // namespace

ZXUImageCanvas::ZXUImageCanvas(plat::Size size, double scale) : scale_(scale > 0 ? scale : 1) {
  const double w = std::round(size.width * scale_);
  const double h = std::round(size.height * scale_);
  if (!(w >= 1 && h >= 1 && w <= plat::Image::kMaxSide && h <= plat::Image::kMaxSide &&
        w * h <= static_cast<double>(plat::Image::kMaxPixels))) {
    return;
  }
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, Pixel{0, 0, 0, 0});
}

void ZXUImageCanvas::concat(const plat::AffineTransform& transform) {
  ctm_ = transform.concat(ctm_);
}

ZXUImageCanvas::Pixel ZXUImageCanvas::blend(const Pixel& s, const Pixel& d, ZXUBlendMode mode) {
  const auto mix = [&](float fs, float fd) {
    return Pixel{s.r * fs + d.r * fd, s.g * fs + d.g * fd, s.b * fs + d.b * fd, s.a * fs + d.a * fd};
  };
  switch (mode) {
    case ZXUBlendMode::Clear:
      return Pixel{0, 0, 0, 0};
    case ZXUBlendMode::Copy:
      return s;
    case ZXUBlendMode::SourceIn:
      return mix(d.a, 0);
    case ZXUBlendMode::SourceOut:
      return mix(1 - d.a, 0);
    case ZXUBlendMode::SourceAtop:
      return mix(d.a, 1 - s.a);
    case ZXUBlendMode::DestinationOver:
      return mix(1 - d.a, 1);
    case ZXUBlendMode::DestinationIn:
      return mix(0, s.a);
    case ZXUBlendMode::DestinationOut:
      return mix(0, 1 - s.a);
    case ZXUBlendMode::Multiply:
    case ZXUBlendMode::Screen:
    case ZXUBlendMode::Overlay: {
      const auto channel = [&](float cs, float cb) {
        const float b = (s.a > 0 && d.a > 0) ? separable(mode, cb / d.a, cs / s.a) : 0;
        return (1 - d.a) * cs + (1 - s.a) * cb + s.a * d.a * b;
      };
      return Pixel{channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), s.a + d.a * (1 - s.a)};
    }
    default:
      return mix(1, 1 - s.a);
  }
}

template <class Source>
void ZXUImageCanvas::paint(const plat::Rect& rect, ZXUBlendMode mode, Source&& source) {
  if (!valid() || rect.isEmpty()) return;
  const plat::AffineTransform toPixels = ctm_.concat(plat::AffineTransform::scale(scale_, scale_));
  const plat::AffineTransform toUser = toPixels.inverted();
  const plat::Rect box = toPixels.apply(rect);
  const int x0 = std::max(0, static_cast<int>(std::floor(box.minX())));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.minY())));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(box.maxX())));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(box.maxY())));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const plat::Point u = toUser.apply(plat::Point{x + 0.5, y + 0.5});
      if (u.x < rect.minX() || u.x >= rect.maxX() || u.y < rect.minY() || u.y >= rect.maxY()) continue;
      Pixel& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
      d = blend(source((u.x - rect.minX()) / rect.width(), (u.y - rect.minY()) / rect.height()), d, mode);
    }
  }
}

void ZXUImageCanvas::fillRect(const plat::Rect& rect, const plat::Color& color, ZXUBlendMode mode,
                              double alpha) {
  const float a = static_cast<float>(color.alpha() * std::clamp(alpha, 0.0, 1.0));
  const Pixel s{static_cast<float>(color.red()) * a, static_cast<float>(color.green()) * a,
                static_cast<float>(color.blue()) * a, a};
  paint(rect.standardized(), mode, [&](double, double) { return s; });
}

void ZXUImageCanvas::drawImage(const plat::Image& image, const plat::Rect& rect, ZXUBlendMode mode,
                               double alpha, bool asShown) {
  if (image.isEmpty()) return;
  if ((!asShown || image.orientation() == Orientation::Up) && ctm_.b == 0 && ctm_.c == 0 && ctm_.a > 0 &&
      ctm_.d > 0) {
    return drawUpright(image, rect.standardized(), mode, alpha);
  }
  const int sw = image.pixelWidth();
  const int sh = image.pixelHeight();
  const Orientation o = asShown ? image.orientation() : Orientation::Up;
  const double shownW = turned(o) ? sh : sw;
  const double shownH = turned(o) ? sw : sh;
  const auto& px = image.pixels();
  const float opacity = static_cast<float>(std::clamp(alpha, 0.0, 1.0));

  const auto at = [&](int x, int y) {
    x = std::clamp(x, 0, sw - 1);
    y = std::clamp(y, 0, sh - 1);
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * sw + x) * 4];
    const float a = p[3] / 255.0f;
    return Pixel{p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
  };
  const auto bilinear = [&](double x, double y) {
    // Pixel centres sit at half coordinates.
    x -= 0.5, y -= 0.5;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = static_cast<float>(x - ix), fy = static_cast<float>(y - iy);
    const Pixel a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    const auto lerp = [&](float p, float q, float r, float s) {
      return (p * (1 - fx) + q * fx) * (1 - fy) + (r * (1 - fx) + s * fx) * fy;
    };
    return Pixel{lerp(a.r, b.r, c.r, d.r), lerp(a.g, b.g, c.g, d.g), lerp(a.b, b.b, c.b, d.b),
                 lerp(a.a, b.a, c.a, d.a)};
  };

  // How many source pixels fall on one canvas pixel along each side, to average when shrinking.
  const plat::Size drawn{rect.width() * scale_ * std::hypot(ctm_.a, ctm_.b),
                         rect.height() * scale_ * std::hypot(ctm_.c, ctm_.d)};
  const int nx =
      std::clamp(static_cast<int>(std::ceil(shownW / std::max(std::abs(drawn.width), 1e-9))), 1, 8);
  const int ny =
      std::clamp(static_cast<int>(std::ceil(shownH / std::max(std::abs(drawn.height), 1e-9))), 1, 8);
  const double stepX = 1.0 / std::max(std::abs(drawn.width), 1e-9);
  const double stepY = 1.0 / std::max(std::abs(drawn.height), 1e-9);

  paint(rect.standardized(), mode, [&](double fx, double fy) {
    Pixel sum{0, 0, 0, 0};
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) {
        const double ux = std::clamp(fx + ((i + 0.5) / nx - 0.5) * stepX, 0.0, 1.0);
        const double uy = std::clamp(fy + ((j + 0.5) / ny - 0.5) * stepY, 0.0, 1.0);
        double sx = 0, sy = 0;
        storedPosition(o, ux * shownW, uy * shownH, shownW, shownH, &sx, &sy);
        const Pixel p = bilinear(sx, sy);
        sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
      }
    }
    const float k = opacity / static_cast<float>(nx * ny);
    return Pixel{sum.r * k, sum.g * k, sum.b * k, sum.a * k};
  });
}

plat::Image ZXUImageCanvas::makeImage(Orientation orientation) const {
  if (!valid()) return {};
  plat::Data rgba(pixels_.size() * 4);
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Pixel& p = pixels_[i];
    const float a = std::clamp(p.a, 0.0f, 1.0f);
    rgba[i * 4 + 0] = a > 0 ? byte(p.r / a) : 0;
    rgba[i * 4 + 1] = a > 0 ? byte(p.g / a) : 0;
    rgba[i * 4 + 2] = a > 0 ? byte(p.b / a) : 0;
    rgba[i * 4 + 3] = byte(a);
  }
  return plat::Image::fromPixels(width_, height_, std::move(rgba), scale_, orientation);
}

void ZXUImageCanvas::drawUpright(const plat::Image& image, const plat::Rect& rect, ZXUBlendMode mode,
                                 double alpha) {
  if (!valid() || rect.isEmpty()) return;
  const int sw = image.pixelWidth();
  const int sh = image.pixelHeight();
  // Canvas pixel x + 0.5 is user point ((x + 0.5) - tx) / ax.
  const double ax = ctm_.a * scale_, tx = ctm_.tx * scale_;
  const double ay = ctm_.d * scale_, ty = ctm_.ty * scale_;
  const int x0 = std::max(0, static_cast<int>(std::ceil(ax * rect.minX() + tx - 0.5)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(ax * rect.maxX() + tx - 0.5)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(ay * rect.minY() + ty - 0.5)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(ay * rect.maxY() + ty - 0.5)));
  if (x0 >= x1 || y0 >= y1) return;
  const double stepX = sw / (rect.width() * ax);
  const double stepY = sh / (rect.height() * ay);
  const auto columns = resamplingTaps(x1 - x0, ((x0 - tx) / ax - rect.minX()) / rect.width() * sw, stepX, sw);
  const auto rows = resamplingTaps(y1 - y0, ((y0 - ty) / ay - rect.minY()) / rect.height() * sh, stepY, sh);

  // Across first, for every source row, then down.
  const int n = x1 - x0;
  std::vector<Pixel> across(static_cast<std::size_t>(n) * sh);
  const auto& px = image.pixels();
  for (int y = 0; y < sh; ++y) {
    const std::uint8_t* row = &px[static_cast<std::size_t>(y) * sw * 4];
    for (int i = 0; i < n; ++i) {
      const Taps& t = columns[i];
      Pixel sum{0, 0, 0, 0};
      for (int k = 0; k < t.count; ++k) {
        const std::uint8_t* p = row + static_cast<std::size_t>(t.first + k) * 4;
        const float a = p[3] / 255.0f * t.weights[k];
        sum.r += p[0] / 255.0f * a, sum.g += p[1] / 255.0f * a, sum.b += p[2] / 255.0f * a, sum.a += a;
      }
      across[static_cast<std::size_t>(y) * n + i] = sum;
    }
  }
  const float opacity = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
  for (int j = 0; j < y1 - y0; ++j) {
    const Taps& t = rows[j];
    Pixel* out = &pixels_[static_cast<std::size_t>(y0 + j) * width_ + x0];
    for (int i = 0; i < n; ++i) {
      Pixel sum{0, 0, 0, 0};
      for (int k = 0; k < t.count; ++k) {
        const Pixel& p = across[static_cast<std::size_t>(t.first + k) * n + i];
        const float w = t.weights[k] * opacity;
        sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w, sum.a += p.a * w;
      }
      out[i] = blend(sum, out[i], mode);
    }
  }
}
