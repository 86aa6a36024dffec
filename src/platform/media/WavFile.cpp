/*
 * Parses RIFF WAVE files chunk by chunk and writes 16-bit PCM ones that can be read while they
 * grow. The two halves meet in the data size: the writer leaves it 0 until it finishes, and the
 * parser takes 0 to mean everything up to the end of the file. Both turn numbers into
 * little-endian bytes by shifts, so the host's byte order does not matter.
 */
#include "platform/media/WavFile.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Lowest byte first: 44 AC 00 00 (hex) is 0xAC44, or 44100.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

struct Closer {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};

// Walks the chunks from the start until it meets the data chunk, skipping those it does not know.
// The file must be seekable, and its position afterwards is no part of the result.
std::optional<WavInfo> inspect(std::FILE* f) {
  if (fseeko(f, 0, SEEK_END) != 0) return std::nullopt;
  const long long size = ftello(f);
  if (fseeko(f, 0, SEEK_SET) != 0) return std::nullopt;
  std::uint8_t riff[12];
  if (std::fread(riff, 1, 12, f) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavInfo info;
  bool haveFormat = false;
  for (;;) {
    std::uint8_t chunk[8];
    if (std::fread(chunk, 1, 8, f) != 8) return std::nullopt;
    const long long length = le32(chunk + 4);
    // Kept from before the body is read, because the jump to the next chunk counts from here
    // however much of this one was consumed.
    const long long body = ftello(f);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      std::uint8_t fmt[16];
      if (length < 16 || std::fread(fmt, 1, 16, f) != 16) return std::nullopt;
      info.formatTag = le16(fmt);
      info.channels = le16(fmt + 2);
      info.sampleRate = static_cast<int>(le32(fmt + 4));
      info.bitsPerSample = le16(fmt + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format has to come before the data; without it the sample bytes could not be
      // interpreted.
      if (!haveFormat || info.channels <= 0 || info.sampleRate <= 0 || info.bitsPerSample <= 0)
        return std::nullopt;
      info.dataOffset = body;
      const long long held = size - body;
      // With the data starting at byte 44 of a 1044-byte file, a declared 0 or 5000 becomes 1000,
      // while a declared 600 stands.
      info.dataBytes = (length == 0 || length > held) ? held : length;
      return info;
    }
    // Chunks are padded to an even length that the declared one leaves out: a body at 20 with
    // length 5 puts the next chunk at 26.
    const long long next = body + length + (length & 1);
    if (next > size || fseeko(f, next, SEEK_SET) != 0) return std::nullopt;
  }
}

}  // namespace

double WavInfo::duration() const {
  const long long perFrame = bytesPerFrame();
  if (perFrame <= 0 || sampleRate <= 0) return 0;
  // The integer division drops an unfinished last frame: 176402 bytes at 4 per frame are 44100
  // frames, one second at 44100 Hz.
  return static_cast<double>(dataBytes / perFrame) / sampleRate;
}

std::optional<WavInfo> inspectWavFile(const std::string& path) {
  std::unique_ptr<std::FILE, Closer> f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  return inspect(f.get());
}

// `samples` must not be null; it is replaced on success and left as it was on each failure.
std::optional<WavInfo> readWavSamples(const std::string& path, std::vector<std::int16_t>* samples) {
  std::unique_ptr<std::FILE, Closer> f(std::fopen(path.c_str(), "rb"));
  if (!f) return std::nullopt;
  auto info = inspect(f.get());
  if (!info || info->formatTag != 1 || info->bitsPerSample != 16) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info->dataBytes));
  if (fseeko(f.get(), info->dataOffset, SEEK_SET) != 0 ||
      std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
    return std::nullopt;
  }
  // An odd last byte is left out: 5 bytes give 2 samples.
  samples->resize(bytes.size() / 2);
  for (std::size_t i = 0; i < samples->size(); ++i)
    (*samples)[i] = static_cast<std::int16_t>(le16(&bytes[2 * i]));
  return info;
}

WavWriter::~WavWriter() {
  if (file_) finish();
}

bool WavWriter::open(const std::string& path, int sampleRate, int channels) {
  // A writer used again first completes the file it has open, so that one gets its sizes too.
  if (file_) finish();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  dataBytes_ = 0;
  std::uint8_t h[44] = {};
  std::memcpy(h, "RIFF", 4);
  std::memcpy(h + 8, "WAVE", 4);
  std::memcpy(h + 12, "fmt ", 4);
  put32(h + 16, 16);
  put16(h + 20, 1);
  put16(h + 22, static_cast<std::uint16_t>(channels));
  put32(h + 24, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame below: 44100 Hz in stereo gives 176400 and 4.
  put32(h + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
  put16(h + 32, static_cast<std::uint16_t>(channels * 2));
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  // Flushed at once, so a reader finds a whole header before the first sample arrives.
  if (std::fwrite(h, 1, sizeof h, file_) != sizeof h || std::fflush(file_) != 0) {
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

bool WavWriter::append(std::span<const std::int16_t> samples) {
  if (!file_) return false;
  std::uint8_t buffer[512];
  std::size_t done = 0;
  while (done < samples.size()) {
    // Converts at most 256 samples a round: 600 go out as 256, 256 and 88. dataBytes_ grows only
    // after a block was written in full.
    const std::size_t n = std::min(samples.size() - done, sizeof buffer / 2);
    for (std::size_t i = 0; i < n; ++i)
      put16(buffer + 2 * i, static_cast<std::uint16_t>(samples[done + i]));
    if (std::fwrite(buffer, 2, n, file_) != n) return false;
    done += n;
    dataBytes_ += static_cast<long long>(2 * n);
  }
  return std::fflush(file_) == 0;
}

bool WavWriter::finish() {
  if (!file_) return false;
  std::uint8_t size[4];
  bool ok = true;
  // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count: 1000 bytes
  // of samples give 1036.
  put32(size, static_cast<std::uint32_t>(dataBytes_ + 36));
  ok = ok && fseeko(file_, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
  put32(size, static_cast<std::uint32_t>(dataBytes_));
  ok = ok && fseeko(file_, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
  // The close stands first so that it happens even when a size could not be written; its own
  // failure also makes the result false.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}

}  // namespace plat
