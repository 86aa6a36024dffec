#pragma once
// A small player of one voice file at a time: it takes the audio session for the play and gives it
// back when playing stops, posting "IMAudioActive" (no object) at both ends so other players
// step aside. Without a headset the sound goes to the built-in speaker. The end of the file and
// the end of an audio interruption stop the manager first and then tell the delegate.

#include <memory>
#include <string>

#include "platform/media/AudioPlayer.h"

class AudioPlayManager;

class AudioPlayManagerDelegate {
 public:
  virtual ~AudioPlayManagerDelegate() = default;
  virtual void audioPlayManagerEndInterruption(AudioPlayManager& /*manager*/) {}
  virtual void audioPlayManagerDidFinishPlaying(AudioPlayManager& /*manager*/, bool /*successfully*/) {}
};

class AudioPlayManager : public plat::AudioPlayerDelegate,
                         public std::enable_shared_from_this<AudioPlayManager> {
 public:
  static constexpr const char* kAudioActiveNotification = "IMAudioActive";

  static std::shared_ptr<AudioPlayManager> create();
  AudioPlayManager() = default;
  ~AudioPlayManager() override;
  AudioPlayManager(const AudioPlayManager&) = delete;
  AudioPlayManager& operator=(const AudioPlayManager&) = delete;

  std::weak_ptr<AudioPlayManagerDelegate> delegate;
  // Nothing whenever nothing plays.
  const std::shared_ptr<plat::AudioPlayer>& player() const { return player_; }

  void playAudio(const std::string& path);
  void stopPlayAudio();
  bool isPlaying() const;

  void audioPlayerDidFinishPlaying(const std::shared_ptr<plat::AudioPlayer>& player,
                                   bool successfully) override;
  // What the audio session's interruption notice starts once the interruption is over.
  void audioPlayerEndInterruption();

 private:
  void observeInterruptions();
  std::shared_ptr<plat::AudioPlayer> player_;
  bool observing_ = false;
};
