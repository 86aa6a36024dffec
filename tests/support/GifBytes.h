#pragma once
// A GIF written byte by byte: a canvas with a two-colour table and frames that each declare a
// size but hold one pixel's worth of data, which is what a picture bomb holds: a few bytes
// claiming 40,000 x 40,000 pixels.

#include <cstdint>
#include <utility>
#include <vector>

namespace support {

inline std::vector<std::uint8_t> gifOfFrames(int width, int height,
                                             const std::vector<std::pair<int, int>>& frames) {
  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  const auto put16 = [&](int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  put16(width);
  put16(height);
  out.insert(out.end(), {0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF});
  for (const auto& [w, h] : frames) {
    out.push_back(0x2C);
    put16(0);
    put16(0);
    put16(w);
    put16(h);
    // No local colour table; LZW code size 2: clear, index 0, end.
    out.insert(out.end(), {0x00, 0x02, 0x02, 0x44, 0x01, 0x00});
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace support
