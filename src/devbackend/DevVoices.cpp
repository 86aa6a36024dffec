#include "devbackend/DevVoices.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <system_error>
#include <vector>

#include "foundation/audio/ZXUAmrFileCodec.h"

namespace {

constexpr int kRate = 8000;

void putLittle(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 16-bit mono PCM at 8 kHz in a plain RIFF file, what the encoder reads.
std::string wav(const std::vector<std::int16_t>& samples) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  putLittle(out, 36 + data, 4);
  out += "WAVEfmt ";
  putLittle(out, 16, 4);
  putLittle(out, 1, 2);  // PCM
  putLittle(out, 1, 2);  // mono
  putLittle(out, kRate, 4);
  putLittle(out, kRate * 2, 4);
  putLittle(out, 2, 2);
  putLittle(out, 16, 2);
  out += "data";
  putLittle(out, data, 4);
  for (const auto sample : samples)
    putLittle(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

// Syllables of a few harmonics over a gliding pitch, each faded in and out, with pauses: it
// sounds like speech from afar rather than a test tone.
std::vector<std::int16_t> hum(std::uint32_t seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds) * kRate);
  constexpr double kSyllable = 0.32;
  constexpr double kGap = 0.08;
  double phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double within = std::fmod(t, kSyllable + kGap);
    const auto syllable = static_cast<int>(t / (kSyllable + kGap));
    double envelope = 0;
    if (within < kSyllable) envelope = std::sin(std::numbers::pi * within / kSyllable);
    // Each syllable its own pitch, gliding a little, as a sentence rises and falls.
    const double pitch = 150 + 30 * std::sin(syllable * 1.7) + 20 * within / kSyllable;
    phase += 2 * std::numbers::pi * pitch / kRate;
    const double value = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
    samples[i] = static_cast<std::int16_t>(std::lround(6000 * envelope * value));
  }
  return samples;
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string DevVoices::amr(std::uint32_t seconds) {
  // The encoder works on files: a folder of its own, gone afterwards.
  std::error_code ec;
  std::random_device random;
  const auto folder = std::filesystem::temp_directory_path(ec) /
                      ("campus-devvoice-" + std::to_string(random()) + std::to_string(random()));
  if (ec || !std::filesystem::create_directory(folder, ec)) return {};
  const auto wavPath = folder / "voice.wav";
  const auto amrPath = folder / "voice.amr";
  std::string bytes;
  {
    std::ofstream out(wavPath, std::ios::binary);
    out << wav(hum(seconds));
  }
  if (encodeWAVEFileToAMRFile(wavPath.string(), amrPath.string()) > 0) bytes = readAll(amrPath);
  std::filesystem::remove_all(folder, ec);
  return bytes;
}
