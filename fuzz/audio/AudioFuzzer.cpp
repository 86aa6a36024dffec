// Voice files from outside: the bytes as a WAV file (its layout and samples, and encoded to AMR),
// as an AMR file decoded to WAV, and the duration the chat shows for either.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/FuzzFile.h"
#include "foundation/audio/ZXUAmrFileCodec.h"
#include "platform/media/AudioAsset.h"
#include "platform/media/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const campus_fuzz::FuzzFile input(data, size);
  if (!input.ok()) return 0;
  (void)plat::inspectWavFile(input.path());
  (void)plat::AudioAsset::durationOfFile(input.path());
  std::vector<std::int16_t> samples;
  (void)plat::readWavSamples(input.path(), &samples);
  const campus_fuzz::FuzzFile output;
  if (!output.ok()) return 0;
  std::string message;
  (void)decodeAMRFileToWAVEFile(input.path(), output.path(), &message);
  const campus_fuzz::FuzzFile encoded;
  if (encoded.ok()) (void)encodeWAVEFileToAMRFile(input.path(), encoded.path(), &message);
  return 0;
}
