#include "platform/media/AudioAsset.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/media/WavFile.h"

namespace plat {

namespace {

// Bytes after the header byte of the AMR-NB frame types 0 to 15 (-1: not a valid type).
constexpr int kAmrPayload[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, -1, -1, -1, -1, -1, -1, 0};

double amrDuration(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return 0;
  char magic[6];
  if (std::fread(magic, 1, 6, f.get()) != 6 || std::memcmp(magic, "#!AMR\n", 6) != 0) return 0;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(f.get());
  long at = 6;
  long long frames = 0;
  while (at < size) {
    std::fseek(f.get(), at, SEEK_SET);
    const int payload = kAmrPayload[(std::fgetc(f.get()) >> 3) & 0x0F];
    // A frame of no known type, or cut short by the end of the file, ends the count.
    if (payload < 0 || at + 1 + payload > size) break;
    at += 1 + payload;
    ++frames;
  }
  return static_cast<double>(frames) * 0.02;
}

}  // namespace

double AudioAsset::durationOfFile(const std::string& path) {
  if (const auto info = inspectWavFile(path)) return info->duration();
  return amrDuration(path);
}

}  // namespace plat
