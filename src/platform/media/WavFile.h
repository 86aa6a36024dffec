#pragma once
// Reading the layout of a RIFF WAVE file and writing linear PCM WAV files that grow while they
// are recorded (the header's sizes are filled in when the file is finished).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

struct WavInfo {
  int formatTag = 0;  // 1 for linear PCM
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  long long dataOffset = 0;  // of the first sample
  // Bytes of samples: the declared size, or what the file holds when that is less (a file still
  // being written declares 0).
  long long dataBytes = 0;

  // Wide enough for any 16-bit channel count and sample size a header declares.
  long long bytesPerFrame() const { return static_cast<long long>(channels) * bitsPerSample / 8; }
  double duration() const;
};

// The layout of a WAV file; nothing when it is not a RIFF WAVE with a format and a data chunk
// inside the file.
std::optional<WavInfo> inspectWavFile(const std::string& path);

// The 16-bit samples of a WAV file (channels interleaved), with its layout; nothing when the file
// is not 16-bit linear PCM.
std::optional<WavInfo> readWavSamples(const std::string& path, std::vector<std::int16_t>* samples);

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or truncates) the file and writes a 44-byte header whose sizes are 0 until finish().
  bool open(const std::string& path, int sampleRate, int channels);
  bool isOpen() const { return file_ != nullptr; }
  // Appends interleaved samples and flushes them, so readers see the file grow.
  bool append(std::span<const std::int16_t> samples);
  // Fills in the sizes and closes the file.
  bool finish();
  long long dataBytes() const { return dataBytes_; }

 private:
  std::FILE* file_ = nullptr;
  long long dataBytes_ = 0;
};

}  // namespace plat
