#pragma once

// Stops voice playback (the voice cell handler).
class AudioControlDelegate {
 public:
  virtual ~AudioControlDelegate() = default;
  virtual void stopPlayAudio() = 0;
};
