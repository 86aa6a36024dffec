#include "social/microblog/postview/MicroblogAttachTiles.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/ui/Shared.h"

#include "social/microblog/common/MicroBlogComponentHelper.h"

std::shared_ptr<MicroblogAudioView> MicroblogAudioView::create(plat::Rect frame) {
  auto tile = std::make_shared<MicroblogAudioView>(frame);
  std::weak_ptr<MicroblogAudioView> weak = tile;
  plat::NotificationCenter::defaultCenter()->addObserver(tile, kStopPlayAudio,
                                                         [weak](const plat::Notification& n) {
                                                           if (auto self = weak.lock())
                                                             self->handleNotification_stopPlayAudio(n);
                                                         });
  tile->addTarget(
      [weak](plat::Control&) {
        auto self = weak.lock();
        if (!self) return;
        if (self->playing_)
          self->stopPlay(true);
        else
          self->startPlay();
      },
      plat::kTouchUpInside);
  return tile;
}

MicroblogAudioView::MicroblogAudioView(plat::Rect frame)
    : plat::Button(frame),
      durationLabel_(std::make_shared<plat::Label>(plat::Rect{8, 8, frame.width() - 8, 20})) {
  setImage(MicroBlogComponentHelper::imageNamed(kIdleIcon));
  if (auto color = MicroBlogComponentHelper::colorWithKey(kBackgroundKey)) setBackgroundColor(*color);
  if (auto color = MicroBlogComponentHelper::colorWithKey("color_7")) durationLabel_->setTextColor(*color);
  if (auto font = MicroBlogComponentHelper::fontWithKey("character_5")) durationLabel_->setFont(*font);
  addSubview(durationLabel_);
}

MicroblogAudioView::~MicroblogAudioView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (timer_) timer_->invalidate();
}

void MicroblogAudioView::showSeconds() {
  durationLabel_->setText(fmt::format("{}\"", secondCount_));
}

void MicroblogAudioView::setAudio(std::shared_ptr<MicroblogAudio> audio) {
  if (audio == audio_) return;
  audio_ = std::move(audio);
  secondCount_ = audio_ ? audio_->duration / 1000 : 0;
  showSeconds();
}

void MicroblogAudioView::startPlay() {
  if (!audio_ || audio_->filePath.empty() || !std::filesystem::exists(audio_->filePath)) return;
  startTimer();
  const auto player = ZXUAudioPlayer::sharedInstance();
  if (player->isPlaying()) {
    player->stop();
    plat::NotificationCenter::defaultCenter()->post(kStopPlayAudio, plat::Value(audio_));
  }
  player->setURL(audio_->filePath);
  player->setDelegate(std::static_pointer_cast<MicroblogAudioView>(plat::shared(this)));
  player->play();
  setImage({});
  playing_ = true;
}

void MicroblogAudioView::stopPlay(bool tapped) {
  stopTimer();
  if (tapped) ZXUAudioPlayer::sharedInstance()->stop();
  playing_ = false;
  secondCount_ = audio_ ? audio_->duration / 1000 : 0;
  showSeconds();
  setImage(MicroBlogComponentHelper::imageNamed(kIdleIcon));
}

void MicroblogAudioView::startTimer() {
  if (timer_) return;
  std::weak_ptr<MicroblogAudioView> weak = std::static_pointer_cast<MicroblogAudioView>(plat::shared(this));
  timer_ = plat::Timer::scheduledTimer(std::chrono::seconds(1), true, [weak](plat::Timer&) {
    if (auto self = weak.lock()) self->updateDuration();
  });
}

void MicroblogAudioView::stopTimer() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

void MicroblogAudioView::updateDuration() {
  if (secondCount_ == 0 || --secondCount_ == 0) {
    stopPlay(false);
    return;
  }
  showSeconds();
}

void MicroblogAudioView::handleNotification_stopPlayAudio(const plat::Notification& notification) {
  if (audio_ && notification.object.asObject() == std::static_pointer_cast<plat::Object>(audio_)) return;
  if (playing_) stopPlay(false);
}

void MicroblogAudioView::audioPlayerDidFinishPlaying(ZXUAudioPlayer&, bool) {
  stopPlay(false);
}

void MicroblogAudioView::audioPlayerDidEndInterruption(ZXUAudioPlayer&) {
  stopPlay(false);
}

MicroblogVideoView::MicroblogVideoView(plat::Rect frame) : plat::Button(frame) {
  addTarget([this](plat::Control&) { onClick(); }, plat::kTouchUpInside);
}

void MicroblogVideoView::onClick() {
  if (auto listener = delegate.lock()) listener->clickVideo(microblogVideo_);
}
