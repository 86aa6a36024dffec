#pragma once
// The device's microphone: whether there is one, and what it hears. Process-wide; tests set both
// and reset() them.

#include <memory>

#include "platform/media/AudioSampleSource.h"

namespace plat {

class AudioCaptureDevice {
 public:
  // Whether the platform has a default audio capture device (yes unless set otherwise).
  static bool hasDefaultAudioDevice();
  static void setPresent(bool present);

  // What a recording hears: silence unless a source was set.
  static std::shared_ptr<AudioSampleSource> source();
  static void setSource(std::shared_ptr<AudioSampleSource> source);

  // A present microphone hearing silence.
  static void reset();
};

}  // namespace plat
