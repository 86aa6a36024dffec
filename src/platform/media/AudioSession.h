#pragma once
// The app's audio session: whether it is active, its category, the output route (built-in
// receiver, speaker, or an attached output such as wired headphones) with the speaker override,
// the record permission, and interruption notices posted on the default notification centre.
//
// The stand-in's state is settable: tests attach headphones, set the permission and the user's
// answer to the permission request, make the next activation or category change fail, and post
// interruptions.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"

namespace plat {

class AudioSession {
 public:
  static constexpr const char* kCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
  static constexpr const char* kCategoryAmbient = "AVAudioSessionCategoryAmbient";
  static constexpr const char* kCategoryPlayback = "AVAudioSessionCategoryPlayback";
  static constexpr const char* kCategoryRecord = "AVAudioSessionCategoryRecord";
  static constexpr const char* kCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";

  static constexpr const char* kPortBuiltInReceiver = "Receiver";
  static constexpr const char* kPortBuiltInSpeaker = "Speaker";
  static constexpr const char* kPortHeadphones = "Headphones";
  static constexpr const char* kPortBluetoothA2DP = "BluetoothA2DPOutput";
  static constexpr const char* kPortBuiltInMic = "MicrophoneBuiltIn";

  // Posted on the default notification centre; the user information holds the type under
  // kInterruptionTypeKey: 1 when an interruption began, 0 when it ended.
  static constexpr const char* kInterruptionNotification = "AVAudioSessionInterruptionNotification";
  static constexpr const char* kInterruptionTypeKey = "AVAudioSessionInterruptionTypeKey";
  static constexpr long long kInterruptionTypeBegan = 1;
  static constexpr long long kInterruptionTypeEnded = 0;

  enum class PortOverride { None, Speaker };
  enum class RecordPermission { Undetermined, Denied, Granted };

  struct Port {
    std::string portType;
    std::string portName;
  };
  struct Route {
    std::vector<Port> inputs;
    std::vector<Port> outputs;
  };

  static std::shared_ptr<AudioSession> sharedInstance();
  // A fresh session: inactive, solo-ambient, no override, nothing attached, permission
  // undetermined and a user who would grant it.
  static void resetShared();

  bool setActive(bool active, Error* error = nullptr);
  // With notifyOthers, a deactivation tells the other apps that they may play again.
  bool setActive(bool active, bool notifyOthersOnDeactivation, Error* error);
  bool isActive() const;
  // Whether the last deactivation told the other apps (false before any).
  bool deactivationNotifiedOthers() const;
  bool setCategory(const std::string& category, Error* error = nullptr);
  std::string category() const;

  // Speaker sends the output to the built-in speaker whatever is attached; None goes back to the
  // category's route (the receiver for play-and-record, else the speaker) or the attached output.
  bool overrideOutputAudioPort(PortOverride port, Error* error = nullptr);
  PortOverride outputOverride() const;
  Route currentRoute() const;

  // The device's output volume, 0 to 1 (0.5 on a fresh session). Only the system's volume
  // controls set it (see plat::VolumeView); the app reads it.
  float outputVolume() const;

  RecordPermission recordPermission() const;
  // When undetermined, the user is asked: the answer (see setPermissionAnswer) becomes the
  // permission at once; `response` gets it on the main queue.
  void requestRecordPermission(std::function<void(bool granted)> response);

  // ---- The stand-in's settable state ----
  // The system's volume controls (clamped to 0 to 1).
  void setOutputVolume(float volume);
  void setRecordPermission(RecordPermission permission);
  void setPermissionAnswer(bool granted);
  // Attaches an output port type ("" detaches). As on the platform, a route change drops the
  // speaker override.
  void setAttachedOutput(const std::string& portType);
  // The next calls fail with the error until it is cleared with nullopt.
  void setActivationError(std::optional<Error> error);
  void setCategoryError(std::optional<Error> error);
  void setOverrideError(std::optional<Error> error);
  // Posts an interruption notice of that type.
  void postInterruption(long long type);

 private:
  // What the session's callers and the test hooks change, from any thread.
  struct State {
    bool active = false;
    bool notifiedOthers = false;
    std::string category = kCategorySoloAmbient;
    PortOverride portOverride = PortOverride::None;
    std::string attached;
    RecordPermission permission = RecordPermission::Undetermined;
    bool answer = true;
    float outputVolume = 0.5f;
    std::optional<Error> activationError;
    std::optional<Error> categoryError;
    std::optional<Error> overrideError;
  };
  Guarded<State> state_;
};

}  // namespace plat
