#pragma once
// Cairo's native ARGB pixel words turned into an image's RGBA bytes (little-endian words, so the
// bytes in memory are B, G, R, A): the channel swap alone, one word or four at a time, and which
// of four words need no more than it (clear or opaque ones, which carry no premultiplied colour
// to undo).

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::pixel_words {

inline std::uint32_t swapRedBlue(std::uint32_t p) {
  return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
}

#if defined(__SSE2__)
inline __m128i swapRedBlue(__m128i p) {
  const __m128i ag = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
  const __m128i low = _mm_set1_epi32(0xff);
  return _mm_or_si128(_mm_and_si128(p, ag), _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                                         _mm_slli_epi32(_mm_and_si128(p, low), 16)));
}

// All bits set in the lanes that are all zero or opaque.
inline __m128i plainLanes(__m128i p) {
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  return _mm_or_si128(_mm_cmpeq_epi32(p, _mm_setzero_si128()),
                      _mm_cmpeq_epi32(_mm_and_si128(p, alphaMask), alphaMask));
}
#endif

}  // namespace plat::pixel_words
