/*
 * Records a short video into the file at videoPath_, or opens one that is already there, and lets
 * the user play it, confirm it, record it again or cancel. The page moves between four statuses,
 * and setStatus is where they meet: it gives the one operate button its picture and action and
 * shows or hides the views, most of which are made when a status first needs them. A tap starts
 * the recorder together with a timer that drives only the display; the recorder's finish callback,
 * not the stop tap, turns a recording into a take. That callback stores the duration before it
 * changes the status, because the playback slider takes its range from it. Recorder, timer, player
 * and alerts call back through weak pointers or delegates, so a page that has gone away is not
 * touched.
 */
#include "uikit/media/video/QYVVideoRecordViewController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/files/Bundle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/webimage/FileURL.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVImageHelpers.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/video/QYVVideoUtil.h"
#include "uikit/media/video/ZXUVideoUtility.h"

namespace {

// Text that cannot be read as a colour gives black instead of an empty optional, so callers need
// no check.
plat::Color hex(const char* text) {
  return qyv_colorWithHexString(text).value_or(plat::Color::blackColor());
}

std::string text(const char* key) {
  return QYVVideoUtil::localizedString(key);
}

// The error_code form of remove is used so that a file that is missing or cannot be deleted raises
// no exception; the result is ignored. An empty path is skipped.
void removeFile(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

plat::ButtonPtr imageButton(const char* image) {
  auto button = plat::Button::withType(plat::Button::Type::Custom);
  button->setImage(QYVVideoUtil::imageNamed(image));
  return button;
}

// "<n>\"": a count of whole seconds followed by a double-quote sign.
std::string secondsText(long long seconds) {
  return std::to_string(seconds) + "\"";
}

}  // namespace

// The timer block holds the page weakly, so the page can be destroyed while a recording timer
// still runs; it is invalidated here so that it does not go on ticking for nothing. The observer
// is removed only if viewDidLoad got as far as adding it.
QYVVideoRecordViewController::~QYVVideoRecordViewController() {
  if (observing_) plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (recordTimer_) recordTimer_->invalidate();
}

// Works only while a shared_ptr owns the page, because shared_from_this throws otherwise; it must
// not be called from a constructor or from the destructor.
std::shared_ptr<QYVVideoRecordViewController> QYVVideoRecordViewController::self() {
  return std::static_pointer_cast<QYVVideoRecordViewController>(shared_from_this());
}

// Zero means "not given" and keeps the present value. The setter only stores the number:
// initVideoRecorder passes it to the recorder, so it has to be set before that runs.
void QYVVideoRecordViewController::setMinimumDuration(double seconds) {
  if (seconds == 0 || seconds == minimumDuration_) return;
  minimumDuration_ = seconds;
}

void QYVVideoRecordViewController::setMaximumDuration(double seconds) {
  if (seconds == 0 || seconds == maximumDuration_) return;
  maximumDuration_ = seconds;
}

// A screen exactly 480 points high shrinks the bottom area to three quarters; any other height
// leaves it at full size. The top bar and the two round buttons are not scaled.
double QYVVideoRecordViewController::scale() {
  return view()->bounds().height() == 480 ? 0.75 : 1;
}

void QYVVideoRecordViewController::close() {
  if (const auto navigation = navigationController()) {
    navigation->popViewController(true);
  } else {
    dismissViewController(true);
  }
}

// ---- Building and laying out ----

void QYVVideoRecordViewController::viewDidLoad() {
  QYVVideoBaseViewController::viewDidLoad();
  std::error_code ec;
  // The error_code form returns false when the path cannot be examined, so such a file counts as
  // missing too. The page then leaves without building its views and built_ stays false, which
  // makes layout, setStatus and viewWillAppear skip their work on views that were never made.
  if (type_ == kTypeShow && !std::filesystem::exists(videoPath_, ec)) {
    QYVToastHud::instance()->show(true, text("QYVVideo_VideoIsNotExist"));
    // After the push that is loading this page has taken its place.
    plat::DispatchQueue::main()->async([weak = std::weak_ptr(self())] {
      if (auto page = weak.lock()) page->close();
    });
    return;
  }
  built_ = true;
  const auto page = self();
  view()->setBackgroundColor(hex("1a1a1a"));

  topView_ = std::make_shared<plat::View>();
  view()->addSubview(topView_);
  cancelButton_ = plat::Button::withType(plat::Button::Type::Custom);
  cancelButton_->setTitle(text("QYVVideo_Cancel"));
  cancelButton_->titleLabel()->setFont(plat::Font::systemFont(17));
  cancelButton_->setTitleColor(hex("ffffff"));
  cancelButton_->setBackgroundColor(plat::Color::clearColor());
  // The title moves 10 points to the right while the content inset adds 20 to the button's width,
  // which leaves 10 points free on each side of the text and a wider area to tap.
  cancelButton_->setTitleEdgeInsets({0, 10, 0, -10});
  cancelButton_->setContentEdgeInsets({0, 0, 0, 20});
  cancelButton_->addTarget(page, &QYVVideoRecordViewController::onCancel, plat::kTouchUpInside);
  topView_->addSubview(cancelButton_);
  cameraButton_ = imageButton("social_publish_icon_shot.png");
  cameraButton_->setAccessibilityLabel("camera");
  cameraButton_->addTarget(page, &QYVVideoRecordViewController::onSwitchShot, plat::kTouchUpInside);
  topView_->addSubview(cameraButton_);
  flashlightButton_ = imageButton("social_publish_icon_flashlight_prohibit.png");
  flashlightButton_->setAccessibilityLabel("flashlight");
  flashlightButton_->addTarget(page, &QYVVideoRecordViewController::onSwitchFlashlight, plat::kTouchUpInside);
  topView_->addSubview(flashlightButton_);

  bottomView_ = std::make_shared<plat::View>();
  view()->addSubview(bottomView_);
  operateButton_ = plat::Button::withType(plat::Button::Type::Custom);
  operateButton_->setAccessibilityLabel("operate");
  bottomView_->addSubview(operateButton_);
  timeLabel_ = std::make_shared<plat::Label>();
  timeLabel_->setFont(plat::Font::systemFont(18));
  timeLabel_->setTextAlignment(plat::TextAlignment::Center);
  timeLabel_->setBackgroundColor(plat::Color::clearColor());
  bottomView_->addSubview(timeLabel_);
  tipLabel_ = std::make_shared<plat::Label>();
  tipLabel_->setTextColor(hex("818181"));
  tipLabel_->setFont(plat::Font::systemFont(16));
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  bottomView_->addSubview(tipLabel_);

  // The notification is the one for resigning active, so recording or playback stops as soon as
  // the app loses focus, for example to a system alert, and not only once it is in the background.
  plat::NotificationCenter::defaultCenter()->addObserver(
      page, plat::kApplicationWillResignActiveNotification,
      [weak = std::weak_ptr(page)](const plat::Notification&) {
        if (auto p = weak.lock()) p->handleAppDidEnterBackground();
      });
  observing_ = true;
}

void QYVVideoRecordViewController::viewDidLayoutSubviews() {
  QYVVideoBaseViewController::viewDidLayoutSubviews();
  if (!built_) return;
  const double s = scale();
  const auto bounds = view()->bounds();
  const double width = bounds.width();
  const double bottomHeight = kBottomHeight * s;
  const double bottomTop = bounds.height() - bottomHeight;

  topView_->setFrame({{0, 0}, {width, kTopBarHeight}});
  const double cancelWidth = std::max(44.0, cancelButton_->sizeThatFits({}).width);
  cancelButton_->setFrame({{0, 0}, {cancelWidth, kTopBarHeight}});
  // The bar is filled from the right. On a page 320 wide the camera button starts at 320 - 23 - 30
  // = 267 and the flashlight button at 267 - 28 - 30 = 209.
  cameraButton_->setFrame({{width - 23 - 30, 0}, {30, kTopBarHeight}});
  flashlightButton_->setFrame({{cameraButton_->frame().x() - 28 - 30, 0}, {30, kTopBarHeight}});

  bottomView_->setFrame({{0, bottomTop}, {width, bottomHeight}});
  const double side = kOperateSide * s;
  const plat::Rect operate{{(width - side) / 2, kOperateTop * s}, {side, side}};
  operateButton_->setFrame(operate);
  timeLabel_->sizeToFit();
  const auto timeSize = timeLabel_->bounds().size;
  timeLabel_->setFrame({{(width - timeSize.width) / 2, operate.y() - 9 * s - timeSize.height}, timeSize});
  tipLabel_->sizeToFit();
  const auto tipSize = tipLabel_->bounds().size;
  tipLabel_->setFrame({{(width - tipSize.width) / 2, operate.y() + side + 10 * s}, tipSize});

  // The picture takes what is left between the top bar and the bottom area. The height is held at
  // zero or more, since a very low page would otherwise give a negative one.
  const plat::Rect picture{{0, kTopBarHeight}, {width, std::max(0.0, bottomTop - kTopBarHeight)}};
  if (recordVideoView_) recordVideoView_->setFrame(picture);
  if (playVideoView_) playVideoView_->setFrame(picture);
  if (recordProgressView_) recordProgressView_->setFrame({{0, 0}, {width, 4}});
  if (playTimeSlider_) {
    const double height = playTimeSlider_->sizeThatFits({width, 0}).height;
    playTimeSlider_->setFrame({{0, bottomTop - 9}, {width, height}});
  }
  // ensureRoundButtons makes both buttons together, so testing one is enough for both.
  if (rerecordButton_) {
    const double centreY = operate.y() + side / 2;
    rerecordButton_->setFrame({{operate.x() - 22 - kRoundButtonSide, centreY - kRoundButtonSide / 2},
                               {kRoundButtonSide, kRoundButtonSide}});
    confirmButton_->setFrame(
        {{operate.x() + side + 22, centreY - kRoundButtonSide / 2}, {kRoundButtonSide, kRoundButtonSide}});
  }
}

// The layout is forced at once so that the view already has its frame when initVideoRecorder hands
// it to the recorder. The view goes above the top bar in the stack but starts below it on the
// page, so it does not cover the bar's buttons.
void QYVVideoRecordViewController::ensureRecordVideoView() {
  if (recordVideoView_) return;
  recordVideoView_ = std::make_shared<plat::View>();
  recordVideoView_->setAccessibilityLabel("camera picture");
  view()->insertSubviewAbove(recordVideoView_, topView_);
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void QYVVideoRecordViewController::ensurePlayVideoView() {
  if (playVideoView_) return;
  playVideoView_ = std::make_shared<plat::View>();
  playVideoView_->setAccessibilityLabel("take picture");
  // Behind every other view.
  view()->insertSubview(playVideoView_, 0);

  const auto page = self();
  playTimeSlider_ = std::make_shared<plat::Slider>();
  playTimeSlider_->setMinimumTrackImage(qyv_imageWithColor(hex("38adff"), {10, 4}));
  playTimeSlider_->setMaximumTrackImage(qyv_imageWithColor(hex("666666"), {10, 4}));
  playTimeSlider_->setThumbImage(QYVVideoUtil::imageNamed("social_view_video_button_normal"),
                                 plat::kStateNormal);
  playTimeSlider_->setThumbImage(QYVVideoUtil::imageNamed("social_view_video_button_pressed"),
                                 plat::kStateHighlighted);
  // This is the duration known when the slider is first made. The slider is kept for later takes,
  // so the code that loads a video sets the maximum again.
  playTimeSlider_->setMaximumValue(videoDuration_);
  playTimeSlider_->addTarget(page, &QYVVideoRecordViewController::playTimeSliderDidChanged,
                             plat::kValueChanged);
  playTimeSlider_->addTarget(page, &QYVVideoRecordViewController::playTimeSliderTouchDown, plat::kTouchDown);
  playTimeSlider_->addTarget(page, &QYVVideoRecordViewController::playTimeSliderTouchUp,
                             plat::kTouchUpInside | plat::kTouchUpOutside);
  view()->addSubview(playTimeSlider_);
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void QYVVideoRecordViewController::ensureRoundButtons() {
  if (rerecordButton_) return;
  const auto page = self();
  auto round = [](const char* title) {
    auto button = plat::Button::withType(plat::Button::Type::Custom);
    button->setTitle(text(title));
    button->setBackgroundImage(qyv_imageWithColor(hex("ffffff"), {1, 1}));
    button->setBackgroundImage(qyv_imageWithColor(hex("cccccc"), {1, 1}), plat::kStateHighlighted);
    button->setTitleColor(hex("333333"));
    button->layer().setCornerRadius(kRoundButtonSide / 2);
    button->setClipsToBounds(true);
    button->layer().setBorderColor(hex("98a5b2"));
    button->layer().setBorderWidth(kRoundButtonBorder);
    const auto font = plat::Font::systemFont(17);
    button->titleLabel()->setFont(font);
    // A title a little too wide for the circle ("使用视频") shrinks onto one line instead of
    // leaving its last character alone on a second; a longer one takes the two lines. Its room is
    // the circle's width where the letters' top and bottom meet the rim, less a margin, so no
    // letter touches the ring.
    const auto room = [&](int lines) {
      const double radius = kRoundButtonSide / 2 - kRoundButtonBorder;
      const double half = font.lineHeight() * lines / 2;
      return 2 * std::sqrt(std::max(0.0, radius * radius - half * half)) - 2 * kRoundTitleMargin;
    };
    // The title is measured at its smallest permitted scale: if it fits one line at that size, the
    // label may shrink it as far as needed. Otherwise it keeps its font size and wraps onto two
    // lines.
    const bool oneLine = plat::TextMetrics::width(text(title), font) * kRoundTitleMinimumScale <= room(1);
    const double inset = (kRoundButtonSide - room(oneLine ? 1 : 2)) / 2;
    button->setContentEdgeInsets({0, inset, 0, inset});
    button->titleLabel()->setNumberOfLines(oneLine ? 1 : 2);
    button->titleLabel()->setAdjustsFontSizeToFitWidth(oneLine);
    button->titleLabel()->setMinimumScaleFactor(kRoundTitleMinimumScale);
    button->titleLabel()->setTextAlignment(plat::TextAlignment::Center);
    return button;
  };
  rerecordButton_ = round("QYVVideo_Rerecord");
  rerecordButton_->addTarget(page, &QYVVideoRecordViewController::onRerecord, plat::kTouchUpInside);
  confirmButton_ = round("QYVVideo_Button_Confrim");
  confirmButton_->addTarget(page, &QYVVideoRecordViewController::onConfirm, plat::kTouchUpInside);
  bottomView_->addSubview(rerecordButton_);
  bottomView_->addSubview(confirmButton_);
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void QYVVideoRecordViewController::ensureProgressView() {
  if (recordProgressView_) return;
  recordProgressView_ = std::make_shared<plat::ProgressView>(plat::ProgressView::Style::Bar);
  recordProgressView_->setTrackTintColor(hex("666666"));
  recordProgressView_->setProgressTintColor(hex("38adff"));
  bottomView_->addSubview(recordProgressView_);
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

// ---- States ----

void QYVVideoRecordViewController::setStatus(unsigned status) {
  // The status is stored even when the views were not built, but nothing after the check may run
  // then, as it uses those views without testing them.
  status_ = status;
  if (!built_) return;
  struct Look {
    const char* normal;
    const char* pressed;
    void (QYVVideoRecordViewController::*action)();
    const char* tip;
  };
  // Indexed by the status value, so the rows must stay in the order ready to record, take ready,
  // recording, playing, and a new status needs a row here as well as a case below. A value past
  // the last row would read outside the table.
  static const Look looks[] = {
      {"social_publish_button_video_normal.png", "social_publish_button_video_pressed.png",
       &QYVVideoRecordViewController::startRecord, "QYVVideo_Record"},
      {"social_publish_button_play_normal.png", "social_publish_button_play_pressed.png",
       &QYVVideoRecordViewController::startPlay, "QYVVideo_Play"},
      {"social_publish_button_stop_normal.png", "social_publish_button_stop_pressed.png",
       &QYVVideoRecordViewController::stopRecord, "QYVVideo_Stop"},
      {"social_publish_button_stop_normal.png", "social_publish_button_stop_pressed.png",
       &QYVVideoRecordViewController::stopPlay, "QYVVideo_Stop"},
  };
  const Look& look = looks[status];
  operateButton_->setImage(QYVVideoUtil::imageNamed(look.normal));
  operateButton_->setImage(QYVVideoUtil::imageNamed(look.pressed), plat::kStateHighlighted);
  // The button is shared by the four statuses. Without this the action of the previous status
  // would stay attached, and one tap would run both, for example startRecord and stopRecord.
  operateButton_->removeAllTargets();
  operateButton_->addTarget(self(), look.action, plat::kTouchUpInside);
  tipLabel_->setText(text(look.tip));

  const auto hideIfAny = [](const auto& view) {
    if (view) view->setHidden(true);
  };
  switch (status) {
    case kStatusReadyToRecord:
      timeLabel_->setHidden(true);
      hideIfAny(rerecordButton_);
      hideIfAny(confirmButton_);
      flashlightButton_->setHidden(false);
      cameraButton_->setHidden(false);
      cameraButton_->setEnabled(true);
      ensureRecordVideoView();
      recordVideoView_->setHidden(false);
      hideIfAny(playVideoView_);
      hideIfAny(playTimeSlider_);
      hideIfAny(recordProgressView_);
      break;
    case kStatusTakeReady:
      timeLabel_->setHidden(false);
      timeLabel_->setTextColor(hex("818181"));
      ensureRoundButtons();
      rerecordButton_->setHidden(false);
      confirmButton_->setHidden(false);
      flashlightButton_->setHidden(true);
      cameraButton_->setHidden(true);
      hideIfAny(recordVideoView_);
      // The first time, this creates the slider that is used just below, so it has to come before
      // those lines.
      ensurePlayVideoView();
      playVideoView_->setHidden(false);
      playTimeSlider_->setHidden(false);
      playTimeSlider_->setValue(0);
      hideIfAny(recordProgressView_);
      break;
    case kStatusRecording:
      timeLabel_->setHidden(false);
      timeLabel_->setTextColor(hex("0093fa"));
      timeLabel_->setText(secondsText(0));
      hideIfAny(rerecordButton_);
      hideIfAny(confirmButton_);
      // The camera cannot be switched in the middle of a recording; the return to ready to record
      // enables the button again. The flashlight button is left as it is and still works while
      // recording.
      cameraButton_->setEnabled(false);
      ensureProgressView();
      recordProgressView_->setHidden(false);
      recordProgressView_->setProgress(0);
      break;
    case kStatusPlaying:
      // Playing is entered from a take that is ready, so the picture, slider and time label are
      // already on show, and just the two round buttons have to go.
      hideIfAny(rerecordButton_);
      hideIfAny(confirmButton_);
      break;
    default:
      break;
  }
  // The texts of the time and tip labels may have changed, and layout is what sizes and centres
  // them.
  view()->setNeedsLayout();
}

// ---- Appearing and leaving ----

void QYVVideoRecordViewController::viewWillAppear(bool animated) {
  QYVVideoBaseViewController::viewWillAppear(animated);
  // The setup runs once. When the page appears again, for example after another page on top of it
  // has closed, the recorder, the take and the status are kept.
  if (!built_ || appeared_) return;
  appeared_ = true;
  if (type_ == kTypeRecord) {
    initVideoRecorder();
    setStatus(kStatusReadyToRecord);
    return;
  }
  const auto url = plat::fileURLWithPath(videoPath_);
  // The duration must be known before setStatus, which builds the slider from it. Filling video_
  // lets onConfirm hand over the existing file just like a fresh take.
  videoDuration_ = ZXUVideoUtility::videoDurationWithURL(url);
  video_ = ZXUVideo{videoPath_, videoDuration_, ZXUVideoUtility::videoSizeWithURL(url),
                    ZXUVideoUtility::previewImageWithURL(url)};
  setStatus(kStatusTakeReady);
  ensurePlayer();
  playTimeSlider_->setMaximumValue(videoDuration_);
}

void QYVVideoRecordViewController::viewWillDisappear(bool animated) {
  QYVVideoBaseViewController::viewWillDisappear(animated);
  stopRecordOrPlay();
}

void QYVVideoRecordViewController::handleAppDidEnterBackground() {
  stopRecordOrPlay();
}

void QYVVideoRecordViewController::stopRecordOrPlay() {
  // The recorder is told to stop whenever there is one, whatever the status. Playback needs the
  // check: stopPlay would otherwise create a player and switch the page to take ready even if
  // nothing had been played.
  if (recorder_) stopRecord();
  if (status_ == kStatusPlaying) stopPlay();
}

// ---- Recorder ----

bool QYVVideoRecordViewController::initVideoRecorder() {
  // Returns false after telling the user why. The picture view is made before it is passed on, and
  // the recorder gets the durations, path and resolution as they are at this moment.
  plat::Error error;
  recorder_ = ZXUVideoRecorder::initWithError(&error);
  if (error) {
    parseInitVideoError(error);
    return false;
  }
  recorder_->setDelegate(std::static_pointer_cast<ZXUVideoRecorderDelegate>(self()));
  recorder_->setMinimumDuration(minimumDuration_);
  recorder_->setMaximumDuration(maximumDuration_);
  ensureRecordVideoView();
  recorder_->setVideoView(recordVideoView_);
  recorder_->setVideoPath(videoPath_);
  recorder_->setResolution(resolution_);
  recorder_->setFocusMode(2);
  return true;
}

// A missing device gets a passing message, while a refused permission gets an alert that the user
// has to close. Other codes show nothing here; a recording that is too short is reported by the
// finish callback.
void QYVVideoRecordViewController::parseInitVideoError(const plat::Error& error) {
  if (!error) return;
  const auto alert = [](std::string title, std::string message) {
    auto view = std::make_shared<plat::AlertView>(std::move(title), std::move(message),
                                                  text("QYVVideo_Alert_Confrim"));
    view->show();
  };
  switch (error.code) {
    case ZXUVideoRecorder::kErrorCameraNotFound:
      showHUD(text("QYVVideo_CannotFindVidoeInput"));
      break;
    case ZXUVideoRecorder::kErrorCameraAccess:
      alert(text("QYVVideo_CameraCannotUse_Alert_Title"), text("QYVVideo_CameraCannotUse_Alert_Msg"));
      break;
    case ZXUVideoRecorder::kErrorMicrophoneNotFound:
      showHUD(text("QYVVideo_CannotFindVoiceInput"));
      break;
    case ZXUVideoRecorder::kErrorMicrophoneAccess: {
      const auto name = plat::Bundle::main().localizedString("CFBundleDisplayName", "", "InfoPlist");
      alert(text("QYVVideo_MicrophoneCannotUse_Alert_Title"),
            plat::formatText(text("QYVVideo_MicrophoneCannotUse_Alert_Msg"), {name}));
      break;
    }
    default:
      break;
  }
}

void QYVVideoRecordViewController::showHUD(const std::string& message) {
  QYVToastHud::instance()->show(true, message, view());
}

void QYVVideoRecordViewController::startRecord() {
  if (!recorder_) return;
  plat::Error error;
  if (!recorder_->recordWithError(&error)) {
    parseInitVideoError(error);
    return;
  }
  // From here on the file at videoPath_ counts as this page's own, which allows cancel to delete
  // it. If recording never started, cancel leaves a file that was there before.
  wroteTake_ = true;
  startTimer();
  setStatus(kStatusRecording);
}

// The status is not changed here. It stays at recording until the recorder calls
// videoRecorderDidFinishRecording, which knows whether there is a usable take.
void QYVVideoRecordViewController::stopRecord() {
  if (recorder_) recorder_->stop();
  stopTimer();
}

void QYVVideoRecordViewController::startTimer() {
  // A timer that is already running is kept along with its count, so a second call does not set
  // the elapsed time back to zero.
  if (recordTimer_) return;
  timeCount_ = 0;
  const std::weak_ptr<QYVVideoRecordViewController> weak = self();
  recordTimer_ = plat::Timer::scheduledTimer(std::chrono::milliseconds(static_cast<long>(kTimerTickMs)), true,
                                             [weak](plat::Timer&) {
                                               if (auto page = weak.lock()) page->updateRecordProgress();
                                             });
}

void QYVVideoRecordViewController::stopTimer() {
  if (!recordTimer_) return;
  recordTimer_->invalidate();
  recordTimer_.reset();
}

void QYVVideoRecordViewController::updateRecordProgress() {
  // The count is in milliseconds and advances by one tick per call, so it follows the number of
  // ticks and not a clock.
  timeCount_ += static_cast<long>(kTimerTickMs);
  const auto maximumMs = static_cast<long>(std::trunc(maximumDuration_ * 1000));
  // The label changes only when the count lands exactly on a whole second, so the tick should
  // divide 1000: 50 ms lands there on every 20th tick, whereas 300 ms would first do so at 3000.
  if (timeCount_ % 1000 == 0) {
    timeLabel_->setText(secondsText(timeCount_ / 1000));
    view()->setNeedsLayout();
  }
  // At or past the maximum: a maximum that is no multiple of the tick would otherwise never stop.
  if (timeCount_ >= maximumMs) stopTimer();
  // The last tick can pass the maximum: with a tick of 100 ms and a maximum of 10250 ms the count
  // ends at 10300, and the min holds the bar at full. The test for a positive maximum avoids a
  // division by zero.
  if (recordProgressView_ && maximumMs > 0)
    recordProgressView_->setProgress(std::min(1.0, static_cast<double>(timeCount_) / maximumMs));
}

void QYVVideoRecordViewController::videoRecorderDidFinishRecording(ZXUVideoRecorder& recorder,
                                                                   const std::optional<ZXUVideo>& video,
                                                                   const plat::Error& error) {
  // The take is over whoever ended it: the progress timer goes with it.
  stopTimer();
  // Only a recording that is too short is explained to the user, with the minimum put into the
  // message. Any other failure goes back to ready to record without a word, and video_ is not
  // touched.
  if (error || !video) {
    if (error.code == ZXUVideoRecorder::kErrorTooShort)
      showHUD(
          plat::formatText(text("QYVVideo_VideoIsTooShort"), {plat::Value(minimumDuration_).stringValue()}));
    setStatus(kStatusReadyToRecord);
    return;
  }
  // The camera is closed while the take is looked at; rerecord opens it again.
  recorder.closeCamera();
  videoDuration_ = video->duration;
  setStatus(kStatusTakeReady);
  // A player left from an earlier take was given its address when it was made. The path is the
  // same but the content is new, so the address is set again to load this take.
  ensurePlayer().setVideoURL(plat::fileURLWithPath(videoPath_));
  playTimeSlider_->setMaximumValue(videoDuration_);
  video_ = video;
}

// ---- Playback ----

ZXUVideoPlayer& QYVVideoRecordViewController::ensurePlayer() {
  // The player is made on first use and then kept, so there is one periodic observer however often
  // playback starts. The view for its picture has to exist before it is passed on.
  if (player_) return *player_;
  ensurePlayVideoView();
  player_ = ZXUVideoPlayer::make();
  player_->setDelegate(std::static_pointer_cast<ZXUVideoPlayerDelegate>(self()));
  player_->setVideoURL(plat::fileURLWithPath(videoPath_));
  player_->setVideoView(playVideoView_);
  const std::weak_ptr<QYVVideoRecordViewController> weak = self();
  // Runs on the main queue because it changes views, about 30 times a second so that the slider
  // moves smoothly. The page owns the player and the player keeps this block, so a strong pointer
  // to the page would keep both alive for good.
  player_->addPeriodicTimeObserverForInterval(
      plat::MediaTime::make(1, 30), plat::DispatchQueue::main(), [weak](const plat::MediaTime& time) {
        auto page = weak.lock();
        if (!page) return;
        const double seconds = time.seconds();
        if (page->playTimeSlider_) page->playTimeSlider_->setValue(seconds);
        // The label counts whole seconds down. With a video of 8.6 seconds at position 3.4 this is
        // trunc(8.6 - 3) = 5; it starts at 8 and ends at trunc(8.6 - 8) = 0.
        const auto left = static_cast<long long>(std::trunc(page->videoDuration_ - std::trunc(seconds)));
        page->timeLabel_->setText(secondsText(left));
        page->view()->setNeedsLayout();
      });
  return *player_;
}

void QYVVideoRecordViewController::startPlay() {
  ensurePlayer().play();
  setStatus(kStatusPlaying);
}

// Going back to take ready also puts the slider at zero and brings back the two round buttons.
void QYVVideoRecordViewController::stopPlay() {
  ensurePlayer().stop();
  setStatus(kStatusTakeReady);
}

// A failed playback is reported but ends in the same way as a finished one, so the page does not
// stay in the playing status.
void QYVVideoRecordViewController::videoPlayerDidFinishPlaying(ZXUVideoPlayer& /*player*/, bool success) {
  if (!success) showHUD(text("QYVVideo_FailedToPlayEnd"));
  stopPlay();
}

// The status is left alone while the slider is held. A drag during playback therefore still counts
// as playing, and playTimeSliderTouchUp can tell whether to resume; a drag on a stopped take only
// moves the picture.
void QYVVideoRecordViewController::playTimeSliderTouchDown() {
  ensurePlayer().pause();
}

void QYVVideoRecordViewController::playTimeSliderDidChanged() {
  ensurePlayer().setCurrentTime(plat::MediaTime::withSeconds(playTimeSlider_->value(), 1000));
}

void QYVVideoRecordViewController::playTimeSliderTouchUp() {
  if (status_ == kStatusPlaying) ensurePlayer().play();
}

// ---- Cancel, record again, confirm ----

void QYVVideoRecordViewController::onCancel() {
  // The user is asked only when a finished take would be lost. A page that shows an existing file
  // leaves at once, since cancel does not delete that file.
  if (type_ == kTypeRecord && (status_ == kStatusTakeReady || status_ == kStatusPlaying)) {
    auto alert =
        std::make_shared<plat::AlertView>("", text("QYVVideo_Alert_Rerecord"), text("QYVVideo_Cancel"),
                                          std::vector<std::string>{text("QYVVideo_Alert_Confrim")});
    alert->setHandler([weak = std::weak_ptr(self())](plat::AlertView&, long index) {
      // Index 0 is the cancel button, and the first of the other titles, the confirmation, is 1.
      if (index != 1) return;
      if (auto page = weak.lock()) page->cancel();
    });
    alert->show();
    return;
  }
  cancel();
}

void QYVVideoRecordViewController::cancel() {
  if (type_ == kTypeRecord) {
    if (wroteTake_) removeFile(videoPath_);
    video_.reset();
  }
  const auto delegate = delegate_.lock();
  // The delegate can take over the leaving by returning true; without a delegate, or when it
  // returns false, the page closes itself.
  if (!delegate || !delegate->videoRecordViewControllerDidCancel(*this)) close();
}

void QYVVideoRecordViewController::onRerecord() {
  auto alert = std::make_shared<plat::AlertView>("", text("QYVVideo_Alert_Rerecord"), text("QYVVideo_Cancel"),
                                                 std::vector<std::string>{text("QYVVideo_Alert_Confrim")});
  alert->setHandler([weak = std::weak_ptr(self())](plat::AlertView&, long index) {
    if (index != 1) return;
    if (auto page = weak.lock()) page->rerecord();
  });
  alert->show();
}

void QYVVideoRecordViewController::rerecord() {
  if (player_) player_->stop();
  // A page opened on an existing file becomes a recording page from here on, so a later cancel
  // asks first and discards the take.
  type_ = kTypeRecord;
  // Such a page has no recorder yet and gets one now. After an earlier recording the same recorder
  // is used again, and its camera, closed at the end of the take, is opened.
  if (recorder_ || initVideoRecorder()) {
    recorder_->openCamera();
    setStatus(kStatusReadyToRecord);
  }
  removeFile(videoPath_);
  video_.reset();
  // The delegate hears of it last, when the old file has been removed and video_ is empty.
  if (const auto delegate = delegate_.lock()) delegate->videoRecordViewControllerDidRerecord(*this);
}

void QYVVideoRecordViewController::onConfirm() {
  const auto delegate = delegate_.lock();
  // With a delegate, closing the page after a confirmation is left to the delegate; the page
  // closes itself only when it has none.
  if (delegate && video_) {
    delegate->videoRecordViewControllerDidFinishRecording(*this, *video_);
    return;
  }
  if (!delegate) close();
}

// ---- Camera and flash ----

void QYVVideoRecordViewController::onSwitchShot() {
  if (!recorder_) return;
  const long position = recorder_->switchCamera();
  // The flashlight button can be used only while the front camera is not the chosen one.
  flashlightButton_->setEnabled(position != ZXUVideoRecorder::kPositionFront);
}

void QYVVideoRecordViewController::onSwitchFlashlight() {
  static const char* const images[] = {"social_publish_icon_flashlight_prohibit.png",
                                       "social_publish_icon_flashlight_open.png",
                                       "social_publish_icon_flashlight_auto.png"};
  // The modes go round as 0, 1, 2 and back to 0, since (2 + 1) % 3 = 0. The mode is also the index
  // of its picture, so the order of the images must match the mode values.
  const long next = (flashMode_ + 1) % 3;
  flashlightButton_->setImage(QYVVideoUtil::imageNamed(images[next]));
  setFlashMode(next);
}

// Changes the mode alone; the button's picture is set by onSwitchFlashlight, so a direct call
// leaves the old picture in place.
void QYVVideoRecordViewController::setFlashMode(long mode) {
  if (mode == flashMode_) return;
  flashMode_ = mode;
  if (recorder_) recorder_->setFlashMode(mode);
}
