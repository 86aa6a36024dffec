/*
 * Carries pixels between plat::Image and cairo. Images hold straight RGBA bytes while cairo holds
 * premultiplied native words, so one direction multiplies by alpha and the other divides by it.
 * cairoDrawImage builds on the first direction: it makes a temporary surface from the image and
 * paints it through a scaled, clipped pattern. CairoSurface owns the cairo reference in between,
 * and failure shows as an empty surface or image, never as an exception of its own.
 */
#include "platform/image/CairoSurface.h"

#include <cairo.h>

#include "platform/image/PixelWords.h"

#include <bit>
#include <cstring>

namespace plat {

// Cairo reports a failed creation by returning a surface in an error state, not null, so the
// status has to be asked. Even such a surface is released here.
CairoSurface::CairoSurface(cairo_surface_t* surface) : surface_(surface) {
  if (surface_ && cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
}

CairoSurface::~CairoSurface() {
  if (surface_) cairo_surface_destroy(surface_);
}

// The old surface is released before the new one is taken. Without the self check, moving an
// object onto itself would destroy the surface it goes on holding.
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
  // The area has its own bound besides the sides, and is multiplied in 64 bits so that the product
  // cannot overflow an int.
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
  // Cairo wants a flush before its pixels are touched directly and a mark_dirty after they are
  // written; otherwise it may go on using what it had cached of the surface.
  cairo_surface_flush(surface.get());
  unsigned char* base = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const Data& rgba = image.pixels();
  const int w = image.pixelWidth();
  for (int y = 0; y < image.pixelHeight(); ++y) {
    // The stride is in bytes and is cairo's to choose, so each row is found by it, while the
    // image's own rows are packed at w * 4.
    auto* row = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, src += 4) {
      const unsigned a = src[3];
      // Premultiplies with rounding. The RGBA pixel (200, 100, 0, 128) gives 25727 / 255 = 100 for
      // red and 12927 / 255 = 50 for green, so the word is 0x80643200.
      const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre(src[0]) << 16) | (pre(src[1]) << 8) | pre(src[2]);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// Pixels are moved as native words below, channel bytes in memory order.
static_assert(std::endian::native == std::endian::little);

namespace {

// Cairo's native ARGB words of a row as RGBA bytes, alpha forced opaque for RGB24. Answers
// whether a pixel is neither opaque nor all zero (so needs un-premultiplying).
bool swapChannels(const std::uint32_t* row, std::uint8_t* out, int w, bool opaque) {
  // The top byte of an RGB24 word is unused and may hold anything. Forcing it to 255 makes each
  // such pixel opaque, so an RGB24 row never reports a partial pixel.
  const std::uint32_t forced = opaque ? 0xff000000u : 0;
  int x = 0;
  bool partial = false;
#if defined(__SSE2__)
  const __m128i force = _mm_set1_epi32(static_cast<int>(forced));
  __m128i odd = _mm_setzero_si128();
  // Four pixels at a time while four remain; the loop below takes the rest. In a row of 10, pixels
  // 0 to 7 go here and 8 and 9 there. Without SSE2 that loop takes the whole row.
  for (; x + 4 <= w; x += 4) {
    const __m128i p = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), force);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + static_cast<std::size_t>(x) * 4),
                     pixel_words::swapRedBlue(p));
    // Lanes that are neither all zero nor opaque.
    odd = _mm_or_si128(odd, _mm_andnot_si128(pixel_words::plainLanes(p), _mm_set1_epi32(-1)));
  }
  partial = _mm_movemask_epi8(odd) != 0;
#endif
  for (; x < w; ++x) {
    const std::uint32_t p = row[x] | forced;
    const std::uint32_t swapped = pixel_words::swapRedBlue(p);
    std::memcpy(out + static_cast<std::size_t>(x) * 4, &swapped, 4);
    partial = partial || (p != 0 && (p >> 24) != 255);
  }
  return partial;
}

}  // namespace

Image imageFromCairoSurface(cairo_surface_t* surface, double scale) {
  // The image surface calls below only make sense for an image surface, and the row code reads
  // 32-bit words, so other surface types and formats end here.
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
  const bool opaque = format == CAIRO_FORMAT_RGB24;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride);
    std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    // Most pixels are opaque or clear, where un-premultiplying changes nothing (a clear
    // premultiplied pixel is all zero): a row of those only swaps channels; the few others are
    // mended after it.
    if (!swapChannels(row, out, w, opaque)) continue;
    // Works from the cairo row again, not from the swapped bytes, and overwrites just the pixels
    // that need dividing.
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = (p >> 24) & 0xff;
      if (p == 0 || a == 255) continue;
      std::uint8_t* px = out + static_cast<std::size_t>(x) * 4;
      // A pixel with colour but no alpha has nothing to divide by, so it becomes fully clear.
      if (a == 0) {
        std::memset(px, 0, 4);
        continue;
      }
      // Rounds to nearest. A premultiplied channel is at most a, which keeps the result at 255 or
      // below. Low alpha loses detail: 200 at alpha 128 was stored as 100 and comes back as 25564
      // / 128 = 199.
      const auto un = [a](unsigned c) { return (c * 255 + a / 2) / a; };
      px[0] = static_cast<std::uint8_t>(un((p >> 16) & 0xff));
      px[1] = static_cast<std::uint8_t>(un((p >> 8) & 0xff));
      px[2] = static_cast<std::uint8_t>(un(p & 0xff));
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
  // The padded pattern below has no edge of its own, so this clip is what keeps the paint inside
  // the rectangle.
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // One image pixel becomes one unit of the scaled space: 50 pixels drawn 100 wide give a factor
  // of 2. The source is set after this because cairo fixes a pattern to the user space in force
  // when it is set.
  cairo_scale(cr, width / image.pixelWidth(), height / image.pixelHeight());
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_filter(pattern,
                           filter == CairoFilter::Nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  // Smooth filtering samples past the border. Padding repeats the edge pixels there, where the
  // default would mix in transparency and fade the edges.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace plat
