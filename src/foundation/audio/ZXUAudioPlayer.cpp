/*
 * Plays audio through a platform player that setURL() replaces on each load, so a file has to be
 * loaded before play() can succeed. The transport calls forward to that player and do nothing, or
 * answer false or 0, while there is none. Events travel the other way: the platform's end of
 * playing and the session's interruption notices reach the instance through weak pointers and are
 * passed on to delegate_ if it still exists. The shared instance is built, wired and dropped under
 * one mutex.
 */
#include "foundation/audio/ZXUAudioPlayer.h"

#include <algorithm>
#include <mutex>

#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioSession.h"
#include "platform/notify/NotificationCenter.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<ZXUAudioPlayer> shared;

// Matches the headphones port type alone, so a route through other kinds of port still gets the
// speaker override in setURL().
bool headphonesAttached() {
  const auto route = plat::AudioSession::sharedInstance()->currentRoute();
  return std::any_of(route.outputs.begin(), route.outputs.end(),
                     [](const auto& port) { return port.portType == plat::AudioSession::kPortHeadphones; });
}

}  // namespace

// Relays the end of playing through a weak pointer: the player owns this object, and a strong
// pointer back would form a cycle that keeps both alive.
class ZXUAudioPlayer::PlatformDelegate : public plat::AudioPlayerDelegate {
 public:
  explicit PlatformDelegate(std::weak_ptr<ZXUAudioPlayer> owner) : owner_(std::move(owner)) {}
  void audioPlayerDidFinishPlaying(const std::shared_ptr<plat::AudioPlayer>&, bool successfully) override {
    if (auto owner = owner_.lock()) owner->finishedPlaying(successfully);
  }

 private:
  std::weak_ptr<ZXUAudioPlayer> owner_;
};

std::shared_ptr<ZXUAudioPlayer> ZXUAudioPlayer::sharedInstance() {
  std::lock_guard lock(sharedMutex);
  if (!shared) {
    shared = std::make_shared<ZXUAudioPlayer>(Tag{});
    // Wiring waits until make_shared has returned, because the weak and shared pointers it takes
    // need an existing owner, which the constructor does not have yet.
    shared->platformDelegate_ = std::make_shared<PlatformDelegate>(shared);
    shared->observeInterruptions();
  }
  return shared;
}

void ZXUAudioPlayer::resetSharedInstance() {
  // Declared before the lock so that it is destroyed after it: if this was the last reference, the
  // destructor runs with the mutex free.
  std::shared_ptr<ZXUAudioPlayer> dropped;
  std::lock_guard lock(sharedMutex);
  dropped = std::move(shared);
}

ZXUAudioPlayer::ZXUAudioPlayer(Tag) {}

ZXUAudioPlayer::~ZXUAudioPlayer() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (player_) player_->stop();
}

void ZXUAudioPlayer::observeInterruptions() {
  std::weak_ptr<ZXUAudioPlayer> weak = weak_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::AudioSession::kInterruptionNotification,
      [weak](const plat::Notification& notice) {
        const auto& type = notice.userInfo[plat::AudioSession::kInterruptionTypeKey];
        // Notices without a numeric type are ignored, as are those that arrive after the player is
        // gone.
        if (auto self = weak.lock(); self && type.isNumber()) self->interrupted(type.integerValue());
      });
}

void ZXUAudioPlayer::interrupted(long long type) {
  if (!isPlaying()) return;
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (type == plat::AudioSession::kInterruptionTypeBegan) delegate->audioPlayerDidBeginInterruption(*this);
  if (type == plat::AudioSession::kInterruptionTypeEnded) delegate->audioPlayerDidEndInterruption(*this);
}

void ZXUAudioPlayer::finishedPlaying(bool successfully) {
  if (auto delegate = delegate_.lock()) delegate->audioPlayerDidFinishPlaying(*this, successfully);
}

bool ZXUAudioPlayer::setURL(const std::string& path, plat::Error* error) {
  if (player_ && player_->isPlaying()) player_->stop();
  const auto session = plat::AudioSession::sharedInstance();
  if (!session->setActive(true, error)) return false;
  if (!session->setCategory(plat::AudioSession::kCategoryPlayAndRecord, error)) return false;
  if (!headphonesAttached()) session->overrideOutputAudioPort(plat::AudioSession::PortOverride::Speaker);
  // A failed creation leaves null here, after which play() answers false and currentTime() 0.
  player_ = plat::AudioPlayer::createWithContentsOfURL(path, error);
  if (player_) player_->setDelegate(platformDelegate_);
  return player_ != nullptr;
}

bool ZXUAudioPlayer::play() {
  return player_ && player_->play();
}

bool ZXUAudioPlayer::playAudioWithURL(const std::string& path, plat::Error* error) {
  return setURL(path, error) && play();
}

void ZXUAudioPlayer::playAtTime(double time) {
  if (player_) player_->playAtTime(time);
}

void ZXUAudioPlayer::pause() {
  if (player_) player_->pause();
}

bool ZXUAudioPlayer::isPlaying() const {
  return player_ && player_->isPlaying();
}

void ZXUAudioPlayer::stop() {
  if (player_) player_->stop();
}

double ZXUAudioPlayer::currentTime() const {
  return player_ ? player_->currentTime() : 0;
}

void ZXUAudioPlayer::setCurrentTime(double seconds) {
  if (player_) player_->setCurrentTime(seconds);
}

bool ZXUAudioPlayer::switchToOutputType(long long type, plat::Error* error) {
  const auto session = plat::AudioSession::sharedInstance();
  // The speaker override belongs to the play-and-record category, so the category comes first; if
  // it is refused, the port is not touched.
  if (!session->setCategory(plat::AudioSession::kCategoryPlayAndRecord, error)) return false;
  return session->overrideOutputAudioPort(
      type == 0 ? plat::AudioSession::PortOverride::None : plat::AudioSession::PortOverride::Speaker, error);
}
