#include "platform/image/CairoSurface.h"

#include <cstdint>
#include <cstring>

namespace plat {

CairoSurfacePtr cairoSurfaceFromImage(const Image& image) {
  if (image.isEmpty()) return nullptr;
  const int w = image.pixelWidth();
  const int h = image.pixelHeight();
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(surface.get());
  unsigned char* base = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const auto& px = image.pixels();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* src = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
    for (int x = 0; x < w; ++x, src += 4) {
      const std::uint32_t a = src[3];
      const std::uint32_t r = (src[0] * a + 127) / 255;
      const std::uint32_t g = (src[1] * a + 127) / 255;
      const std::uint32_t b = (src[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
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
  if (!base || w <= 0 || h <= 0) return {};
  Data rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x, out += 4) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = format == CAIRO_FORMAT_RGB24 ? 255 : p >> 24;
      const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      out[0] = static_cast<std::uint8_t>(a == 255 ? r : (r * 255 + a / 2) / a);
      out[1] = static_cast<std::uint8_t>(a == 255 ? g : (g * 255 + a / 2) / a);
      out[2] = static_cast<std::uint8_t>(a == 255 ? b : (b * 255 + a / 2) / a);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return Image::fromPixels(w, h, std::move(rgba), scale);
}

}  // namespace plat
