#include "platform/media/AudioSession.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"

namespace plat {

namespace {

std::mutex sharedMutex;
std::shared_ptr<AudioSession> shared;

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

void AudioSession::resetShared() {
  std::lock_guard lock(sharedMutex);
  shared = std::make_shared<AudioSession>();
}

bool AudioSession::setActive(bool active, Error* error) {
  std::lock_guard lock(mutex_);
  if (failWith(activationError_, error)) return false;
  active_ = active;
  return true;
}

bool AudioSession::isActive() const {
  std::lock_guard lock(mutex_);
  return active_;
}

bool AudioSession::setCategory(const std::string& category, Error* error) {
  std::lock_guard lock(mutex_);
  if (failWith(categoryError_, error)) return false;
  category_ = category;
  return true;
}

std::string AudioSession::category() const {
  std::lock_guard lock(mutex_);
  return category_;
}

bool AudioSession::overrideOutputAudioPort(PortOverride port, Error* error) {
  std::lock_guard lock(mutex_);
  if (failWith(overrideError_, error)) return false;
  override_ = port;
  return true;
}

AudioSession::PortOverride AudioSession::outputOverride() const {
  std::lock_guard lock(mutex_);
  return override_;
}

AudioSession::Route AudioSession::currentRoute() const {
  std::lock_guard lock(mutex_);
  Route route;
  if (category_ == kCategoryRecord || category_ == kCategoryPlayAndRecord) {
    route.inputs.push_back({kPortBuiltInMic, "iPhone Microphone"});
  }
  if (category_ == kCategoryRecord) return route;
  if (override_ == PortOverride::Speaker) {
    route.outputs.push_back({kPortBuiltInSpeaker, "Speaker"});
  } else if (!attached_.empty()) {
    route.outputs.push_back({attached_, attached_ == kPortHeadphones ? "Headphones" : attached_});
  } else if (category_ == kCategoryPlayAndRecord) {
    route.outputs.push_back({kPortBuiltInReceiver, "Receiver"});
  } else {
    route.outputs.push_back({kPortBuiltInSpeaker, "Speaker"});
  }
  return route;
}

AudioSession::RecordPermission AudioSession::recordPermission() const {
  std::lock_guard lock(mutex_);
  return permission_;
}

void AudioSession::requestRecordPermission(std::function<void(bool granted)> response) {
  bool granted;
  {
    std::lock_guard lock(mutex_);
    if (permission_ == RecordPermission::Undetermined) {
      permission_ = answer_ ? RecordPermission::Granted : RecordPermission::Denied;
    }
    granted = permission_ == RecordPermission::Granted;
  }
  if (response)
    DispatchQueue::main()->async([response = std::move(response), granted] { response(granted); });
}

void AudioSession::setRecordPermission(RecordPermission permission) {
  std::lock_guard lock(mutex_);
  permission_ = permission;
}

void AudioSession::setPermissionAnswer(bool granted) {
  std::lock_guard lock(mutex_);
  answer_ = granted;
}

void AudioSession::setAttachedOutput(const std::string& portType) {
  std::lock_guard lock(mutex_);
  attached_ = portType;
  override_ = PortOverride::None;
}

void AudioSession::setActivationError(std::optional<Error> error) {
  std::lock_guard lock(mutex_);
  activationError_ = std::move(error);
}

void AudioSession::setCategoryError(std::optional<Error> error) {
  std::lock_guard lock(mutex_);
  categoryError_ = std::move(error);
}

void AudioSession::setOverrideError(std::optional<Error> error) {
  std::lock_guard lock(mutex_);
  overrideError_ = std::move(error);
}

void AudioSession::postInterruption(long long type) {
  NotificationCenter::defaultCenter()->post(kInterruptionNotification, Value(),
                                            Value::dictionary({{kInterruptionTypeKey, Value(type)}}));
}

}  // namespace plat
