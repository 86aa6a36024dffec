#pragma once
// Pictures to feed the image helpers, and the JPEG quality a file was written with (read back
// from its luminance quantisation table, which the encoder scales from the standard one).

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/image/Image.h"

namespace imagetest {

// A smooth colour gradient, opaque.
inline plat::Image gradient(int width, int height, double scale = 1) {
  plat::Data rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(255 * x / std::max(1, width - 1));
      p[1] = static_cast<std::uint8_t>(255 * y / std::max(1, height - 1));
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF);
      p[3] = 255;
    }
  }
  return plat::Image::fromPixels(width, height, std::move(rgba), scale);
}

using RGBA = std::array<std::uint8_t, 4>;

// Four opaque quadrants: top left red, top right green, bottom left blue, bottom right white.
inline plat::Image quadrants(int width, int height) {
  plat::Data rgba(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2, bottom = y >= height / 2;
      const RGBA c = !bottom ? (right ? RGBA{0, 255, 0, 255} : RGBA{255, 0, 0, 255})
                             : (right ? RGBA{255, 255, 255, 255} : RGBA{0, 0, 255, 255});
      std::copy(c.begin(), c.end(), &rgba[(static_cast<std::size_t>(y) * width + x) * 4]);
    }
  }
  return plat::Image::fromPixels(width, height, std::move(rgba));
}

// The libjpeg qualities (1 to 100) whose luminance table the file carries.
inline std::vector<int> jpegQualities(const plat::Data& jpeg) {
  static constexpr int kStandard[64] = {
      16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
      69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
      81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};
  static constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                      12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                      35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                      58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
  const std::uint8_t* table = nullptr;
  for (std::size_t i = 0; i + 5 + 64 <= jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB && jpeg[i + 4] == 0x00) {
      table = &jpeg[i + 5];
      break;
    }
  }
  std::vector<int> matches;
  if (!table) return matches;
  for (int q = 1; q <= 100; ++q) {
    const long scale = q < 50 ? 5000 / q : 200 - 2 * q;
    bool same = true;
    for (int k = 0; k < 64 && same; ++k) {
      const long v = std::clamp((kStandard[kZigzag[k]] * scale + 50) / 100, 1L, 255L);
      same = table[k] == v;
    }
    if (same) matches.push_back(q);
  }
  return matches;
}

}  // namespace imagetest
