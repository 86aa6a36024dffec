#include "platform/media/AudioRecorder.h"

#include <cmath>
#include <cstdio>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/media/AudioCaptureDevice.h"

namespace plat {

namespace {

const DispatchQueuePtr& audioQueue() {
  static const DispatchQueuePtr queue = DispatchQueue::serial("plat.media.audio");
  return queue;
}

Duration now() {
  return Clock::current().monotonic();
}

double decibels(double level) {
  if (level <= 0) return AudioRecorder::kSilenceDecibels;
  return std::max(AudioRecorder::kSilenceDecibels, 20 * std::log10(level / 32768.0));
}

}  // namespace

std::shared_ptr<AudioRecorder> AudioRecorder::create(std::string path, const Value& settings, Error* error) {
  const auto number = [&](const char* key, double fallback) {
    return settings[key].isNull() ? fallback : settings[key].doubleValue();
  };
  const double format = number(kFormatIDKey, kAudioFormatLinearPCM);
  const double rate = number(kSampleRateKey, 44100);
  const double channels = number(kNumberOfChannelsKey, 1);
  const double bits = number(kLinearPCMBitDepthKey, 16);
  if (format != kAudioFormatLinearPCM || bits != 16 || !(channels == 1 || channels == 2) || rate < 1 ||
      rate > 192000 || rate != std::floor(rate)) {
    setError(error, Error(kOSStatusErrorDomain, kErrorUnsupportedFormat));
    return nullptr;
  }
  return std::make_shared<AudioRecorder>(Tag{}, std::move(path), static_cast<int>(rate),
                                         static_cast<int>(channels));
}

AudioRecorder::AudioRecorder(Tag, std::string path, int sampleRate, int channels)
    : path_(std::move(path)), sampleRate_(sampleRate), channels_(channels) {}

AudioRecorder::~AudioRecorder() {
  tick_.cancel();
  limitTimer_.cancel();
  std::lock_guard lock(mutex_);
  if (writer_.isOpen()) writer_.finish();
}

bool AudioRecorder::prepareToRecord() {
  std::lock_guard lock(mutex_);
  if (state_ == State::Recording || state_ == State::Paused) return true;
  return prepareLocked();
}

bool AudioRecorder::prepareLocked() {
  if (!writer_.open(path_, sampleRate_, channels_)) return false;
  state_ = State::Prepared;
  written_ = 0;
  recordedBefore_ = Duration::zero();
  return true;
}

bool AudioRecorder::record() {
  std::lock_guard lock(mutex_);
  if (state_ == State::Recording) return true;
  if (state_ == State::Idle || state_ == State::Stopped) {
    if (!prepareLocked()) return false;
  }
  if (state_ == State::Prepared) source_ = AudioCaptureDevice::source();
  state_ = State::Recording;
  resumedAt_ = now();
  startTimersLocked();
  return true;
}

bool AudioRecorder::recordForDuration(double seconds) {
  {
    std::lock_guard lock(mutex_);
    limit_ = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::max(seconds, 0.0)));
  }
  return record();
}

void AudioRecorder::startTimersLocked() {
  std::weak_ptr<AudioRecorder> weak = weak_from_this();
  tick_ = audioQueue()->scheduleRepeating(kTick, kTick, [weak] {
    if (auto self = weak.lock()) self->tick();
  });
  if (limit_) {
    const Duration left = std::max(*limit_ - recordedBefore_, Duration::zero());
    limitTimer_ = audioQueue()->schedule(left, [weak] {
      if (auto self = weak.lock()) self->tick();
    });
  }
}

Duration AudioRecorder::elapsedLocked(Duration at) const {
  Duration elapsed = recordedBefore_;
  if (state_ == State::Recording) elapsed += at - resumedAt_;
  if (limit_) elapsed = std::min(elapsed, *limit_);
  return elapsed;
}

bool AudioRecorder::catchUpLocked() {
  const long long due = static_cast<long long>(elapsedLocked(now()).count() * sampleRate_ / 1'000'000'000);
  if (due <= written_ || !writer_.isOpen()) return true;
  const auto count = static_cast<std::size_t>(due - written_);
  mono_.resize(count);
  source_->read(mono_, sampleRate_);
  interleaved_.resize(count * channels_);
  for (std::size_t i = 0; i < count; ++i) {
    for (int c = 0; c < channels_; ++c)
      interleaved_[i * channels_ + c] = mono_[i];
    if (metering_) {
      sumSquares_ += static_cast<double>(mono_[i]) * mono_[i];
      peak_ = std::max(peak_, std::abs(static_cast<int>(mono_[i])));
    }
  }
  if (metering_) measured_ += static_cast<long long>(count);
  written_ = due;
  return writer_.append(interleaved_);
}

void AudioRecorder::tick() {
  std::weak_ptr<AudioRecorderDelegate> delegate;
  bool successfully = true;
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Recording) return;
    successfully = catchUpLocked();
    if (successfully && !(limit_ && elapsedLocked(now()) >= *limit_)) return;
    endLocked();
    delegate = delegate_;
  }
  notifyFinished(delegate, successfully);
}

void AudioRecorder::notifyFinished(std::weak_ptr<AudioRecorderDelegate> delegate, bool successfully) {
  // Delivered after the lock is given up, so the delegate may call back at once.
  DispatchQueue::main()->async([self = shared_from_this(), delegate = std::move(delegate), successfully] {
    if (auto d = delegate.lock()) d->audioRecorderDidFinishRecording(self, successfully);
  });
}

void AudioRecorder::endLocked() {
  tick_.cancel();
  limitTimer_.cancel();
  writer_.finish();
  state_ = State::Stopped;
  recordedBefore_ = Duration::zero();
  limit_.reset();
}

void AudioRecorder::pause() {
  std::lock_guard lock(mutex_);
  if (state_ != State::Recording) return;
  catchUpLocked();
  recordedBefore_ = elapsedLocked(now());
  state_ = State::Paused;
  tick_.cancel();
  limitTimer_.cancel();
}

void AudioRecorder::stop() {
  end(true);
}

void AudioRecorder::simulateFailure() {
  end(false);
}

void AudioRecorder::end(bool successfully) {
  std::weak_ptr<AudioRecorderDelegate> delegate;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Prepared) {
      writer_.finish();
      state_ = State::Stopped;
      return;
    }
    if (state_ != State::Recording && state_ != State::Paused) return;
    successfully = catchUpLocked() && successfully;
    endLocked();
    delegate = delegate_;
  }
  notifyFinished(std::move(delegate), successfully);
}

bool AudioRecorder::deleteRecording() {
  std::lock_guard lock(mutex_);
  if (state_ == State::Recording || state_ == State::Paused) return false;
  if (writer_.isOpen()) writer_.finish();
  state_ = State::Idle;
  return std::remove(path_.c_str()) == 0;
}

bool AudioRecorder::isRecording() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Recording;
}

double AudioRecorder::currentTime() const {
  std::lock_guard lock(mutex_);
  if (state_ != State::Recording && state_ != State::Paused) return 0;
  return std::chrono::duration<double>(elapsedLocked(now())).count();
}

void AudioRecorder::setMeteringEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  metering_ = enabled;
}

bool AudioRecorder::isMeteringEnabled() const {
  std::lock_guard lock(mutex_);
  return metering_;
}

void AudioRecorder::updateMeters() {
  std::lock_guard lock(mutex_);
  if (!metering_) return;
  if (state_ == State::Recording) catchUpLocked();
  if (measured_ == 0) return;
  average_ = decibels(std::sqrt(sumSquares_ / static_cast<double>(measured_)));
  peakDecibels_ = decibels(peak_);
  sumSquares_ = 0;
  measured_ = 0;
  peak_ = 0;
}

double AudioRecorder::averagePowerForChannel(unsigned channel) const {
  std::lock_guard lock(mutex_);
  return metering_ && channel < static_cast<unsigned>(channels_) ? average_ : kSilenceDecibels;
}

double AudioRecorder::peakPowerForChannel(unsigned channel) const {
  std::lock_guard lock(mutex_);
  return metering_ && channel < static_cast<unsigned>(channels_) ? peakDecibels_ : kSilenceDecibels;
}

void AudioRecorder::setDelegate(std::weak_ptr<AudioRecorderDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

}  // namespace plat
