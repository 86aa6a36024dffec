#include "platform/media/AudioSampleSource.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "platform/media/WavFile.h"

namespace plat {

namespace {

class Silence : public AudioSampleSource {
 public:
  void read(std::span<std::int16_t> out, int) override { std::fill(out.begin(), out.end(), 0); }
};

class Tone : public AudioSampleSource {
 public:
  Tone(double frequency, double amplitude)
      : frequency_(frequency), amplitude_(std::clamp(amplitude, 0.0, 1.0)) {}
  void read(std::span<std::int16_t> out, int sampleRate) override {
    std::lock_guard lock(mutex_);
    for (auto& s : out) {
      const double t = static_cast<double>(index_++) / sampleRate;
      s = static_cast<std::int16_t>(
          std::lround(amplitude_ * 32767.0 * std::sin(2 * std::numbers::pi * frequency_ * t)));
    }
  }

 private:
  std::mutex mutex_;
  const double frequency_;
  const double amplitude_;
  long long index_ = 0;
};

class Samples : public AudioSampleSource {
 public:
  Samples(std::vector<std::int16_t> samples, bool loop) : samples_(std::move(samples)), loop_(loop) {}
  void read(std::span<std::int16_t> out, int) override {
    std::lock_guard lock(mutex_);
    for (auto& s : out) {
      if (next_ >= samples_.size() && loop_) next_ = 0;
      s = next_ < samples_.size() ? samples_[next_++] : 0;
    }
  }

 private:
  std::mutex mutex_;
  const std::vector<std::int16_t> samples_;
  const bool loop_;
  std::size_t next_ = 0;
};

}  // namespace

std::shared_ptr<AudioSampleSource> AudioSampleSource::silence() {
  return std::make_shared<Silence>();
}

std::shared_ptr<AudioSampleSource> AudioSampleSource::tone(double frequency, double amplitude) {
  return std::make_shared<Tone>(frequency, amplitude);
}

std::shared_ptr<AudioSampleSource> AudioSampleSource::samples(std::vector<std::int16_t> samples, bool loop) {
  return std::make_shared<Samples>(std::move(samples), loop);
}

std::shared_ptr<AudioSampleSource> AudioSampleSource::file(const std::string& path, bool loop) {
  std::vector<std::int16_t> all;
  const auto info = readWavSamples(path, &all);
  if (!info) return nullptr;
  std::vector<std::int16_t> first;
  first.reserve(all.size() / info->channels);
  for (std::size_t i = 0; i < all.size(); i += info->channels)
    first.push_back(all[i]);
  return samples(std::move(first), loop);
}

}  // namespace plat
