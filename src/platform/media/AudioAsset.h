#pragma once
// What the platform's media assets tell about an audio file without playing it.

#include <string>

namespace plat {

class AudioAsset {
 public:
  // Seconds of audio in a WAV or AMR-NB file (20 ms per stored AMR frame); 0 for a file that is
  // missing or not audio the platform reads.
  static double durationOfFile(const std::string& path);
};

}  // namespace plat
