/*
 * Keeps the session's whole condition in one guarded State and works the output route out from it
 * whenever it is asked for, so no stored route can go stale. The three changes that can fail look
 * at a planned error first and write nothing when there is one. Interruptions and the permission
 * answer leave the session by other ways: a notification post and the main queue.
 */
#include "platform/media/AudioSession.h"

#include <algorithm>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"

namespace plat {

namespace {

std::mutex sharedMutex;
std::shared_ptr<AudioSession> shared;

// True means the caller must stop before it writes. The planned error is read, not used up, so the
// same call goes on failing until the error is cleared.
bool failWith(const std::optional<Error>& planned, Error* error) {
  if (!planned) return false;
  setError(error, *planned);
  return true;
}

}  // namespace

std::shared_ptr<AudioSession> AudioSession::sharedInstance() {
  std::lock_guard lock(sharedMutex);
  if (!shared) shared = std::make_shared<AudioSession>();
  return shared;
}

// Swaps in a new object instead of clearing the old one: whoever still holds the earlier pointer
// keeps the earlier state and no longer sees changes made through sharedInstance().
void AudioSession::resetShared() {
  std::lock_guard lock(sharedMutex);
  shared = std::make_shared<AudioSession>();
}

bool AudioSession::setActive(bool active, Error* error) {
  return setActive(active, false, error);
}

bool AudioSession::setActive(bool active, bool notifyOthersOnDeactivation, Error* error) {
  return state_.with([&](State& s) {
    if (failWith(s.activationError, error)) return false;
    s.active = active;
    // Written on deactivation alone, so activating again keeps the last answer: setActive(false,
    // true, e) and then setActive(true) still leaves it true.
    if (!active) s.notifiedOthers = notifyOthersOnDeactivation;
    return true;
  });
}

bool AudioSession::deactivationNotifiedOthers() const {
  return state_.get(&State::notifiedOthers);
}

bool AudioSession::isActive() const {
  return state_.get(&State::active);
}

bool AudioSession::setCategory(const std::string& category, Error* error) {
  return state_.with([&](State& s) {
    if (failWith(s.categoryError, error)) return false;
    s.category = category;
    return true;
  });
}

std::string AudioSession::category() const {
  return state_.get(&State::category);
}

bool AudioSession::overrideOutputAudioPort(PortOverride port, Error* error) {
  return state_.with([&](State& s) {
    if (failWith(s.overrideError, error)) return false;
    s.portOverride = port;
    return true;
  });
}

AudioSession::PortOverride AudioSession::outputOverride() const {
  return state_.get(&State::portOverride);
}

AudioSession::Route AudioSession::currentRoute() const {
  // One copy of the whole state, so that category, override and attached port belong to the same
  // moment even while another thread changes them.
  const State s = state_.get();
  Route route;
  if (s.category == kCategoryRecord || s.category == kCategoryPlayAndRecord) {
    route.inputs.push_back({kPortBuiltInMic, "iPhone Microphone"});
  }
  // Recording alone has an input and no output, whatever is attached or overridden.
  if (s.category == kCategoryRecord) return route;
  // The order decides: override, then attached port, then category. With play-and-record and
  // headphones attached, Speaker gives the speaker, None gives the headphones, and detaching them
  // gives the receiver.
  if (s.portOverride == PortOverride::Speaker) {
    route.outputs.push_back({kPortBuiltInSpeaker, "Speaker"});
  } else if (!s.attached.empty()) {
    route.outputs.push_back({s.attached, s.attached == kPortHeadphones ? "Headphones" : s.attached});
  } else if (s.category == kCategoryPlayAndRecord) {
    route.outputs.push_back({kPortBuiltInReceiver, "Receiver"});
  } else {
    route.outputs.push_back({kPortBuiltInSpeaker, "Speaker"});
  }
  return route;
}

float AudioSession::outputVolume() const {
  return state_.get(&State::outputVolume);
}

void AudioSession::setOutputVolume(float volume) {
  state_.set(&State::outputVolume, std::clamp(volume, 0.0f, 1.0f));
}

AudioSession::RecordPermission AudioSession::recordPermission() const {
  return state_.get(&State::permission);
}

void AudioSession::requestRecordPermission(std::function<void(bool granted)> response) {
  const bool granted = state_.with([](State& s) {
    // The planned answer counts only while the permission is undetermined; a later request reports
    // what was decided then, even if the answer has changed since.
    if (s.permission == RecordPermission::Undetermined)
      s.permission = s.answer ? RecordPermission::Granted : RecordPermission::Denied;
    return s.permission == RecordPermission::Granted;
  });
  if (response)
    DispatchQueue::main()->async([response = std::move(response), granted] { response(granted); });
}

void AudioSession::setRecordPermission(RecordPermission permission) {
  state_.set(&State::permission, permission);
}

void AudioSession::setPermissionAnswer(bool granted) {
  state_.set(&State::answer, granted);
}

void AudioSession::setAttachedOutput(const std::string& portType) {
  state_.with([&](State& s) {
    s.attached = portType;
    // Dropped on every call, also when the port is detached or the same one is attached again.
    s.portOverride = PortOverride::None;
  });
}

void AudioSession::setActivationError(std::optional<Error> error) {
  state_.set(&State::activationError, std::move(error));
}

void AudioSession::setCategoryError(std::optional<Error> error) {
  state_.set(&State::categoryError, std::move(error));
}

void AudioSession::setOverrideError(std::optional<Error> error) {
  state_.set(&State::overrideError, std::move(error));
}

void AudioSession::postInterruption(long long type) {
  NotificationCenter::defaultCenter()->post(kInterruptionNotification, Value(),
                                            Value::dictionary({{kInterruptionTypeKey, Value(type)}}));
}

}  // namespace plat
