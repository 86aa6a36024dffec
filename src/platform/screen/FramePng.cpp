/*
 * Encodes a cairo image surface as PNG bytes in memory through libpng. encodeFramePNG checks the
 * surface, packs each row into RGB and hands it over, and libpng gives its output back through
 * append. An unsuitable surface or a libpng error yields empty Data, never a partial picture.
 */
#include "platform/screen/FramePng.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace plat {

namespace {

// The io pointer is the `out` registered with png_set_write_fn.
void append(png_structp png, png_bytep bytes, png_size_t n) {
  auto* out = static_cast<Data*>(png_get_io_ptr(png));
  out->insert(out->end(), bytes, bytes + n);
}

// Must exist though it does nothing: given null, libpng would use its default flush, which takes
// the io pointer for a FILE*.
void flush(png_structp) {}

}  // namespace

Data encodeFramePNG(cairo_surface_t* surface) {
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return {};
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return {};
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* base = cairo_image_surface_get_data(surface);
  if (!base || w <= 0 || h <= 0) return {};

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  Data out;
  std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
  // libpng reports errors by jumping back here. `out` and `row` are built before this point, so a
  // jump skips no destructor.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return {};
  }
  png_set_write_fn(png, &out, append, flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  // Sub stores each byte's difference from the pixel to its left, so flat stretches become zeros
  // that even level 1 packs well.
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    // Pixels are native-endian 32-bit words, so the shifts hold on any byte order: 0xFF3366CC
    // gives 0x33, 0x66, 0xCC.
    const auto* src = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Opaque pixels: premultiplied or not, the colour is the same.
      row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>((src[x] >> 16) & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>((src[x] >> 8) & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x] & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace plat
