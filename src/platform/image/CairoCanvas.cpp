#include "platform/image/CairoCanvas.h"

#include <cairo.h>

#include "platform/image/PixelWords.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CAMPUS_CANVAS_AVX2 1
#endif

#include <bit>
#include <cstring>

namespace plat {

// Pixels are moved as native words below, channel bytes in memory order.
static_assert(std::endian::native == std::endian::little);

namespace {

// Cairo's premultiplied native ARGB word as the RGBA bytes of an image, in memory order.
std::uint32_t toRGBA(std::uint32_t p) {
  const unsigned a = p >> 24;
  if (a == 255 || p == 0) return pixel_words::swapRedBlue(p);
  if (a == 0) return 0;
  const auto un = [a](unsigned c) { return (c * 255 + a / 2) / a; };
  return (a << 24) | (un(p & 0xff) << 16) | (un((p >> 8) & 0xff) << 8) | un((p >> 16) & 0xff);
}

#if defined(CAMPUS_CANVAS_AVX2)
// The whole steps of eight pixels of the run, on processors that have AVX2: a step of opaque and
// clear pixels is one byte shuffle. Answers how many pixels it turned.
__attribute__((target("avx2"))) std::size_t convertStepsOfEight(std::uint32_t* pixels, std::size_t count,
                                                                std::uint32_t forced) {
  const __m256i force = _mm256_set1_epi32(static_cast<int>(forced));
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i zero = _mm256_setzero_si256();
  // Blue and red change places in every pixel.
  const __m256i swap = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6,
                                        5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  std::size_t i = 0;
  // An opaque canvas's pixels all are once their alpha is forced: nothing to test.
  if (forced == 0xff000000u) {
    for (; i + 8 <= count; i += 8) {
      auto* at = reinterpret_cast<__m256i*>(pixels + i);
      _mm256_storeu_si256(at, _mm256_shuffle_epi8(_mm256_or_si256(_mm256_loadu_si256(at), force), swap));
    }
    return i;
  }
  for (; i + 8 <= count; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(pixels + i);
    const __m256i p = _mm256_or_si256(_mm256_loadu_si256(at), force);
    const __m256i plain = _mm256_or_si256(_mm256_cmpeq_epi32(p, zero),
                                          _mm256_cmpeq_epi32(_mm256_and_si256(p, alphaMask), alphaMask));
    if (_mm256_movemask_epi8(plain) != -1) {
      for (std::size_t k = i; k < i + 8; ++k)
        pixels[k] = toRGBA(pixels[k] | forced);
      continue;
    }
    _mm256_storeu_si256(at, _mm256_shuffle_epi8(p, swap));
  }
  return i;
}
#endif

// Every pixel of the run turned into the image's bytes where it lies.
void convertInPlace(std::uint32_t* pixels, std::size_t count, bool opaque) {
  const std::uint32_t forced = opaque ? 0xff000000u : 0;
  std::size_t i = 0;
#if defined(CAMPUS_CANVAS_AVX2)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) i = convertStepsOfEight(pixels, count, forced);
#endif
#if defined(__SSE2__)
  const __m128i force = _mm_set1_epi32(static_cast<int>(forced));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(pixels + i);
    const __m128i p = _mm_or_si128(_mm_loadu_si128(at), force);
    // Clear pixels, most of a row's picture, stay as they are.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(p, zero)) == 0xffff) continue;
    // Opaque and clear pixels only swap channels; four with another among them go one by one.
    if (_mm_movemask_epi8(pixel_words::plainLanes(p)) != 0xffff) {
      for (std::size_t k = i; k < i + 4; ++k)
        pixels[k] = toRGBA(pixels[k] | forced);
      continue;
    }
    _mm_storeu_si128(at, pixel_words::swapRedBlue(p));
  }
#endif
  for (; i < count; ++i)
    pixels[i] = toRGBA(pixels[i] | forced);
}

}  // namespace

bool CairoCanvas::admits(int pixelWidth, int pixelHeight) const {
  // The sizes a blank surface takes.
  if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > Image::kMaxSide || pixelHeight > Image::kMaxSide)
    return false;
  if (static_cast<std::uint64_t>(pixelWidth) * static_cast<std::uint64_t>(pixelHeight) > Image::kMaxPixels)
    return false;
  const cairo_format_t format = opaque_ ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  return cairo_format_stride_for_width(format, pixelWidth) == pixelWidth * 4;
}

void CairoCanvas::attach(int pixelWidth, int pixelHeight) {
  const cairo_format_t format = opaque_ ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  surface_ = CairoSurface(
      cairo_image_surface_create_for_data(pixels_->data(), format, pixelWidth, pixelHeight, pixelWidth * 4));
  if (!surface_) {
    pixels_.reset();
    return;
  }
  width_ = pixelWidth;
  height_ = pixelHeight;
}

CairoCanvas::CairoCanvas(int pixelWidth, int pixelHeight, bool opaque) : opaque_(opaque) {
  if (!admits(pixelWidth, pixelHeight)) return;
  // All zero, as a new cairo surface starts.
  pixels_ = std::make_shared<Data>(static_cast<std::size_t>(pixelWidth) * 4 *
                                   static_cast<std::size_t>(pixelHeight));
  attach(pixelWidth, pixelHeight);
}

CairoCanvas::CairoCanvas(int pixelWidth, int pixelHeight, bool opaque, std::shared_ptr<Data>& kept)
    : opaque_(opaque) {
  if (!admits(pixelWidth, pixelHeight)) return;
  const std::size_t bytes = static_cast<std::size_t>(pixelWidth) * 4 * static_cast<std::size_t>(pixelHeight);
  // Held only here: no image of an earlier drawing shares it any more.
  if (!kept || kept.use_count() != 1 || kept->size() != bytes) kept = std::make_shared<Data>(bytes);
  pixels_ = kept;
  attach(pixelWidth, pixelHeight);
}

Image CairoCanvas::finish(double scale) {
  if (!surface_) return {};
  cairo_surface_finish(surface_.get());
  surface_ = CairoSurface();
  convertInPlace(reinterpret_cast<std::uint32_t*>(pixels_->data()), pixels_->size() / 4, opaque_);
  return Image::fromSharedPixels(width_, height_, std::move(pixels_), scale > 0 ? scale : 1);
}

}  // namespace plat
