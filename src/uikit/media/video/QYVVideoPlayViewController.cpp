/*
 * Plays one video full screen, straight from a local file or after downloading it to
 * downloadPath_. viewDidLoad builds the controls and the player, then picks the source; a download
 * ends in downloadDidEnd, which starts playback or shows the error. From then on the player's
 * callbacks drive the slider, labels and button, while the user's touches drive the player. The
 * slider drag and the app's background switch share one saved rate for pausing and resuming.
 * Closing during a download cancels it and marks the shared leftovers record, so that the
 * completion only deletes files.
 */
#include "uikit/media/video/QYVVideoPlayViewController.h"

#include <atomic>
#include <cmath>
#include <filesystem>

#include "contentservice/CSDentry.h"
#include "contentservice/CSErrorCode.h"
#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/net/DownloadRequestOperation.h"
#include "platform/net/URL.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/webimage/FileURL.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVImageHelpers.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/video/QYVVideoUtil.h"

namespace {

// Consent to download over mobile data, shared by all instances of the page: once given, later
// videos start without the question until resetIgnoreNonWifi runs.
std::atomic<bool> ignoreNonWifiFlag{false};

// Text that does not parse as a colour falls back to black.
plat::Color hex(const char* text) {
  return qyv_colorWithHexString(text).value_or(plat::Color::blackColor());
}

void removeFile(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  // The error_code overload does not throw, so a file that is already gone or cannot be deleted is
  // passed over.
  std::filesystem::remove(path, ec);
}

}  // namespace

bool QYVVideoPlayViewController::ignoreNonWifi() {
  return ignoreNonWifiFlag.load();
}

void QYVVideoPlayViewController::resetIgnoreNonWifi() {
  ignoreNonWifiFlag.store(false);
}

QYVVideoPlayViewController::~QYVVideoPlayViewController() {
  // The observers are added at the end of viewDidLoad, so a page whose view never loaded has none
  // to remove.
  if (observing_) plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void QYVVideoPlayViewController::viewDidLoad() {
  QYVVideoBaseViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<QYVVideoPlayViewController>(shared_from_this());
  // The page owns the button and the player that receive these callbacks; capturing it strongly
  // would form a cycle and keep it from being destroyed.
  const std::weak_ptr<QYVVideoPlayViewController> weak = self;

  videoView_ = std::make_shared<plat::View>(view()->bounds());
  videoView_->setBackgroundColor(plat::Color::blackColor());
  videoView_->setAccessibilityLabel("video");
  view()->addSubview(videoView_);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget(self, &QYVVideoPlayViewController::onClose);
  videoView_->addGestureRecognizer(tap);

  // Must come before the source is chosen below: downloadVideo switches this bar off, and the
  // player's callbacks write to its slider, labels and button.
  initBottomView();

  closeButton_ = plat::Button::withType(plat::Button::Type::Custom);
  closeButton_->setImage(QYVVideoUtil::imageNamed(kCloseImage));
  closeButton_->setAccessibilityLabel("close");
  closeButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto page = weak.lock()) page->onClose();
      },
      plat::kTouchUpInside);
  view()->addSubview(closeButton_);

  player_ = ZXUVideoPlayer::make();
  player_->setDelegate(std::static_pointer_cast<ZXUVideoPlayerDelegate>(self));

  // A local file plays at once. Mobile data needs consent, asked for here or given earlier. Every
  // other status, including no connection, goes straight to the download, whose failure is
  // reported by downloadDidEnd.
  if (plat::filePathFromURL(videoURL_)) {
    player_->setVideoURL(videoURL_);
    player_->play();
  } else if (plat::Reachability::shared()->status() == plat::Reachability::Status::ReachableViaWWAN) {
    if (ignoreNonWifi()) {
      downloadVideo();
    } else {
      auto alert = std::make_shared<plat::AlertView>(
          QYVVideoUtil::localizedString("QYVVideo_SetNet"),
          QYVVideoUtil::localizedString("QYVVideo_Alert_NoWifi"),
          QYVVideoUtil::localizedString("QYVVideo_Cancel"),
          std::vector<std::string>{QYVVideoUtil::localizedString("QYVVideo_Alert_Confrim")});
      alert->setHandler([weak](plat::AlertView&, long index) {
        auto page = weak.lock();
        if (!page) return;
        // Index 0 is the cancel button and closes the page, as there is nothing to play; index 1
        // is the confirm button. Any other index changes nothing.
        if (index == 0) {
          page->onClose();
        } else if (index == 1) {
          page->downloadVideo();
          ignoreNonWifiFlag.store(true);
          plat::ResetRegistry::addOnce<&QYVVideoPlayViewController::resetIgnoreNonWifi>();
        }
      });
      alert->show();
    }
  } else {
    downloadVideo();
  }

  player_->setVideoView(videoView_);
  // Fires about thirty times per second of playback, on the main queue because it touches views.
  // The new text can change the label's width, hence the request for a layout pass.
  player_->addPeriodicTimeObserverForInterval(
      plat::MediaTime::make(1, 30), plat::DispatchQueue::main(), [weak](const plat::MediaTime& time) {
        auto page = weak.lock();
        if (!page) return;
        page->timeSlider_->setValue(time.seconds());
        page->currentTimeLabel_->setText(QYVVideoUtil::minuteStringWithSecond(time.seconds()));
        page->currentTimeLabel_->sizeToFit();
        page->view()->setNeedsLayout();
      });

  auto center = plat::NotificationCenter::defaultCenter();
  center->addObserver(self, plat::kApplicationDidBecomeActiveNotification, [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->handleAppDidBecomeActive();
  });
  center->addObserver(self, plat::kApplicationWillResignActiveNotification,
                      [weak](const plat::Notification&) {
                        if (auto page = weak.lock()) page->handleAppDidEnterBackground();
                      });
  observing_ = true;
}

void QYVVideoPlayViewController::initBottomView() {
  const auto self = std::static_pointer_cast<QYVVideoPlayViewController>(shared_from_this());
  bottomView_ = std::make_shared<plat::View>();
  view()->addSubview(bottomView_);
  maskView_ = std::make_shared<plat::ImageView>(QYVVideoUtil::imageNamed("social_view_bottom_video_mask"));
  bottomView_->addSubview(maskView_);

  timeSlider_ = std::make_shared<plat::Slider>();
  timeSlider_->setMinimumTrackImage(qyv_imageWithColor(hex("38adff"), {10, 3}));
  timeSlider_->setMaximumTrackImage(qyv_imageWithColor(plat::Color::clearColor(), {10, 3}));
  timeSlider_->setThumbImage(QYVVideoUtil::imageNamed("social_view_video_button_normal"), plat::kStateNormal);
  timeSlider_->setThumbImage(QYVVideoUtil::imageNamed("social_view_video_button_pressed"),
                             plat::kStateHighlighted);
  // A drag runs through three handlers: touch down saves the rate and pauses, each value change
  // seeks, and touch up restores the rate. Releasing outside the slider counts too, otherwise the
  // video would stay paused.
  timeSlider_->addTarget(self, &QYVVideoPlayViewController::timeSliderDidChanged, plat::kValueChanged);
  timeSlider_->addTarget(self, &QYVVideoPlayViewController::timeSliderTouchDown, plat::kTouchDown);
  timeSlider_->addTarget(self, &QYVVideoPlayViewController::timeSliderTouchUp,
                         plat::kTouchUpInside | plat::kTouchUpOutside);
  bottomView_->addSubview(timeSlider_);

  currentTimeLabel_ = std::make_shared<plat::Label>();
  durationLabel_ = std::make_shared<plat::Label>();
  for (const auto& label : {currentTimeLabel_, durationLabel_}) {
    label->setTextColor(hex("cccccc"));
    label->setFont(plat::Font::systemFont(14));
    bottomView_->addSubview(label);
  }

  playPauseButton_ = plat::Button::withType(plat::Button::Type::Custom);
  playPauseButton_->setBackgroundImage(QYVVideoUtil::imageNamed("social_view_video_start_normal"));
  playPauseButton_->addTarget(self, &QYVVideoPlayViewController::playPauseButtonWasPressed,
                              plat::kTouchUpInside);
  playPauseButton_->setAccessibilityLabel("play");
  bottomView_->addSubview(playPauseButton_);
}

void QYVVideoPlayViewController::viewDidLayoutSubviews() {
  QYVVideoBaseViewController::viewDidLayoutSubviews();
  // A layout pass can arrive before the bar is built; the controls placed below would still be
  // null.
  if (!bottomView_) return;
  const auto bounds = view()->bounds();
  videoView_->setFrame(bounds);
  bottomView_->setFrame({{0, bounds.height() - kBottomBarHeight}, {bounds.width(), kBottomBarHeight}});
  maskView_->setFrame({{0, 0}, {bounds.width(), kBottomBarHeight}});
  const double sliderHeight = timeSlider_->sizeThatFits({bounds.width(), 0}).height;
  // Puts the slider's centre line at a fixed distance below the bar's top whatever its height: a
  // slider 30 high starts 15 above that line.
  timeSlider_->setFrame({{0, kSliderCentreBelowBarTop - sliderHeight / 2}, {bounds.width(), sliderHeight}});
  currentTimeLabel_->sizeToFit();
  durationLabel_->sizeToFit();
  const auto current = currentTimeLabel_->bounds().size;
  const auto total = durationLabel_->bounds().size;
  currentTimeLabel_->setFrame({{kLabelInset, (kBottomBarHeight - current.height) / 2}, current});
  durationLabel_->setFrame(
      {{bounds.width() - kLabelInset - total.width, (kBottomBarHeight - total.height) / 2}, total});
  playPauseButton_->setFrame({{(bounds.width() - kButtonSide) / 2, (kBottomBarHeight - kButtonSide) / 2},
                              {kButtonSide, kButtonSide}});
  closeButton_->setFrame({{kCloseInset, kCloseTop}, {kButtonSide, kButtonSide}});
}

void QYVVideoPlayViewController::playFile(const std::string& path) {
  player_->setVideoURL(plat::fileURLWithPath(path));
  player_->play();
}

// Needs the bar and the player in place. The bar stays off until downloadDidEnd reports success,
// since the player has no video before that.
void QYVVideoPlayViewController::downloadVideo() {
  hub_ = plat::ProgressHUD::showHUDAddedTo(view(), true);
  hub_->setMode(plat::ProgressHUD::Mode::Indeterminate);
  hub_->setDetailsLabelText(QYVVideoUtil::localizedString("QYVVideo_ReadyToPlay"));
  // Taps go through to the picture, so the user can still close the page.
  hub_->setUserInteractionEnabled(false);
  bottomView_->setUserInteractionEnabled(false);

  const std::weak_ptr<QYVVideoPlayViewController> weak =
      std::static_pointer_cast<QYVVideoPlayViewController>(shared_from_this());
  // What a download that outlives the page needs to clean up after itself.
  auto leftovers = std::make_shared<DownloadLeftovers>();
  leftovers->downloadPath = downloadPath_;
  leftovers->partialPath = plat::DownloadRequestOperation::partialPathForIdentifier(videoURL_);
  leftovers_ = leftovers;
  auto completion = [weak, leftovers](bool success, const plat::Error& error) {
    // Tested before the page is locked: a page that was closed may still be alive, for instance
    // during the pop animation, and must not start playing.
    if (leftovers->left) {
      // Cancelled because the page was left: no toast, nothing played, no file kept.
      removeFile(leftovers->downloadPath);
      removeFile(leftovers->partialPath);
      return;
    }
    if (auto page = weak.lock()) page->downloadDidEnd(success, error);
  };
  const auto url = plat::URL::parse(videoURL_);
  if (!url) {
    // What the content service answers for a missing address.
    completion(false, cs_argumentError());
    return;
  }
  downloadOperation_ = CSDentry::download(*url, downloadPath_, "", true, nullptr, completion);
}

void QYVVideoPlayViewController::downloadDidEnd(bool success, const plat::Error& error) {
  if (hub_) hub_->hide(true);
  // Cleared first of all so that a later onClose finds no running download and leaves the finished
  // file in place.
  downloadOperation_.reset();
  if (success) {
    bottomView_->setUserInteractionEnabled(true);
    playFile(downloadPath_);
    return;
  }
  // A failed download keeps no partial file for a later look at the local copy to trip on.
  if (leftovers_) removeFile(leftovers_->partialPath);
  QYVToastHud::instance()->show(true, QYVVideoUtil::parseError(error), view());
}

void QYVVideoPlayViewController::playPauseButtonWasPressed() {
  if (player_->rate() == 1.0f) {
    player_->pause();
    return;
  }
  // At the end of the video, play starts over from zero; without the seek there would be nothing
  // left to play.
  if (player_->currentTime() == player_->duration()) player_->setCurrentTime(plat::MediaTime::zero());
  player_->play();
}

void QYVVideoPlayViewController::videoPlayerDidChangeStatus(long status) {
  // Any status other than playing shows the start image, so the button offers what a press will do
  // next.
  playPauseButton_->setBackgroundImage(QYVVideoUtil::imageNamed(status != ZXUVideoPlayer::kStatusPlaying
                                                                    ? "social_view_video_start_normal"
                                                                    : "social_view_video_stop_normal"));
  playPauseButton_->setAccessibilityLabel(status != ZXUVideoPlayer::kStatusPlaying ? "play" : "pause");
}

void QYVVideoPlayViewController::videoPlayerDidChangeDuration(double seconds) {
  timeSlider_->setMaximumValue(seconds);
  durationLabel_->setText(QYVVideoUtil::minuteStringWithSecond(seconds));
  // A duration of zero means nothing can be played or sought yet, so both controls are disabled
  // until a real length arrives.
  const bool playable = seconds != 0;
  playPauseButton_->setEnabled(playable);
  timeSlider_->setEnabled(playable);
  view()->setNeedsLayout();
}

void QYVVideoPlayViewController::timeSliderTouchDown() {
  // Saved before pausing, because the pause changes the rate. A playing video stores 1 and resumes
  // on touch up; a paused one stores 0 and stays paused.
  playerRateBeforeTouchDown_ = player_->rate();
  if (playerRateBeforeTouchDown_ == 1.0f) player_->pause();
}

void QYVVideoPlayViewController::timeSliderDidChanged() {
  // The timescale of 1000 keeps the position to the millisecond: 12.345 seconds becomes
  // 12345/1000.
  player_->setCurrentTime(plat::MediaTime::withSeconds(timeSlider_->value(), 1000));
}

void QYVVideoPlayViewController::timeSliderTouchUp() {
  player_->setRate(playerRateBeforeTouchDown_);
}

void QYVVideoPlayViewController::handleAppDidBecomeActive() {
  // Becoming active acts like letting go of the slider: it restores the rate saved when the app
  // resigned active, so a video the user had paused does not start by itself.
  timeSliderTouchUp();
}

void QYVVideoPlayViewController::handleAppDidEnterBackground() {
  timeSliderTouchDown();
}

void QYVVideoPlayViewController::touchesBegan(const plat::TouchSet& touches, const plat::Event& /*event*/) {
  if (touches.empty()) return;
  touchBeganY_ = touches.front()->locationInView(view().get()).y;
  // The volume at the first touch is the base for the whole drag.
  volumeAtTouch_ = player_->volume();
}

void QYVVideoPlayViewController::touchesMoved(const plat::TouchSet& touches, const plat::Event& /*event*/) {
  if (touches.empty()) return;
  // Screen y grows downwards, so an upward drag is positive: from 400 to 300 gives 100 and raises
  // the volume by 100 / kVolumeDragRange. Each move is measured from the starting point, so steps
  // do not add up, and movement within the threshold sets nothing.
  const double dy = touchBeganY_ - touches.front()->locationInView(view().get()).y;
  if (std::fabs(dy) > kVolumeDragThreshold)
    player_->setVolume(static_cast<float>(volumeAtTouch_ + dy / kVolumeDragRange));
}

void QYVVideoPlayViewController::onClose() {
  player_->pause();
  if (downloadOperation_) {
    // Set before cancel, because cancelling can trigger the completion, which must already see
    // that the page was left; otherwise it would show an error toast.
    if (leftovers_) leftovers_->left = true;
    const auto operation = std::move(downloadOperation_);
    downloadOperation_.reset();
    operation->cancel();
    removeFile(downloadPath_);
    if (hub_) hub_->hide(true);
  }
  // A pushed page is popped; one presented without a navigation controller is dismissed.
  if (const auto navigation = navigationController()) {
    navigation->popViewController(true);
  } else {
    dismissViewController(true);
  }
}
