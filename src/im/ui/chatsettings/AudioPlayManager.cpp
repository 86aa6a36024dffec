/*
 * Takes the audio session, announces the play, chooses the output and only then creates a fresh
 * player for the file. The end of the file, the end of an interruption and the destructor share
 * stopPlayAudio, where the presence of player_ decides whether there is anything to give back.
 */
#include "im/ui/chatsettings/AudioPlayManager.h"

#include "foundation/device/ZXUDeviceHelper.h"
#include "platform/media/AudioSession.h"
#include "platform/notify/NotificationCenter.h"

std::shared_ptr<AudioPlayManager> AudioPlayManager::create() {
  return std::make_shared<AudioPlayManager>();
}

AudioPlayManager::~AudioPlayManager() {
  stopPlayAudio();
}

// Registers once in the manager's life, however many files are played. The block holds the manager
// weakly and ignores interruptions while there is no player.
void AudioPlayManager::observeInterruptions() {
  if (observing_) return;
  observing_ = true;
  std::weak_ptr<AudioPlayManager> weak = weak_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::AudioSession::kInterruptionNotification,
      [weak](const plat::Notification& notification) {
        const auto self = weak.lock();
        if (!self || !self->player_) return;
        if (notification.userInfo[plat::AudioSession::kInterruptionTypeKey].integerValue() ==
            plat::AudioSession::kInterruptionTypeEnded)
          self->audioPlayerEndInterruption();
      });
}

void AudioPlayManager::playAudio(const std::string& path) {
  const auto session = plat::AudioSession::sharedInstance();
  if (!session->setActive(true) || !session->setCategory(plat::AudioSession::kCategoryPlayAndRecord)) {
    if (player_) player_->setDelegate({});
    player_.reset();
    return;
  }
  plat::NotificationCenter::defaultCenter()->post(kAudioActiveNotification);
  if (!zxu_isHeadsetPluggedIn()) {
    session->setCategory(plat::AudioSession::kCategoryPlayback);
    session->overrideOutputAudioPort(plat::AudioSession::PortOverride::Speaker);
  }
  // The old player's delegate is cut first: the finish callback does not look at which player sent
  // it, so a late call would stop the new file.
  if (player_) player_->setDelegate({});
  player_ = plat::AudioPlayer::createWithContentsOfURL(path);
  if (!player_) return;
  player_->setDelegate(weak_from_this());
  if (!player_->prepareToPlay() || !player_->play()) {
    player_->setDelegate({});
    player_.reset();
    return;
  }
  // A manager not owned by a shared_ptr skips this, since shared_from_this would throw there.
  if (weak_from_this().lock()) observeInterruptions();
}

// Without a player this returns at once, so a repeated stop neither posts again nor touches the
// session.
void AudioPlayManager::stopPlayAudio() {
  if (!player_) return;
  player_->stop();
  player_->setDelegate({});
  player_.reset();
  plat::AudioSession::sharedInstance()->setActive(false);
  plat::NotificationCenter::defaultCenter()->post(kAudioActiveNotification);
}

bool AudioPlayManager::isPlaying() const {
  return player_ && player_->isPlaying();
}

void AudioPlayManager::audioPlayerDidFinishPlaying(const std::shared_ptr<plat::AudioPlayer>&,
                                                   bool successfully) {
  // Stopping comes first so that the delegate can start the next file from inside its callback
  // without that file being stopped afterwards.
  stopPlayAudio();
  if (const auto d = delegate.lock()) d->audioPlayManagerDidFinishPlaying(*this, successfully);
}

void AudioPlayManager::audioPlayerEndInterruption() {
  stopPlayAudio();
  if (const auto d = delegate.lock()) d->audioPlayManagerEndInterruption(*this);
}
