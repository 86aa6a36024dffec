#pragma once
// The process's audio player: plays one file at a time, through the speaker unless wired
// headphones are attached, and can switch between the speaker and the earpiece.
//
// Called on the main thread; the delegate hears the end of playing on the main thread.

#include <memory>
#include <string>

#include "platform/base/Error.h"

namespace plat {
class AudioPlayer;
}
class ZXUAudioPlayer;

// Every method is optional.
class ZXUAudioPlayerDelegate {
 public:
  virtual ~ZXUAudioPlayerDelegate() = default;
  virtual void audioPlayerDidFinishPlaying(ZXUAudioPlayer& player, bool success) {
    (void)player, (void)success;
  }
  virtual void audioPlayerDidBeginInterruption(ZXUAudioPlayer& player) { (void)player; }
  virtual void audioPlayerDidEndInterruption(ZXUAudioPlayer& player) { (void)player; }
};

class ZXUAudioPlayer : public std::enable_shared_from_this<ZXUAudioPlayer> {
  struct Tag {};

 public:
  static std::shared_ptr<ZXUAudioPlayer> sharedInstance();
  // Drops the instance; the next sharedInstance() builds a fresh one.
  static void resetSharedInstance();

  explicit ZXUAudioPlayer(Tag);
  ~ZXUAudioPlayer();
  ZXUAudioPlayer(const ZXUAudioPlayer&) = delete;
  ZXUAudioPlayer& operator=(const ZXUAudioPlayer&) = delete;

  // Loads a file, stopping what plays: activates the audio session for play-and-record and
  // routes to the speaker unless wired headphones are attached. false with the platform's error
  // when the session refuses or the file is not audio the platform plays.
  bool setURL(const std::string& path, plat::Error* error = nullptr);
  bool play();
  bool playAudioWithURL(const std::string& path, plat::Error* error = nullptr);
  // Plays once the player's device time reaches `time`.
  void playAtTime(double time);
  void pause();
  bool isPlaying() const;
  void stop();
  double currentTime() const;
  void setCurrentTime(double seconds);

  // 0 removes the speaker override (the earpiece of the play-and-record route); any other value
  // routes to the speaker.
  bool switchToOutputType(long long type, plat::Error* error = nullptr);

  // The platform player of the loaded file (its duration and position); nothing before a load
  // or after a failed one.
  std::shared_ptr<plat::AudioPlayer> player() const { return player_; }

  std::weak_ptr<ZXUAudioPlayerDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<ZXUAudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  class PlatformDelegate;

  void observeInterruptions();
  void interrupted(long long type);
  void finishedPlaying(bool successfully);

  std::weak_ptr<ZXUAudioPlayerDelegate> delegate_;
  std::shared_ptr<plat::AudioPlayer> player_;
  std::shared_ptr<PlatformDelegate> platformDelegate_;
};
