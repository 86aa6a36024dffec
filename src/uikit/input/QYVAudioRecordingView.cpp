/*
 * Drives the recording overlay from the shared recorder's callbacks. beginRecord asks the recorder
 * to start, its did-begin callback starts a repeating timer, and each tick copies level and time
 * into fields that layoutSubviews turns into lit bars and visibility. Finish, cancel and
 * interruption stop that timer and clear the level and time. recordingFailed_ is raised on begin
 * and lowered by a tick, and decides whether a finished file reaches the delegate. Overlays have
 * to come from the init functions, because the constructor builds no subviews. The remaining-time
 * formatter and the voice-playing image view stand apart from this flow.
 */
#include "uikit/input/QYVAudioRecordingView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/ui/Font.h"
#include "uikit/QYVHexColors.h"
#include "uikit/input/QYVAudioRecordingViewLogic.h"

namespace {

constexpr const char* kSlipCancelKey = "QYVAudioRecordingView_slipCancleSend";
constexpr const char* kTouchUpCancelKey = "QYVAudioRecordingView_touchUpCancleSend";
constexpr const char* kRemainTimeKey = "QYVAudioRecordingView_recordRemainTime";
constexpr const char* kBoxImage = "QYV_audio_pop_up_box.png";

// The label is sized to its text before it is placed, because the position depends on that size.
// It is centred with its bottom 12 points above the box's: in a 109-point-high box a label 14 high
// gets y 83.
std::shared_ptr<plat::Label> hintLabel(const std::string& key, const plat::Rect& box) {
  auto label = std::make_shared<plat::Label>();
  label->setText(QYVAudioRecordingViewLogic::localizedString(key));
  label->setFont(plat::Font::systemFont(11));
  label->setTextColor(plat::Color::whiteColor());
  label->setBackgroundColor(plat::Color::clearColor());
  label->sizeToFit();
  const plat::Size s = label->bounds().size;
  label->setFrame({{(box.width() - s.width) / 2, box.height() - 12 - s.height}, s});
  return label;
}

plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

}  // namespace

// Finds the placeholder by hand rather than passing a localized string to snprintf as its format,
// where a mismatched conversion would read arguments that were not given. "%.0f s" with 9.6 gives
// "10 s".
std::string qyv_formatRemainTime(const std::string& format, double seconds) {
  // Comparing i + 1 with the size keeps an empty format from underflowing and leaves a lone
  // percent sign at the end as plain text.
  for (std::size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (format[i + 1] == '%') {
      ++i;
      continue;
    }
    if (format[i + 1] == '@') return format.substr(0, i) + std::to_string(seconds) + format.substr(i + 2);
    // A width is stepped over and not applied: "%5.1f" with 9.64 gives "9.6" without padding. A
    // conversion other than f or F stays as text and the scan goes on.
    std::size_t j = i + 1;
    int precision = 6;
    while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
      ++j;  // width
    if (j < format.size() && format[j] == '.') {
      // A dot without digits means precision 0, as in printf. The cap of 20 is applied at each
      // digit, so a long run of digits cannot overflow the int.
      precision = 0;
      for (++j; j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])); ++j)
        precision = std::min(precision * 10 + (format[j] - '0'), 20);
    }
    if (j < format.size() && (format[j] == 'f' || format[j] == 'F')) {
      char number[64];
      std::snprintf(number, sizeof number, "%.*f", precision, seconds);
      return format.substr(0, i) + number + format.substr(j + 1);
    }
  }
  char number[64];
  std::snprintf(number, sizeof number, "%.0f", seconds);
  return format + number;
}

// The release-to-cancel box.

QYVAudioRecordingCancelView::QYVAudioRecordingCancelView(plat::Rect frame) : plat::View(frame) {
  const plat::Rect box{{0, 0}, {109, 109}};
  auto background = std::make_shared<plat::ImageView>(box);
  background->setImage(QYVAudioRecordingViewLogic::imageNamed(kBoxImage).stretchableImage(9, 9));
  addSubview(background);
  // Only a weak reference is kept, since the view tree owns the subview; the getter answers null
  // once the subview is gone.
  backgroundView_ = background;

  auto icon = std::make_shared<plat::ImageView>(plat::Rect{{(box.width() - 42) / 2, 14}, {42, 58}});
  icon->setImage(QYVAudioRecordingViewLogic::imageNamed("QYV_audio_playing_cancel.png"));
  background->addSubview(icon);
  recordImgView_ = icon;

  auto warn = hintLabel(kTouchUpCancelKey, box);
  background->addSubview(warn);
  warnLable_ = warn;
}

// The overlay.

std::shared_ptr<QYVAudioRecordingView> QYVAudioRecordingView::initWithParentView(
    const plat::ViewPtr& parent) {
  auto view = initWithFrame({});
  if (parent) parent->addSubview(view);
  return view;
}

// Work that needs shared_from_this, such as registering as the recorder's delegate, has to wait
// until make_shared has returned, so it is done here and not in the constructor. The limits go to
// the shared recorder, so making another overlay puts them back to the defaults.
std::shared_ptr<QYVAudioRecordingView> QYVAudioRecordingView::initWithFrame(plat::Rect frame) {
  auto view = std::make_shared<QYVAudioRecordingView>(frame);
  view->buildSubviews();
  auto recorder = view->currentRecorder();
  recorder->setMaximumDuration(kDefaultMaxDuration);
  recorder->setMinimumDuration(kDefaultMinDuration);
  return view;
}

QYVAudioRecordingView::QYVAudioRecordingView(plat::Rect frame) : plat::View(frame) {}

QYVAudioRecordingView::~QYVAudioRecordingView() {
  // Stops the timer at once instead of leaving it to notice on its next tick that the view is
  // gone.
  if (levelTimer_) levelTimer_->invalidate();
}

void QYVAudioRecordingView::buildSubviews() {
  const plat::Rect box{{0, 0}, {111, 109}};
  backgroundView_ = std::make_shared<plat::ImageView>(box);
  backgroundView_->setImage(QYVAudioRecordingViewLogic::imageNamed(kBoxImage).stretchableImage(9, 9));
  addSubview(backgroundView_);

  recordImgView_ = std::make_shared<plat::ImageView>(plat::Rect{{28, 17}, {30, 57}});
  recordImgView_->setImage(QYVAudioRecordingViewLogic::imageNamed("QYV_audio_record_icon@2x.png"));
  backgroundView_->addSubview(recordImgView_);

  struct Bar {
    double width;
    const char* image;
  };
  static constexpr Bar bars[] = {{11, "QYV_audio_sound_line_one.png"},
                                 {20, "QYV_audio_sound_line_two.png"},
                                 {30, "QYV_audio_sound_line_three.png"},
                                 {35, "QYV_audio_sound_line_four.png"}};
  // In the 109-point box the bars get y 71, 61, 51 and 41, shortest at the bottom, so an index in
  // voiceViewArray_ is also a level.
  double bottom = box.height() - 35;  // bar 0 sits 35 points above the box's bottom, each next 7 above
  for (const Bar& bar : bars) {
    auto view = std::make_shared<plat::ImageView>(plat::Rect{{64, bottom - 3}, {bar.width, 3}});
    view->setImage(QYVAudioRecordingViewLogic::imageNamed(bar.image).stretchableImage(1, 3));
    view->setAlpha(0);
    backgroundView_->addSubview(view);
    voiceViewArray_.push_back(view);
    bottom -= 3 + 7;
  }

  warnLable_ = hintLabel(kSlipCancelKey, box);
  backgroundView_->addSubview(warnLable_);

  durationLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {109, 17}});
  durationLabel_->setTextAlignment(plat::TextAlignment::Right);
  durationLabel_->setTextColor(plat::Color::whiteColor());
  durationLabel_->setFont(plat::Font::systemFont(11));
  durationLabel_->setBackgroundColor(plat::Color::clearColor());
  backgroundView_->addSubview(durationLabel_);

  cancelView_ = std::make_shared<QYVAudioRecordingCancelView>(box);
  cancelView_->setHidden(true);
  addSubview(cancelView_);
}

// Fetches the shared recorder and becomes its delegate only when the weak reference is empty.
// Later calls leave the delegate as it is, which is why beginRecord checks it again.
std::shared_ptr<ZXUAudioRecorder> QYVAudioRecordingView::currentRecorder() {
  auto recorder = recorder_.lock();
  if (!recorder) {
    recorder = ZXUAudioRecorder::sharedInstance();
    recorder_ = recorder;
    recorder->setDelegate(std::static_pointer_cast<QYVAudioRecordingView>(shared_from_this()));
  }
  return recorder;
}

bool QYVAudioRecordingView::bRecording() const {
  // Locks the reference directly instead of calling currentRecorder, so that asking does not
  // change the recorder's delegate.
  auto recorder = recorder_.lock();
  return recorder && recorder->isRecording();
}

void QYVAudioRecordingView::setMinDurtion(double seconds) {
  minDurtion_ = seconds;
  currentRecorder()->setMinimumDuration(seconds);
}

void QYVAudioRecordingView::setMaxDurtion(double seconds) {
  maxDurtion_ = seconds;
  currentRecorder()->setMaximumDuration(seconds);
}

void QYVAudioRecordingView::beginRecord() {
  // Counts as failed until levelTick says otherwise, so a recording that ends before its first
  // tick hands no file on.
  recordingFailed_ = true;
  auto recorder = currentRecorder();
  auto self = std::static_pointer_cast<QYVAudioRecordingView>(shared_from_this());
  // Another object may have become the shared recorder's delegate since; without this the
  // callbacks would go there.
  if (recorder->delegate().lock() != std::static_pointer_cast<ZXUAudioRecorderDelegate>(self))
    recorder->setDelegate(self);
  // An earlier finish or interruption leaves the box hidden, and a drag outside may have left the
  // cancel box showing.
  if (backgroundView_->isHidden()) {
    cancelView_->setHidden(true);
    backgroundView_->setHidden(false);
  }
  plat::Error error;
  if (!recorder->recordWithError(&error)) handleError(error);
}

void QYVAudioRecordingView::endRecord() {
  currentRecorder()->stop();
}

void QYVAudioRecordingView::cancelRecord() {
  // Set before cancel(), so that a finish callback without an error, even one arriving during that
  // call, does not hand the file on.
  recordingFailed_ = true;
  currentRecorder()->cancel();
  stopLevelTimer();
  duration_ = 0;
  recordingVolume_ = 0;
  dropAlarmLabel();
  recordingStatus_ = kEnded;
  setNeedsLayout();
  setUserInteractionEnabled(false);
}

void QYVAudioRecordingView::showCancelView(bool show) {
  if (show && cancelView_->isHidden()) {
    cancelView_->setHidden(false);
    backgroundView_->setHidden(true);
  } else if (!show && !cancelView_->isHidden()) {
    cancelView_->setHidden(true);
    backgroundView_->setHidden(false);
  }
}

void QYVAudioRecordingView::audioRecorderDidBeginRecord(ZXUAudioRecorder&) {
  plat::Application::shared().setIdleTimerDisabled(true);
  if (auto d = delegate()) d->audioRecordingViewDidBeginRecord(*this);
  // A timer left from an earlier start would otherwise tick alongside the new one.
  stopLevelTimer();
  // The view owns the timer and the timer its block, so a strong capture would form a cycle and
  // the destructor would not run.
  std::weak_ptr<QYVAudioRecordingView> weakSelf =
      std::static_pointer_cast<QYVAudioRecordingView>(shared_from_this());
  levelTimer_ = plat::Timer::scheduledTimer(seconds(kLevelInterval), true, [weakSelf](plat::Timer& timer) {
    if (auto self = weakSelf.lock())
      self->levelTick();
    else
      timer.invalidate();
  });
  if (auto parent = superview())
    parent->bringSubviewToFront(std::static_pointer_cast<plat::View>(shared_from_this()));
}

void QYVAudioRecordingView::levelTick() {
  auto recorder = currentRecorder();
  recordingFailed_ = false;
  recordingVolume_ = recorder->averagePower();
  recordingStatus_ = kRecording;
  duration_ = recorder->currentTime();

  const double maximum = recorder->maximumDuration();
  char text[64];
  // The format rounds, so the time is floored first: 9.7 of 120 seconds reads 9/120 and not
  // 10/120.
  std::snprintf(text, sizeof text, "%1.0f/%1.0f\"", std::floor(duration_), maximum);
  durationLabel_->setText(text);

  // The tiny margin keeps the ten-second mark inside the window when the subtraction lands just
  // above 10. The second test keeps the remaining time from going negative.
  if (maximum - duration_ <= 10.000001 && duration_ <= maximum) {
    if (!alarmLabel_) {
      alarmLabel_ = std::make_shared<plat::Label>(plat::Rect{{0, alarmLabelY_}, {bounds().width(), 40}});
      alarmLabel_->setTextColor(plat::Color::whiteColor());
      alarmLabel_->setTextAlignment(plat::TextAlignment::Center);
      alarmLabel_->setFont(plat::Font::systemFont(14));
      addSubview(alarmLabel_);
    }
    alarmLabel_->setText(qyv_formatRemainTime(QYVAudioRecordingViewLogic::localizedString(kRemainTimeKey),
                                              maximum - duration_));
    // Rounding twice the time flips the colour every half second: 110.0 gives 220, even; 110.3
    // gives 221, odd; 110.8 gives 222, even again.
    const bool odd = std::llround(duration_ * 2) % 2 != 0;
    alarmLabel_->setBackgroundColor(qyv_colorWithHexString(odd ? "fd7d00" : "fd3000"));
  }
  setNeedsLayout();
}

void QYVAudioRecordingView::layoutSubviews() {
  auto parent = superview();
  if (!parent) return;
  const plat::Rect frame = parent->bounds();
  if (frame == plat::Rect{}) return;
  if (!(this->frame() == frame)) setFrame(frame);

  const plat::Point mid = bounds().center();
  backgroundView_->setCenter(mid);
  cancelView_->setCenter(backgroundView_->center());

  // Visibility follows the status alone, so code that ends a recording needs only to set the
  // status and ask for layout.
  if (recordingStatus_ != kRecording) {
    setHidden(true);
    return;
  }
  setHidden(false);
  // Maps the volume to the highest lit bar: 0 gives 4, cut to 3, so all four light; -20 gives 2,
  // so three; -45 gives 0, so one. From -56.25 down the level is negative and none lights.
  const double level = std::trunc((recordingVolume_ / 45 + 1) * 4);
  const int n = static_cast<int>(std::min(3.0, level));
  // The block holds its own copy of the bar pointers, so it does not depend on the overlay staying
  // alive.
  auto bars = voiceViewArray_;
  plat::View::animate(0.2, [bars, n] {
    for (std::size_t i = 0; i < bars.size(); ++i)
      bars[i]->setAlpha(static_cast<int>(i) <= n ? 1 : 0);
  });
}

void QYVAudioRecordingView::audioRecorderDidFinishRecording(ZXUAudioRecorder&, const std::string& filePath,
                                                            const plat::Error& error) {
  // The fields are reset before the delegate is called, so a delegate that reads them sees the
  // ended state with duration 0.
  stopLevelTimer();
  duration_ = 0;
  dropAlarmLabel();
  recordingStatus_ = kEnded;
  recordingVolume_ = 0;
  setNeedsLayout();
  plat::Application::shared().setIdleTimerDisabled(false);
  setUserInteractionEnabled(false);
  if (error) {
    handleError(error);
  } else if (!recordingFailed_ && !filePath.empty()) {
    // A recording the platform failed to write comes without a file: nothing to hand on.
    if (auto d = delegate()) d->audioRecordingViewDidEndRecord(*this, filePath);
  }
  backgroundView_->setHidden(true);
}

void QYVAudioRecordingView::audioRecorderDidEndInterruption(ZXUAudioRecorder&) {
  plat::Application::shared().setIdleTimerDisabled(false);
  recordingFailed_ = true;
  // The timer has to stop as well, since another tick would clear the failed flag just set.
  stopLevelTimer();
  recordingStatus_ = kRecording;
  recordingVolume_ = 0;
  duration_ = 0;
  dropAlarmLabel();
  backgroundView_->setHidden(true);
  setNeedsLayout();
}

void QYVAudioRecordingView::handleError(const plat::Error& error) {
  plat::Application::shared().setIdleTimerDisabled(false);
  if (auto d = delegate()) d->audioRecordingViewFailed(error);
}

void QYVAudioRecordingView::stopLevelTimer() {
  if (levelTimer_) levelTimer_->invalidate();
  levelTimer_.reset();
}

// The next warning builds a new label, which is when a changed alarmLabelY_ or overlay width takes
// effect.
void QYVAudioRecordingView::dropAlarmLabel() {
  if (alarmLabel_) alarmLabel_->removeFromSuperview();
  alarmLabel_.reset();
}

// The voice-playing animation.

QYVAudioPlayingAnimationImageView::QYVAudioPlayingAnimationImageView(plat::Rect frame, long alignment)
    : plat::ImageView(frame) {
  setAlignment(alignment);
}

void QYVAudioPlayingAnimationImageView::setAlignment(long alignment) {
  alignment_ = alignment;
  const std::string side = alignment == 1 ? "right" : "left";
  const auto image = [](const std::string& file) { return QYVAudioRecordingViewLogic::imageNamed(file); };
  setImage(image("QYV_audio_playing_" + side + "_three@2x.png"));
  setAnimationImages(
      {image("QYV_audio_playing_voice_none.png"), image("QYV_audio_playing_" + side + "_one.png"),
       image("QYV_audio_playing_" + side + "_two.png"), image("QYV_audio_playing_" + side + "_three.png")});
  // Four images over one second show each for a quarter of a second; starting the animation is
  // left to the caller.
  setAnimationDuration(1);
  setAnimationRepeatCount(0);
}
