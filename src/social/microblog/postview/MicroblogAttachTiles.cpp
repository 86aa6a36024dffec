#include "social/microblog/postview/MicroblogAttachTiles.h"

#include <fmt/format.h>

#include "social/microblog/common/MicroBlogComponentHelper.h"

MicroblogAudioView::MicroblogAudioView(plat::Rect frame)
    : plat::Button(frame),
      durationLabel_(std::make_shared<plat::Label>(plat::Rect{0, 0, frame.width(), 20})) {
  setImage(MicroBlogComponentHelper::imageNamed(kIdleIcon));
  if (auto color = MicroBlogComponentHelper::colorWithKey(kBackgroundKey)) setBackgroundColor(*color);
  durationLabel_->setTextAlignment(plat::TextAlignment::Center);
  addSubview(durationLabel_);
}

void MicroblogAudioView::setAudio(std::shared_ptr<MicroblogAudio> audio) {
  if (audio == audio_) return;
  audio_ = std::move(audio);
  secondCount_ = audio_ ? audio_->duration / 1000 : 0;
  durationLabel_->setText(fmt::format("{}\"", secondCount_));
}

MicroblogVideoView::MicroblogVideoView(plat::Rect frame) : plat::Button(frame) {
  addTarget([this](plat::Control&) { onClick(); }, plat::kTouchUpInside);
}

void MicroblogVideoView::onClick() {
  if (auto listener = delegate.lock()) listener->clickVideo(microblogVideo_);
}
