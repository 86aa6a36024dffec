#pragma once
// The new-message alert of the IM UI: the sound "breeding.wav" of the IM text bundle and the
// device vibration, each at most once in any 2 seconds of the monotonic clock, as the user's
// settings "IMUSESoundRemind" and "IMUSEVibrateRemindKey" allow. A sound asked for while the last
// one still plays is dropped. One per process; the alerts start on the main queue.

#include <map>
#include <string>

#include "platform/media/SystemSound.h"

class SoundMgr {
 public:
  static constexpr const char* kSoundRemindKey = "IMUSESoundRemind";
  static constexpr const char* kVibrateRemindKey = "IMUSEVibrateRemindKey";
  static constexpr const char* kNewMessageSound = "breeding.wav";
  static constexpr double kWindowSeconds = 2.0;

  static SoundMgr& instance();
  // A fresh manager (tests).
  static void reset();

  // Any thread: reads the settings here, starts what they allow on the main queue.
  void playChatMsgSoundAndVibrate();
  // Main thread.
  void playNewMessageSound();
  void playVibrate();
  void playSound(const std::string& name);

  bool isPlaying() const { return isPlaying_; }
  void setIsPlaying(bool playing) { isPlaying_ = playing; }

 private:
  SoundMgr();

  std::map<std::string, plat::SystemSound::SoundID> soundNameAndIds_;
  bool isPlaying_ = false;
  double lastSoundStart_ = 0;
  double lastVibrateStart_ = 0;
};
