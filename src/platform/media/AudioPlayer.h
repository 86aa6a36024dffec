#pragma once
// The platform's audio player, stand-in: "plays" a WAV file by letting time pass on the current
// clock, so its position moves and its end is reported as it would be on a device. The finish
// notice reaches the delegate on the main queue; stop() and pause() send none.

#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Error.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/TimerHandle.h"

namespace plat {

class AudioPlayer;

class AudioPlayerDelegate {
 public:
  virtual ~AudioPlayerDelegate() = default;
  // When playing reached the end of the file.
  virtual void audioPlayerDidFinishPlaying(const std::shared_ptr<AudioPlayer>& player, bool successfully) = 0;
};

class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
  struct Tag {};

 public:
  static constexpr const char* kOSStatusErrorDomain = "NSOSStatusErrorDomain";
  static constexpr long long kErrorUnreadableFile = 2003334207;       // 'wht?'
  static constexpr long long kErrorUnsupportedFileType = 1954115647;  // 'typ?'

  // A player for a WAV file; nothing and an error when the file cannot be read or is not a WAV
  // file (other formats, AMR among them, are not played by the platform).
  static std::shared_ptr<AudioPlayer> createWithContentsOfURL(const std::string& path,
                                                              Error* error = nullptr);
  AudioPlayer(Tag, std::string path, double duration);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  bool prepareToPlay() { return true; }
  // Plays from the current position.
  bool play();
  // Plays from the current position once the device time (see deviceCurrentTime) reaches
  // `time`; a time already past plays at once.
  bool playAtTime(double time);
  void pause();
  // Stops playing and keeps the position.
  void stop();

  bool isPlaying() const;
  double duration() const { return duration_; }
  // The position in seconds; set it to play from elsewhere (clamped to the file).
  double currentTime() const;
  void setCurrentTime(double seconds);
  // Seconds of the device's monotonic clock.
  double deviceCurrentTime() const;
  const std::string& url() const { return path_; }

  void setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate);

 private:
  enum class State { Stopped, Playing, Paused };

  double positionLocked(Duration now) const;
  void scheduleEndLocked(Duration now);
  void reachedEnd();

  const std::string path_;
  const double duration_;
  mutable std::mutex mutex_;
  State state_ = State::Stopped;
  double position_ = 0;   // where playing starts or was left
  Duration startsAt_{0};  // monotonic time the position starts moving from
  std::weak_ptr<AudioPlayerDelegate> delegate_;
  TimerHandle end_;
};

}  // namespace plat
