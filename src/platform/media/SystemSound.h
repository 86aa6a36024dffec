#pragma once
// System sounds: short alert sounds made from files, and the device vibration (sound 4095).
// Nothing is heard here: the stand-in records every sound played and reports the end of a file's
// sound on the main queue after playDuration() seconds of the platform clock; the vibration ends
// at once. Called on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

class SystemSound {
 public:
  using SoundID = std::uint32_t;
  static constexpr SoundID kVibrate = 4095;

  // A new id for the sound file; 0 when no file exists at the path.
  static SoundID create(const std::string& path);
  // The path the id was made from; empty for the vibration and unknown ids.
  static std::string pathOf(SoundID id);
  // Plays the sound; `completion` (when set) runs once its sound has ended.
  static void play(SoundID id, std::function<void()> completion = nullptr);

  // What was played, in order (file ids and kVibrate).
  static std::vector<SoundID> played();
  static double playDuration();
  static void setPlayDuration(double seconds);
  // Forgets ids, the record and the duration (tests).
  static void reset();
};

}  // namespace plat
