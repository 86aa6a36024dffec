/*
 * Carries a voice message from its entry id to sound: download, size check, conversion, then
 * playback through the shared audio player. A tap handler in a derived view enters at
 * downloadAudioMessage when the file is missing, or at playAudio when it is there. The icon's
 * animation doubles as the record that this bubble is playing, and both normal end and
 * interruption run through stopPlayAudio, so the delegate hears of them in the same way.
 */
#include "social/flower/ui/SFBaseMessageView.h"

#include <filesystem>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "platform/ui/Window.h"
#include "social/flower/ui/SFUtil.h"
#include "uikit/QYVToastHud.h"

SFBaseMessageView::SFBaseMessageView(plat::Rect frame)
    : plat::View(frame),
      contentView_(std::make_shared<plat::View>(plat::Rect{0, 0, frame.size.width, frame.size.height})),
      loadingView_(std::make_shared<plat::ActivityIndicatorView>()),
      voiceImageView_(std::make_shared<plat::ImageView>()) {
  contentView_->setAutoresizingMask(plat::kFlexibleSize);
  addSubview(contentView_);
}

// The shared player is stopped only if this bubble's icon is animating, so releasing an idle
// bubble leaves another bubble's voice running.
SFBaseMessageView::~SFBaseMessageView() {
  if (voiceImageView_->isAnimating()) stopPlayAudio();
}

std::int64_t SFBaseMessageView::messageType() const {
  const auto message = flowerMessage();
  return message ? message->messageType : SFFlowerMessage::kThankMessage;
}

// The still image is taken from the front of the vector before the move, which leaves the vector
// without usable frames.
void SFBaseMessageView::setUpVoiceAnimation() {
  std::vector<plat::Image> frames;
  for (int i = 1; i <= 4; ++i)
    frames.push_back(SFUtil::imageNamed("flower_message_voice" + std::to_string(i) + ".png"));
  voiceImageView_->setImage(frames.front());
  voiceImageView_->setAnimationImages(std::move(frames));
  voiceImageView_->setAnimationDuration(kVoiceAnimationDuration);
}

void SFBaseMessageView::showLoadAudioView() {
  if (loadingView_) loadingView_->startAnimating();
}

void SFBaseMessageView::hideLoadAudioView() {
  if (loadingView_) loadingView_->stopAnimating();
}

// The type is read once, so both delegate calls report the same number even if the message changes
// in between. If the file cannot be loaded, the delegate has had the "will begin" call and gets no
// "did begin".
void SFBaseMessageView::playAudio(const std::string& path) {
  const std::int64_t type = messageType();
  if (auto d = delegate()) d->flowerMessageViewWillBeginPlayAudioMessage(type);
  const auto player = ZXUAudioPlayer::sharedInstance();
  if (!player->setURL(path)) {
    // Nothing plays, so nothing animates.
    ZXU_LOG_INFO("a flower voice could not be loaded for playing");
    return;
  }
  // The player's delegate interface is a separate base class, so the pointer is cast across with a
  // dynamic cast. The bubble must be owned by a shared_ptr here.
  player->setDelegate(std::dynamic_pointer_cast<ZXUAudioPlayerDelegate>(shared_from_this()));
  player->play();
  voiceImageView_->startAnimating();
  if (auto d = delegate()) d->flowerMessageViewDidBeginPlayAudioMessage(type);
}

void SFBaseMessageView::stopPlayAudio() {
  const std::int64_t type = messageType();
  if (auto d = delegate()) d->flowerMessageViewWillStopPlayAudioMessage(type);
  ZXUAudioPlayer::sharedInstance()->stop();
  voiceImageView_->stopAnimating();
  if (auto d = delegate()) d->flowerMessageViewDidStopPlayAudioMessage(type);
}

void SFBaseMessageView::audioPlayerDidFinishPlaying(ZXUAudioPlayer&, bool) {
  stopPlayAudio();
}

void SFBaseMessageView::audioPlayerDidEndInterruption(ZXUAudioPlayer&) {
  stopPlayAudio();
}

// The message, id and path are captured by value, so the result is stored in the message that was
// asked for, even if the bubble has been given another one by the time the download ends.
void SFBaseMessageView::downloadAudioMessage() {
  const auto message = flowerMessage();
  if (!message || !message->hasVoice()) return;
  const std::string id = message->message->voiceMessage->dentryId;
  const auto amr = SFUtil::amrFilePathByName(id);
  if (!amr) {
    ZXU_LOG_INFO("a flower voice with an unusable entry id is shown without voice");
    return;
  }
  showLoadAudioView();
  std::weak_ptr<SFBaseMessageView> weak = std::static_pointer_cast<SFBaseMessageView>(shared_from_this());
  CSDentry::download(
      "", *amr, id, "", 0,
      [weak, message, id, path = *amr](bool success, const plat::Error& error) {
        if (auto self = weak.lock()) self->downloaded(message, id, path, success, error);
      },
      CSDentry::kMaximumVoiceFileBytes);
}

void SFBaseMessageView::downloaded(const std::shared_ptr<SFFlowerMessage>& message, const std::string& id,
                                   const std::string& amr, bool success, const plat::Error& error) {
  // Hidden before the outcome is looked at, so the spinner stops on every path out of this method.
  hideLoadAudioView();
  if (!success) {
    plat::ViewPtr window;
    if (plat::Window* w = this->window())
      window = std::static_pointer_cast<plat::View>(w->shared_from_this());
    QYVToastHud::instance()->show(true, SFUtil::parseError(error), window);
    return;
  }
  std::error_code ignored;
  // On an error file_size returns the largest uintmax_t, so a file that cannot be measured also
  // counts as too large. The bound is 1,048,576 bytes: a file of exactly that size passes and one
  // byte more is deleted.
  if (std::filesystem::file_size(amr, ignored) > kMaxVoiceBytes) {
    ZXU_LOG_INFO("a flower voice larger than the bound is not played");
    std::filesystem::remove(amr, ignored);
    return;
  }
  const auto wav = SFUtil::wavFilePathByName(id);
  if (!wav || !ZXUAudioUtility::convertAmrFile(amr, *wav)) return;
  // The AMR is removed only once the WAV exists. Setting voicePath before playing lets a later tap
  // find the file without another download.
  std::filesystem::remove(amr, ignored);
  message->voicePath = *wav;
  playAudio(*wav);
  if (auto d = delegate()) d->downloadAudioSuccess(message);
}
