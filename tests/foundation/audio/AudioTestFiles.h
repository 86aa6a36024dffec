#pragma once
// Small helpers for the audio tests: signals, WAV files, bytes and per-frame energy.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "platform/media/WavFile.h"

namespace audiotest {

// A 440 Hz tone of the given peak in the frames [from, to) of 160 samples, silence elsewhere.
inline std::vector<std::int16_t> toneInFrames(int frames, int from, int to, double peak = 0.5) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(frames) * 160, 0);
  for (int i = from * 160; i < to * 160; ++i) {
    s[i] = static_cast<std::int16_t>(peak * 32767 * std::sin(2 * std::numbers::pi * 440 * i / 8000.0));
  }
  return s;
}

inline std::vector<std::int16_t> tone(std::size_t samples, double peak = 0.5) {
  std::vector<std::int16_t> s(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    s[i] = static_cast<std::int16_t>(peak * 32767 * std::sin(2 * std::numbers::pi * 440 * i / 8000.0));
  }
  return s;
}

inline void writeWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  plat::WavWriter writer;
  writer.open(path, 8000, 1);
  writer.append(samples);
  writer.finish();
}

inline std::string bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

inline bool exists(const std::string& path) {
  return std::ifstream(path).good();
}

// Mean square of each 160-sample frame.
inline std::vector<double> frameEnergy(const std::vector<std::int16_t>& s) {
  std::vector<double> e;
  for (std::size_t f = 0; f + 160 <= s.size(); f += 160) {
    double sum = 0;
    for (std::size_t i = f; i < f + 160; ++i)
      sum += double(s[i]) * s[i];
    e.push_back(sum / 160);
  }
  return e;
}

inline std::uint32_t le32(const std::string& b, std::size_t at) {
  return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 | std::uint8_t(b[at + 2]) << 16 |
         std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
inline std::uint16_t le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

}  // namespace audiotest
