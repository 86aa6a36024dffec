#pragma once
// The voice and video tiles of the attachment grid. The voice tile shows the clip's whole
// seconds; the video tile reports taps to its delegate.
//
//   auto tile = std::make_shared<MicroblogVideoView>(frame);
//   tile->delegate = grid;
//   tile->setMicroblogVideo(video);

#include <cstdint>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/common/MicroblogVideo.h"

class MicroblogAudioView : public plat::Button {
 public:
  static constexpr const char* kIdleIcon = "social_weibo_icon_voice.png";
  static constexpr const char* kBackgroundKey = "color_14";

  explicit MicroblogAudioView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogAudioView"; }

  const std::shared_ptr<MicroblogAudio>& audio() const { return audio_; }
  // Only a different clip resets the shown seconds and the count.
  void setAudio(std::shared_ptr<MicroblogAudio> audio);
  std::uint64_t secondCount() const { return secondCount_; }
  const std::shared_ptr<plat::Label>& durationLabel() const { return durationLabel_; }

 private:
  std::shared_ptr<MicroblogAudio> audio_;
  std::shared_ptr<plat::Label> durationLabel_;
  std::uint64_t secondCount_ = 0;
};

class MicroblogVideoViewDelegate {
 public:
  virtual ~MicroblogVideoViewDelegate() = default;
  virtual void clickVideo(const std::shared_ptr<MicroblogVideo>& /*video*/) {}
};

class MicroblogVideoView : public plat::Button {
 public:
  explicit MicroblogVideoView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogVideoView"; }

  const std::shared_ptr<MicroblogVideo>& microblogVideo() const { return microblogVideo_; }
  void setMicroblogVideo(std::shared_ptr<MicroblogVideo> video) { microblogVideo_ = std::move(video); }
  // The tap action.
  void onClick();

  std::weak_ptr<MicroblogVideoViewDelegate> delegate;

 private:
  std::shared_ptr<MicroblogVideo> microblogVideo_;
};
