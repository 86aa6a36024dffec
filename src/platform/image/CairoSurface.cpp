#include "platform/image/CairoSurface.h"

#include <cairo.h>

#include <cstring>

namespace plat {

CairoSurface::CairoSurface(cairo_surface_t* surface) : surface_(surface) {
  if (surface_ && cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
}

CairoSurface::~CairoSurface() {
  if (surface_) cairo_surface_destroy(surface_);
}

CairoSurface& CairoSurface::operator=(CairoSurface&& other) noexcept {
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = other.surface_;
    other.surface_ = nullptr;
  }
  return *this;
}

CairoSurface CairoSurface::blank(int pixelWidth, int pixelHeight) {
  if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > Image::kMaxSide || pixelHeight > Image::kMaxSide)
    return {};
  if (static_cast<std::uint64_t>(pixelWidth) * static_cast<std::uint64_t>(pixelHeight) > Image::kMaxPixels)
    return {};
  return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight));
}

int CairoSurface::pixelWidth() const {
  return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}

int CairoSurface::pixelHeight() const {
  return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}

CairoSurface cairoSurfaceFromImage(const Image& image) {
  if (image.isEmpty()) return {};
  auto surface = CairoSurface::blank(image.pixelWidth(), image.pixelHeight());
  if (!surface) return {};
  cairo_surface_flush(surface.get());
  unsigned char* base = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const Data& rgba = image.pixels();
  const int w = image.pixelWidth();
  for (int y = 0; y < image.pixelHeight(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, src += 4) {
      const unsigned a = src[3];
      const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre(src[0]) << 16) | (pre(src[1]) << 8) | pre(src[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

Image imageFromCairoSurface(cairo_surface_t* surface, double scale) {
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* base = cairo_image_surface_get_data(surface);
  if (!base || w < 1 || h < 1) return {};
  Data rgba(static_cast<std::size_t>(w) * h * 4);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x, out += 4) {
      const std::uint32_t p = row[x];
      const unsigned a = format == CAIRO_FORMAT_RGB24 ? 255 : (p >> 24) & 0xff;
      // Most pixels are opaque or clear, where un-premultiplying changes nothing or gives 0:
      // only the others pay for the divisions.
      if (a == 255) {
        out[0] = static_cast<std::uint8_t>((p >> 16) & 0xff);
        out[1] = static_cast<std::uint8_t>((p >> 8) & 0xff);
        out[2] = static_cast<std::uint8_t>(p & 0xff);
        out[3] = 255;
        continue;
      }
      if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      const auto un = [a](unsigned c) { return (c * 255 + a / 2) / a; };
      out[0] = static_cast<std::uint8_t>(un((p >> 16) & 0xff));
      out[1] = static_cast<std::uint8_t>(un((p >> 8) & 0xff));
      out[2] = static_cast<std::uint8_t>(un(p & 0xff));
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return Image::fromPixels(w, h, std::move(rgba), scale > 0 ? scale : 1);
}

void cairoDrawImage(cairo_t* cr, const Image& image, double x, double y, double width, double height,
                    CairoFilter filter) {
  if (!cr || image.isEmpty() || width <= 0 || height <= 0) return;
  auto source = cairoSurfaceFromImage(image);
  if (!source) return;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, width / image.pixelWidth(), height / image.pixelHeight());
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_filter(pattern,
                           filter == CairoFilter::Nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace plat
