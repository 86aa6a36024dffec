/*
 * Turns a held button into one recording and reports how it went to the host. Touching down only
 * asks the shared recorder to start; the counter, ring and waves begin when the recorder calls
 * back. Releasing, dragging off or reaching the last second puts the panel back to idle and stops
 * the recorder, whose finish callback then gives the host a file or an error. The one-second timer
 * drives the counter and the ring, and its existence is also the recording flag.
 */
#include "social/backpack/ui/BPSendGiftRecordView.h"

#include <chrono>

#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/files/Bundle.h"
#include "platform/ui/AlertView.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "social/backpack/ui/BackpackViews.h"
#include "uikit/QYVToastHud.h"

namespace {

// Loads three frames for one side, such as "sendgift_record_left_wave1.png" to "..._wave3.png".
// With a cycle of 1.5 seconds each frame stays for half a second, and the cycle repeats until
// backToIdle() stops it.
std::shared_ptr<plat::ImageView> makeWave(const std::string& side) {
  auto wave = std::make_shared<plat::ImageView>();
  std::vector<plat::Image> frames;
  for (int i = 1; i <= 3; ++i)
    frames.push_back(
        BackpackUtil::imageNamed("sendgift_record_" + side + "_wave" + std::to_string(i) + ".png"));
  wave->setAnimationImages(std::move(frames));
  wave->setAnimationDuration(BPSendGiftRecordView::kWaveCycle);
  wave->setAnimationRepeatCount(0);
  return wave;
}

}  // namespace

// The recorder is given a shared pointer to the view, which does not exist yet while the
// constructor runs. A view built directly gets no recorder callbacks, so its timer would not
// start.
std::shared_ptr<BPSendGiftRecordView> BPSendGiftRecordView::create(plat::Rect frame) {
  auto view = std::make_shared<BPSendGiftRecordView>(frame);
  if (const auto recorder = view->recordManager_.lock()) recorder->setDelegate(view);
  return view;
}

BPSendGiftRecordView::BPSendGiftRecordView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::darkGrayColor());
  recordManager_ = ZXUAudioRecorder::sharedInstance();
  initSubView();
}

BPSendGiftRecordView::~BPSendGiftRecordView() {
  // Leaving the page ends a recording under way; the recorder's answer finds no delegate then.
  if (recordTimer_) {
    stopTimer();
    if (const auto recorder = recordManager_.lock()) recorder->stop();
    plat::Application::shared().setIdleTimerDisabled(false);
  }
}

std::string BPSendGiftRecordView::counterText(std::uint64_t seconds) {
  return std::to_string(seconds) + "\" / " + std::to_string(kMaxSeconds) + "\"";
}

void BPSendGiftRecordView::initSubView() {
  timeLabel_ = bp_views::label(plat::Font::boldSystemFont(12), plat::TextAlignment::Right, "record_time");
  addSubview(timeLabel_);

  // The round button is a child of this picture, so the picture must accept touches for the button
  // to receive them.
  buttonBackground_ = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("sendgift_record_bg.png"));
  buttonBackground_->setUserInteractionEnabled(true);
  addSubview(buttonBackground_);

  progressView_ =
      std::make_shared<RecordProgressView>(plat::Rect{0, 0, kButtonBackgroundSide, kButtonBackgroundSide});
  progressView_->setBackgroundColor(plat::Color::clearColor());
  progressView_->setHidden(true);
  // The ring lies over the button with the same frame as its background; it must let touches
  // through or the button could not be held.
  progressView_->setUserInteractionEnabled(false);
  addSubview(progressView_);

  recordButton_ = std::make_shared<plat::Button>();
  recordButton_->setBackgroundImage(BackpackUtil::imageNamed("sendgift_record_btn_bg.png"));
  recordButton_->setImage(BackpackUtil::imageNamed("sendgift_record.png"));
  // The button belongs to the view, so a plain `this` is enough here; a shared pointer would make
  // the view own itself through its button.
  recordButton_->addTarget([this](plat::Control&) { actionBeginRecord(); }, plat::kTouchDown);
  // One gesture can fire this twice, first when the finger drags off and again when it lifts
  // outside. The second call finds the timer already gone, and stopTimer() accepts that.
  recordButton_->addTarget(
      [this](plat::Control&) { actionEndRecord(); },
      plat::kTouchUpInside | plat::kTouchUpOutside | plat::kTouchDragOutside | plat::kTouchCancel);
  buttonBackground_->addSubview(recordButton_);

  leftWave_ = makeWave("left");
  addSubview(leftWave_);
  rightWave_ = makeWave("right");
  addSubview(rightWave_);

  tipLabel_ = bp_views::label(plat::Font::systemFont(9), plat::TextAlignment::Center, "record_tip");
  tipLabel_->setText(BackpackUtil::localizedString("BPSendGiftRecordView_Label_Text_LongPressedRecord"));
  addSubview(tipLabel_);
  setNeedsLayout();
}

void BPSendGiftRecordView::layoutSubviews() {
  const plat::Size size = bounds().size;
  const plat::Size time = timeLabel_->sizeThatFits({size.width, size.height});
  timeLabel_->setFrame({size.width - 10 - time.width, 10, time.width, time.height});

  const plat::Rect ring{(size.width - kButtonBackgroundSide) / 2, 20, kButtonBackgroundSide,
                        kButtonBackgroundSide};
  buttonBackground_->setFrame(ring);
  progressView_->setFrame(ring);
  // The button's frame is relative to its background, so it is centred by the inset alone: (90.5 -
  // 81.5) / 2 = 4.5 on each side.
  const double inset = (kButtonBackgroundSide - kButtonSide) / 2;
  recordButton_->setFrame({inset, inset, kButtonSide, kButtonSide});

  const double waveTop = ring.origin.y + (ring.size.height - kWaveHeight) / 2;
  leftWave_->setFrame({ring.origin.x + 5 - kWaveWidth, waveTop, kWaveWidth, kWaveHeight});
  rightWave_->setFrame({ring.origin.x + ring.size.width + 5, waveTop, kWaveWidth, kWaveHeight});

  const plat::Size tip = tipLabel_->sizeThatFits({size.width, size.height});
  tipLabel_->setFrame({(size.width - tip.width) / 2, size.height - 5 - tip.height, tip.width, tip.height});
}

// Needs a view already owned by a shared pointer, so it cannot be called from the constructor or
// the destructor.
void BPSendGiftRecordView::toast(const std::string& key) {
  QYVToastHud::instance()->show(true, BackpackUtil::localizedString(key),
                                std::static_pointer_cast<plat::View>(shared_from_this()), kToastDelay);
}

void BPSendGiftRecordView::showMicrophoneAlert() {
  // The app's name comes from the InfoPlist strings table, so the alert shows it in the user's
  // language where a translation exists.
  const std::string appName =
      plat::Bundle::main().localizedString(plat::Bundle::kDisplayNameKey, "", "InfoPlist");
  const std::string message = plat::formatText(
      BackpackUtil::localizedString("BPSendGiftRecordView_MicrophoneCannotUse_Alert_Msg"), {appName});
  auto alert = std::make_shared<plat::AlertView>(
      BackpackUtil::localizedString("BPSendGiftRecordView_MicrophoneCannotUse_Alert_Title"), message,
      BackpackUtil::localizedString("Backpack_Msg_Confirm"));
  alert->show();
}

void BPSendGiftRecordView::actionBeginRecord() {
  const auto recorder = recordManager_.lock();
  if (!recorder) return;
  plat::Error error;
  // Success shows nothing yet; the panel changes in audioRecorderDidBeginRecord(). On failure the
  // host is told first, then the user, and codes outside the three cases reach the host only.
  if (recorder->recordWithError(&error) || !error) return;
  if (const auto host = delegate()) host->sendGiftRecordViewFailRecord(error);
  switch (error.code) {
    case ZXUAudioRecorder::kErrorMicrophoneNotFound:
      toast("BPSendGiftRecordView_Msg_CannotFindVoiceInput");
      break;
    case ZXUAudioRecorder::kErrorMicrophoneNotAccessible:
      showMicrophoneAlert();
      break;
    case ZXUAudioRecorder::kErrorCreateFile:
      toast("BPSendGiftRecordView_CreateFileError");
      break;
    default:
      break;
  }
}

void BPSendGiftRecordView::startTimer() {
  // A second start keeps the running timer and its count. The count is reset here and not when the
  // timer stops, so seccondCount() still gives the last recording's length afterwards.
  if (recordTimer_) return;
  seccondCount_ = 0;
  // The view owns the timer, and a strong pointer in its callback would close a cycle: the
  // destructor, which ends a running recording, would then not run.
  std::weak_ptr<BPSendGiftRecordView> weak =
      std::static_pointer_cast<BPSendGiftRecordView>(shared_from_this());
  recordTimer_ = plat::Timer::scheduledTimer(std::chrono::seconds(1), true, [weak](plat::Timer&) {
    if (const auto view = weak.lock()) view->updateRecordPercent();
  });
}

void BPSendGiftRecordView::stopTimer() {
  if (!recordTimer_) return;
  recordTimer_->invalidate();
  recordTimer_.reset();
}

void BPSendGiftRecordView::updateRecordPercent() {
  ++seccondCount_;
  timeLabel_->setText(counterText(seccondCount_));
  // The new text may be wider, and layoutSubviews() places the label from its right edge by
  // measured width.
  setNeedsLayout();
  // After 30 ticks the ring stands at 30 / 120 = 0.25. Tick 120 gives 1 and ends the recording
  // just as lifting the finger would, without drawing a full ring.
  const double fraction = static_cast<double>(seccondCount_) / static_cast<double>(kMaxSeconds);
  if (fraction >= 1) {
    actionEndRecord();
    return;
  }
  progressView_->updatePlayerPercent(fraction);
}

// Resets only what the panel shows, and may be called when it is idle already. The recorder and
// the screen's idle timer are left to the callers and callbacks.
void BPSendGiftRecordView::backToIdle() {
  stopTimer();
  timeLabel_->setHidden(true);
  progressView_->setHidden(true);
  progressView_->updatePlayerPercent(0);
  leftWave_->stopAnimating();
  rightWave_->stopAnimating();
}

void BPSendGiftRecordView::actionEndRecord() {
  // The panel goes idle first, so that an answer given from inside stop() would already find the
  // timer gone.
  backToIdle();
  if (const auto recorder = recordManager_.lock()) recorder->stop();
}

void BPSendGiftRecordView::audioRecorderDidBeginRecord(ZXUAudioRecorder&) {
  // Comes before the host is told, so isRecording() is already true in the host's callback.
  startTimer();
  // Keeps the screen from locking while the user holds the button. The finish and interruption
  // callbacks undo this, as does the destructor when the timer still exists.
  plat::Application::shared().setIdleTimerDisabled(true);
  timeLabel_->setText(counterText(0));
  timeLabel_->setHidden(false);
  setNeedsLayout();
  progressView_->setHidden(false);
  leftWave_->startAnimating();
  rightWave_->startAnimating();
  if (const auto host = delegate()) host->sendGiftRecordViewDidBeginRecord();
}

void BPSendGiftRecordView::audioRecorderDidFinishRecording(ZXUAudioRecorder&, const std::string& filePath,
                                                           const plat::Error& error) {
  // Each outcome makes one call to the host, which matters because the send-gift page locks its
  // other controls when recording begins and unlocks them in these calls. The "too short" toast
  // appears even without a host.
  const auto host = delegate();
  if (error) {
    if (host) host->sendGiftRecordViewFailRecord(error);
    if (error.code == ZXUAudioRecorder::kErrorTooShort) toast("BPSendGiftRecordView_Msg_VoiceIsTooShort");
  } else if (filePath.empty()) {
    // The platform recorder gave up after the minimum length: no file reaches the host.
    if (host) host->sendGiftRecordViewFailRecord(plat::Error(ZXUAudioRecorder::kErrorDomain, kErrorNoFile));
  } else if (host) {
    host->sendGiftRecordViewDidEndRecord(filePath);
  }
  plat::Application::shared().setIdleTimerDisabled(false);
}

void BPSendGiftRecordView::audioRecorderDidBeginInterruption(ZXUAudioRecorder&) {
  if (const auto host = delegate()) host->sendGiftRecordViewBeginInterruption();
  // The timer has to go here: while it exists, startTimer() would ignore the next recording and
  // the old count would go on.
  backToIdle();
  plat::Application::shared().setIdleTimerDisabled(false);
}
