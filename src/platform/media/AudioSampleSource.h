#pragma once
// What a microphone hears, for the stand-in recorder: a source hands out mono 16-bit samples on
// demand, as many as the recording time that passed asks for. Sources are safe to read from the
// recorder's queue while the program replaces them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace plat {

class AudioSampleSource {
 public:
  virtual ~AudioSampleSource() = default;

  // Fills `out` with the next samples at `sampleRate`.
  virtual void read(std::span<std::int16_t> out, int sampleRate) = 0;

  static std::shared_ptr<AudioSampleSource> silence();
  // A sine of `frequency` Hz whose peak is `amplitude` times full scale (0 to 1).
  static std::shared_ptr<AudioSampleSource> tone(double frequency, double amplitude);
  // The samples once and then silence, or over and over with `loop`.
  static std::shared_ptr<AudioSampleSource> samples(std::vector<std::int16_t> samples, bool loop = false);
  // The first channel of a 16-bit PCM WAV file, as samples(); nothing when it cannot be read.
  static std::shared_ptr<AudioSampleSource> file(const std::string& path, bool loop = false);
};

}  // namespace plat
