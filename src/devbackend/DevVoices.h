#pragma once
// The seeded voice messages' sound: a voice-like hum of its own, made here (no recording), in
// the AMR-NB file the app uploads and downloads for a voice message.

#include <cstdint>
#include <string>

class DevVoices {
 public:
  // AMR bytes of `seconds` seconds of sound: a rising and falling hum in syllables; "" when the
  // encoder fails.
  static std::string amr(std::uint32_t seconds);
};
