#pragma once
// The full-screen page that plays one short video. A file address plays at once; a web address
// is first downloaded in full to `downloadPath` through the content service and then played from
// that file (the page never streams). On a cellular connection the user is asked before a
// download until they agree once; after that no video asks again while the app runs. The picture
// fills the page over a bottom bar (play/pause, elapsed time, total time, seek slider); a
// vertical drag changes the device volume; a tap on the picture closes the page, and so does the
// close mark in its top left corner (a person looks for one there: the page hides every bar).
//
// Leaving during a download cancels it and leaves no file behind, neither at `downloadPath` nor
// the partial one; a failed download leaves none either.

#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Slider.h"
#include "uikit/media/video/QYVVideoBaseViewController.h"
#include "uikit/media/video/ZXUVideoPlayer.h"

namespace plat {
class DownloadRequestOperation;
class ImageView;
}  // namespace plat

class QYVVideoPlayViewController : public QYVVideoBaseViewController, public ZXUVideoPlayerDelegate {
 public:
  static constexpr double kBottomBarHeight = 63;
  static constexpr double kSliderCentreBelowBarTop = 0.9;
  static constexpr double kLabelInset = 10;
  static constexpr double kButtonSide = 40;
  static constexpr double kCloseInset = 10;
  static constexpr double kCloseTop = 20;
  static constexpr const char* kCloseImage = "social_view_video_close_normal";
  // Points of vertical drag before the volume follows, and the drag that covers the whole range.
  static constexpr double kVolumeDragThreshold = 20;
  static constexpr double kVolumeDragRange = 200;

  QYVVideoPlayViewController() = default;
  // initWithVideoURL: a page for the address, without a download path.
  explicit QYVVideoPlayViewController(std::string videoURL) : videoURL_(std::move(videoURL)) {}
  ~QYVVideoPlayViewController() override;
  std::string className() const override { return "QYVVideoPlayViewController"; }

  const std::string& videoURL() const { return videoURL_; }
  void setVideoURL(std::string url) { videoURL_ = std::move(url); }
  const std::string& downloadPath() const { return downloadPath_; }
  void setDownloadPath(std::string path) { downloadPath_ = std::move(path); }

  // Whether the user agreed to download over a cellular connection in this run of the app.
  static bool ignoreNonWifi();
  static void resetIgnoreNonWifi();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void onClose();
  void downloadVideo();
  void playPauseButtonWasPressed();
  void timeSliderDidChanged();
  void timeSliderTouchDown();
  void timeSliderTouchUp();
  void handleAppDidBecomeActive();
  void handleAppDidEnterBackground();

  // The volume drag.
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesMoved(const plat::TouchSet& touches, const plat::Event& event) override;

  void videoPlayerDidChangeDuration(double seconds) override;
  void videoPlayerDidChangeStatus(long status) override;

  // What the page shows (tests read it as a person reads the screen).
  const plat::ViewPtr& videoView() const { return videoView_; }
  const plat::ViewPtr& bottomView() const { return bottomView_; }
  const std::shared_ptr<plat::Slider>& timeSlider() const { return timeSlider_; }
  const plat::ButtonPtr& playPauseButton() const { return playPauseButton_; }
  const plat::ButtonPtr& closeButton() const { return closeButton_; }
  const std::shared_ptr<plat::Label>& currentTimeLabel() const { return currentTimeLabel_; }
  const std::shared_ptr<plat::Label>& durationLabel() const { return durationLabel_; }
  const plat::ProgressHUDPtr& hub() const { return hub_; }
  const std::shared_ptr<plat::DownloadRequestOperation>& downloadOperation() const {
    return downloadOperation_;
  }
  const std::shared_ptr<ZXUVideoPlayer>& player() const { return player_; }
  float playerRateBeforeTouchDown() const { return playerRateBeforeTouchDown_; }

 private:
  void initBottomView();
  void playFile(const std::string& path);
  void downloadDidEnd(bool success, const plat::Error& error);

  struct DownloadLeftovers {
    bool left = false;
    std::string downloadPath;
    std::string partialPath;
  };

  std::string videoURL_;
  std::string downloadPath_;
  plat::ViewPtr videoView_;
  plat::ViewPtr bottomView_;
  std::shared_ptr<plat::ImageView> maskView_;
  std::shared_ptr<plat::Slider> timeSlider_;
  plat::ButtonPtr playPauseButton_;
  plat::ButtonPtr closeButton_;
  std::shared_ptr<plat::Label> currentTimeLabel_;
  std::shared_ptr<plat::Label> durationLabel_;
  plat::ProgressHUDPtr hub_;
  std::shared_ptr<plat::DownloadRequestOperation> downloadOperation_;
  std::shared_ptr<ZXUVideoPlayer> player_;
  float playerRateBeforeTouchDown_ = 0;
  double touchBeganY_ = 0;
  double volumeAtTouch_ = 0;
  std::shared_ptr<DownloadLeftovers> leftovers_;
  bool observing_ = false;
};
