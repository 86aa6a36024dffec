#pragma once
// The voice and video tiles of the attachment grid. The voice tile shows the clip's whole
// seconds; the video tile reports taps to its delegate.
//
//   auto tile = std::make_shared<MicroblogVideoView>(frame);
//   tile->delegate = grid;
//   tile->setMicroblogVideo(video);

#include <cstdint>
#include <memory>

#include "foundation/audio/ZXUAudioPlayer.h"
#include "platform/dispatch/Timer.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "social/microblog/common/MicroblogVideo.h"
#include "social/microblog/postview/MicroblogAudioLoadProgressView.h"
#include "social/microblog/postview/MicroblogAudioWaveView.h"

// The voice tile: a tap plays the clip's WAV file through the shared player and counts the
// whole seconds down; a second tap stops it. Only one clip plays at a time: a tile that starts
// while another plays stops the player and posts the stop notice with its own clip, which every
// other tile obeys. The count leaves the player to finish the last part of a second.
class MicroblogAudioView : public plat::Button, public ZXUAudioPlayerDelegate {
 public:
  static constexpr const char* kIdleIcon = "social_weibo_icon_voice.png";
  static constexpr const char* kBackgroundKey = "color_14";
  static constexpr const char* kLoadingIcon = "general_loading_jw_circle.png";
  static constexpr const char* kFailIcon = "social_weibo_icon_loading_fail.png";
  static constexpr const char* kRotationKey = "rotationAnimation";
  static constexpr const char* kStopPlayAudio = "mb_microblog_notification_stop_play_audio";

  // A tile observing the stop notice.
  static std::shared_ptr<MicroblogAudioView> create(plat::Rect frame = {});
  explicit MicroblogAudioView(plat::Rect frame = {});
  ~MicroblogAudioView() override;
  std::string className() const override { return "MicroblogAudioView"; }
  // The length sits 8 points in from the top left and the download's progress in the middle,
  // whatever size the tile is given after it was made.
  void layoutSubviews() override;

  const std::shared_ptr<MicroblogAudio>& audio() const { return audio_; }
  // Only a different clip resets the shown seconds and the count.
  void setAudio(std::shared_ptr<MicroblogAudio> audio);
  std::uint64_t secondCount() const { return secondCount_; }
  const std::shared_ptr<plat::Label>& durationLabel() const { return durationLabel_; }
  bool isPlaying() const { return playing_; }
  bool hasTimer() const { return timer_ != nullptr; }

  void startPlay();
  // `tapped`: the user stopped it, so the shared player stops too.
  void stopPlay(bool tapped);
  void updateDuration();
  void handleNotification_stopPlayAudio(const plat::Notification& notification);
  // Fetches the clip as AMR into the audio folder, converts it to the WAV file and plays it;
  // a failure shows the failed look, and a tap tries again.
  void downloadAudio();
  // Cancels a running download and leaves the failed look for idle.
  void stopDownloadAudio();
  bool isDownloading() const { return downloadOperation_ != nullptr; }
  bool isLoadFail() const { return isLoadFail_; }
  const std::shared_ptr<MicroblogAudioLoadProgressView>& loadProgressView() const {
    return loadProgressView_;
  }
  // Made on first use, over the whole tile.
  const std::shared_ptr<MicroblogAudioWaveView>& waveView();

  void audioPlayerDidFinishPlaying(ZXUAudioPlayer& player, bool success) override;
  void audioPlayerDidEndInterruption(ZXUAudioPlayer& player) override;

 private:
  void startTimer();
  void stopTimer();
  void showSeconds();
  void startLoadView();
  void stopLoadView();
  void showIdleLook();

  std::shared_ptr<MicroblogAudio> audio_;
  std::shared_ptr<plat::Label> durationLabel_;
  std::shared_ptr<plat::Timer> timer_;
  std::uint64_t secondCount_ = 0;
  bool playing_ = false;
  bool isLoadFail_ = false;
  std::shared_ptr<MicroblogAudioLoadProgressView> loadProgressView_;
  std::shared_ptr<MicroblogAudioWaveView> waveView_;
  std::shared_ptr<plat::DownloadRequestOperation> downloadOperation_;
};

class MicroblogVideoViewDelegate {
 public:
  virtual ~MicroblogVideoViewDelegate() = default;
  virtual void clickVideo(const std::shared_ptr<MicroblogVideo>& /*video*/) {}
};

// The video tile: its preview picture (the recorded one when the device has it, else the
// server's, large for a single big tile) under a play button; a tap reports the video.
class MicroblogVideoView : public plat::Button {
 public:
  static constexpr const char* kNormalImage = "social_weibo_button_video_normal.png";
  static constexpr const char* kPressedImage = "social_weibo_button_video_pressed.png";
  static constexpr const char* kDefaultImage = "microblog_image_default";
  static constexpr const char* kFailureImage = "microblog_image_failure";

  explicit MicroblogVideoView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogVideoView"; }

  const std::shared_ptr<MicroblogVideo>& microblogVideo() const { return microblogVideo_; }
  // Only a different video changes the preview.
  void setMicroblogVideo(std::shared_ptr<MicroblogVideo> video);
  // The tap action.
  void onClick();

  std::weak_ptr<MicroblogVideoViewDelegate> delegate;

 private:
  std::shared_ptr<MicroblogVideo> microblogVideo_;
  std::shared_ptr<plat::WebImageOperation> previewLoad_;
};
