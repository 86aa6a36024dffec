#include "platform/media/AudioPlayer.h"

#include <algorithm>
#include <cstdio>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/WavFile.h"

namespace plat {

namespace {

const DispatchQueuePtr& playerQueue() {
  static const DispatchQueuePtr queue = DispatchQueue::serial("plat.media.player");
  return queue;
}

Duration now() {
  return Clock::current().monotonic();
}

double seconds(Duration d) {
  return std::chrono::duration<double>(d).count();
}

Duration toDuration(double s) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::max(s, 0.0)));
}

}  // namespace

std::shared_ptr<AudioPlayer> AudioPlayer::createWithContentsOfURL(const std::string& path, Error* error) {
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
  } else {
    setError(error, Error(kOSStatusErrorDomain, kErrorUnreadableFile));
    return nullptr;
  }
  const auto info = inspectWavFile(path);
  if (!info) {
    setError(error, Error(kOSStatusErrorDomain, kErrorUnsupportedFileType));
    return nullptr;
  }
  return std::make_shared<AudioPlayer>(Tag{}, path, info->duration());
}

AudioPlayer::AudioPlayer(Tag, std::string path, double duration)
    : path_(std::move(path)), duration_(duration) {}

AudioPlayer::~AudioPlayer() {
  end_.cancel();
}

double AudioPlayer::positionLocked(Duration at) const {
  if (state_ != State::Playing) return position_;
  return std::min(duration_, position_ + std::max(0.0, seconds(at - startsAt_)));
}

void AudioPlayer::scheduleEndLocked(Duration at) {
  const Duration left = std::max(startsAt_ - at, Duration::zero()) + toDuration(duration_ - position_);
  std::weak_ptr<AudioPlayer> weak = weak_from_this();
  end_ = playerQueue()->schedule(left, [weak] {
    if (auto self = weak.lock()) self->reachedEnd();
  });
}

bool AudioPlayer::play() {
  return playAtTime(0);
}

bool AudioPlayer::playAtTime(double time) {
  std::lock_guard lock(mutex_);
  if (state_ == State::Playing) return true;
  const Duration at = now();
  startsAt_ = std::max(at, toDuration(time));
  state_ = State::Playing;
  scheduleEndLocked(at);
  return true;
}

void AudioPlayer::pause() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Playing) return;
  position_ = positionLocked(now());
  state_ = State::Paused;
  end_.cancel();
}

void AudioPlayer::stop() {
  std::lock_guard lock(mutex_);
  position_ = positionLocked(now());
  state_ = State::Stopped;
  end_.cancel();
}

void AudioPlayer::reachedEnd() {
  std::weak_ptr<AudioPlayerDelegate> delegate;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Playing) return;
    state_ = State::Stopped;
    position_ = 0;
    delegate = delegate_;
  }
  DispatchQueue::main()->async([self = shared_from_this(), delegate] {
    if (auto d = delegate.lock()) d->audioPlayerDidFinishPlaying(self, true);
  });
}

bool AudioPlayer::isPlaying() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Playing;
}

double AudioPlayer::currentTime() const {
  std::lock_guard lock(mutex_);
  return positionLocked(now());
}

void AudioPlayer::setCurrentTime(double s) {
  std::lock_guard lock(mutex_);
  position_ = std::clamp(s, 0.0, duration_);
  if (state_ == State::Playing) {
    const Duration at = now();
    startsAt_ = std::max(startsAt_, at);
    scheduleEndLocked(at);
  }
}

double AudioPlayer::deviceCurrentTime() const {
  return seconds(now());
}

void AudioPlayer::setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

}  // namespace plat
