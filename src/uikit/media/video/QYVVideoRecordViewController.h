#pragma once
// The full-screen page on which the user records a short video, watches the take, records it
// again or confirms it; in show mode it opens on an existing file with the same controls. The
// caller's `videoPath` is where every take is written; the confirmed file stays there for the
// caller, who gets it as a ZXUVideo through the delegate.
//
// States: 0 ready to record, 1 take ready, 2 recording, 3 playing. The operate button's look,
// the tip and time labels and which controls show follow the state; the operate button does one
// thing in each state (start recording, play, stop recording, stop playing).

#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Slider.h"
#include "uikit/media/video/QYVVideoBaseViewController.h"
#include "uikit/media/video/ZXUVideo.h"
#include "uikit/media/video/ZXUVideoPlayer.h"
#include "uikit/media/video/ZXUVideoRecorder.h"

class QYVVideoRecordViewController;

class QYVVideoRecordViewControllerDelegate {
 public:
  virtual ~QYVVideoRecordViewControllerDelegate() = default;
  // The user confirmed the take; the delegate closes the page.
  virtual void videoRecordViewControllerDidFinishRecording(QYVVideoRecordViewController& page,
                                                           const ZXUVideo& video) = 0;
  // The user cancelled. Answer true when the delegate takes it (and closes the page); the
  // default answers false and the page closes itself.
  virtual bool videoRecordViewControllerDidCancel(QYVVideoRecordViewController& /*page*/) { return false; }
  // The user chose to record again and the previous file was deleted.
  virtual void videoRecordViewControllerDidRerecord(QYVVideoRecordViewController& /*page*/) {}
};

class QYVVideoRecordViewController : public QYVVideoBaseViewController,
                                     public ZXUVideoRecorderDelegate,
                                     public ZXUVideoPlayerDelegate {
 public:
  enum Status : unsigned {
    kStatusReadyToRecord = 0,
    kStatusTakeReady = 1,
    kStatusRecording = 2,
    kStatusPlaying = 3
  };
  enum Type : unsigned { kTypeRecord = 0, kTypeShow = 1 };
  static constexpr double kTopBarHeight = 49;
  static constexpr double kBottomHeight = 243;
  static constexpr double kOperateTop = 61;
  static constexpr double kOperateSide = 127;
  static constexpr double kRoundButtonSide = 67.5;
  static constexpr double kRoundButtonBorder = 2.5;
  static constexpr double kRoundTitleMinimumScale = 0.75;
  static constexpr double kRoundTitleMargin = 3;  // between a round button's title and its ring
  static constexpr double kTimerTickMs = 50;

  QYVVideoRecordViewController() = default;
  ~QYVVideoRecordViewController() override;
  std::string className() const override { return "QYVVideoRecordViewController"; }

  double minimumDuration() const { return minimumDuration_; }
  // Both ignore 0 and an unchanged value.
  void setMinimumDuration(double seconds);
  double maximumDuration() const { return maximumDuration_; }
  void setMaximumDuration(double seconds);
  const std::string& videoPath() const { return videoPath_; }
  void setVideoPath(std::string path) { videoPath_ = std::move(path); }
  unsigned type() const { return type_; }
  void setType(unsigned type) { type_ = type; }
  long resolution() const { return resolution_; }
  void setResolution(long resolution) { resolution_ = resolution; }
  void setDelegate(std::weak_ptr<QYVVideoRecordViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // Pops the page (or, outside a navigation controller, dismisses it), animated.
  void close();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void onCancel();
  void onSwitchShot();
  void onSwitchFlashlight();
  void startRecord();
  void stopRecord();
  void startPlay();
  void stopPlay();
  void onRerecord();
  void onConfirm();
  void playTimeSliderDidChanged();
  void playTimeSliderTouchDown();
  void playTimeSliderTouchUp();
  void handleAppDidEnterBackground();

  void videoRecorderDidFinishRecording(ZXUVideoRecorder& recorder, const std::optional<ZXUVideo>& video,
                                       const plat::Error& error) override;
  void videoPlayerDidFinishPlaying(ZXUVideoPlayer& player, bool success) override;

  // What the page holds and shows (tests read it as a person reads the screen).
  unsigned status() const { return status_; }
  long flashMode() const { return flashMode_; }
  void setFlashMode(long mode);
  const std::shared_ptr<ZXUVideoRecorder>& recorder() const { return recorder_; }
  const std::shared_ptr<ZXUVideoPlayer>& player() const { return player_; }
  const std::optional<ZXUVideo>& video() const { return video_; }
  double videoDuration() const { return videoDuration_; }
  long timeCount() const { return timeCount_; }
  bool isTimerRunning() const { return recordTimer_ != nullptr; }
  const plat::ViewPtr& topView() const { return topView_; }
  const plat::ButtonPtr& cancelButton() const { return cancelButton_; }
  const plat::ButtonPtr& cameraButton() const { return cameraButton_; }
  const plat::ButtonPtr& flashlightButton() const { return flashlightButton_; }
  const plat::ViewPtr& bottomView() const { return bottomView_; }
  const plat::ButtonPtr& operateButton() const { return operateButton_; }
  const plat::ButtonPtr& rerecordButton() const { return rerecordButton_; }
  const plat::ButtonPtr& confirmButton() const { return confirmButton_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const plat::ViewPtr& recordVideoView() const { return recordVideoView_; }
  const plat::ViewPtr& playVideoView() const { return playVideoView_; }
  const std::shared_ptr<plat::Slider>& playTimeSlider() const { return playTimeSlider_; }
  const std::shared_ptr<plat::ProgressView>& recordProgressView() const { return recordProgressView_; }

 private:
  // 0.75 on a view exactly 480 points tall, else 1.
  double scale();
  void setStatus(unsigned status);
  bool initVideoRecorder();
  void parseInitVideoError(const plat::Error& error);
  ZXUVideoPlayer& ensurePlayer();
  void ensureRecordVideoView();
  void ensurePlayVideoView();
  void ensureRoundButtons();
  void ensureProgressView();
  void startTimer();
  void stopTimer();
  void updateRecordProgress();
  void cancel();
  void rerecord();
  void stopRecordOrPlay();
  void showHUD(const std::string& text);
  std::shared_ptr<QYVVideoRecordViewController> self();

  double minimumDuration_ = 3;
  double maximumDuration_ = 60;
  std::string videoPath_;
  unsigned type_ = kTypeRecord;
  long resolution_ = 0;
  std::weak_ptr<QYVVideoRecordViewControllerDelegate> delegate_;

  unsigned status_ = kStatusReadyToRecord;
  long flashMode_ = 0;
  std::shared_ptr<ZXUVideoRecorder> recorder_;
  std::shared_ptr<ZXUVideoPlayer> player_;
  std::optional<ZXUVideo> video_;
  double videoDuration_ = 0;
  std::shared_ptr<plat::Timer> recordTimer_;
  long timeCount_ = 0;
  bool built_ = false;
  bool appeared_ = false;
  // Whether a take of this page wrote to videoPath (only then does cancelling delete the file).
  bool wroteTake_ = false;
  bool observing_ = false;

  plat::ViewPtr topView_;
  plat::ButtonPtr cancelButton_;
  plat::ButtonPtr cameraButton_;
  plat::ButtonPtr flashlightButton_;
  plat::ViewPtr bottomView_;
  plat::ButtonPtr operateButton_;
  plat::ButtonPtr rerecordButton_;
  plat::ButtonPtr confirmButton_;
  std::shared_ptr<plat::Label> tipLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  plat::ViewPtr recordVideoView_;
  plat::ViewPtr playVideoView_;
  std::shared_ptr<plat::Slider> playTimeSlider_;
  std::shared_ptr<plat::ProgressView> recordProgressView_;
};
