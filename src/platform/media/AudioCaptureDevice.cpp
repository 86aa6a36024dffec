#include "platform/media/AudioCaptureDevice.h"

#include <mutex>

namespace plat {

namespace {

std::mutex mutex;
bool present = true;
std::shared_ptr<AudioSampleSource> heard;

}  // namespace

bool AudioCaptureDevice::hasDefaultAudioDevice() {
  std::lock_guard lock(mutex);
  return present;
}

void AudioCaptureDevice::setPresent(bool isPresent) {
  std::lock_guard lock(mutex);
  present = isPresent;
}

std::shared_ptr<AudioSampleSource> AudioCaptureDevice::source() {
  std::lock_guard lock(mutex);
  if (!heard) heard = AudioSampleSource::silence();
  return heard;
}

void AudioCaptureDevice::setSource(std::shared_ptr<AudioSampleSource> source) {
  std::lock_guard lock(mutex);
  heard = std::move(source);
}

void AudioCaptureDevice::reset() {
  std::lock_guard lock(mutex);
  present = true;
  heard.reset();
}

}  // namespace plat
