/*
 * Records a voice clip while a round button is held, plays it back and hands the confirmed clip to
 * a delegate. Touches start, stop or cancel the shared recorder, and its reports move the panel
 * on: the begin report starts the tick timer, the finish report stores path and length and shows
 * the play row. One timer and one counter, timeCount_, serve both phases, counting up while
 * status_ is 0 and down while it is 1. Panels must be made through create, since the setup needs
 * shared_from_this.
 */
#include "social/microblog/composeinput/MicroblogEditAudioRecordView.h"

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogAudio.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVImageHelpers.h"
#include "uikit/QYVToastHud.h"
#include "uikit/media/picker/QYVImagePickerController.h"

namespace {

constexpr double kGap = 9;
constexpr double kTimeTop = 15;
// Both the layout and the corner radius of the two text buttons use this side, so they stay
// circles when it changes.
constexpr double kRoundSide = 65;
constexpr double kRoundGap = 27;
constexpr double kTipButtonHeight = 25;
constexpr double kWaveMiddle = 127;
// The record and play buttons' side when the skin has no picture for them.
constexpr double kDefaultButtonSide = 100;

using Helper = MicroBlogComponentHelper;

std::string text(const std::string& key) {
  return Helper::localizedString(key);
}

// Falls back to black when the skin lacks the key, so callers get a colour in every case. Code
// that can do without one calls colorWithKey itself.
plat::Color colour(const std::string& key) {
  return Helper::colorWithKey(key).value_or(plat::Color::blackColor());
}

// An empty picture counts as 100 × 100, so a skin without it still leaves a row with a height and
// a button that can be pressed.
plat::Size sideOf(const plat::Image& image) {
  if (image.isEmpty()) return {kDefaultButtonSide, kDefaultButtonSide};
  return {image.width(), image.height()};
}

// Whole seconds, rounded down: 4200 ms gives 4".
std::string secondsText(std::uint64_t milliseconds) {
  return std::to_string(milliseconds / 1000) + "\"";
}

}  // namespace

// Setup is a second step because shared_from_this cannot be used until a shared_ptr owns the
// object, which is not yet so in the constructor.
std::shared_ptr<MicroblogEditAudioRecordView> MicroblogEditAudioRecordView::create(plat::Rect frame) {
  auto view = std::make_shared<MicroblogEditAudioRecordView>(frame);
  view->build();
  return view;
}

MicroblogEditAudioRecordView::MicroblogEditAudioRecordView(plat::Rect frame) : plat::View(frame) {}

MicroblogEditAudioRecordView::~MicroblogEditAudioRecordView() {
  // The tick callback holds the panel only weakly, so the timer has to be stopped here rather than
  // left to tick for nothing.
  if (timer_) timer_->invalidate();
  // The dimming view sits in the host's view or the window, not among the panel's subviews, so it
  // would stay on screen if it were not taken out here.
  if (modalView_) modalView_->removeFromSuperview();
}

void MicroblogEditAudioRecordView::build() {
  auto self = std::static_pointer_cast<MicroblogEditAudioRecordView>(shared_from_this());
  // The maximum is set right before each recording, so other users of the shared recorder keep
  // their own.
  auto recorder = ZXUAudioRecorder::sharedInstance();
  recorder->setDelegate(self);
  recordManager_ = recorder;
  auto player = ZXUAudioPlayer::sharedInstance();
  player->setDelegate(self);
  playManager_ = player;

  contentView_ = std::make_shared<plat::View>();
  contentView_->setBackgroundColor(colour("color_10"));
  addSubview(contentView_);
  timeLabel_ = std::make_shared<plat::Label>();
  timeLabel_->setFont(plat::Font::systemFont(18));
  timeLabel_->setTextAlignment(plat::TextAlignment::Center);
  timeLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView_->addSubview(timeLabel_);
  tipLabel_ = std::make_shared<plat::Label>();
  tipLabel_->setFont(plat::Font::systemFont(16));
  tipLabel_->setTextColor(colour("color_4"));
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  contentView_->addSubview(tipLabel_);
  // Comes last because it writes to both labels and adds the record row to contentView_. No
  // controller can be set yet, so the swipe-back step inside does nothing this time.
  setType(0);
}

void MicroblogEditAudioRecordView::layoutSubviews() {
  const plat::Rect area = bounds();
  contentView_->setFrame({0, area.height() - kPanelHeight, area.width(), kPanelHeight});
  const double width = area.width();
  timeLabel_->sizeToFit();
  timeLabel_->setFrame({(width - timeLabel_->frame().width()) / 2, kTimeTop, timeLabel_->frame().width(),
                        timeLabel_->frame().height()});
  const double belowTime = timeLabel_->frame().maxY() + kGap;
  // The tip hangs below the row that belongs to type_; with neither row made, it follows the time
  // label directly.
  double rowBottom = belowTime;
  if (recordView_) {
    const plat::Size side = sideOf(recordImageView_->image());
    recordView_->setFrame({0, belowTime, width, side.height});
    recordImageView_->setFrame({(width - side.width) / 2, 0, side.width, side.height});
    if (type_ == 0) rowBottom = recordView_->frame().maxY();
  }
  if (playView_) {
    const plat::Size side = sideOf(playButton_->backgroundImageForState(plat::kStateNormal));
    playView_->setFrame({0, belowTime, width, side.height});
    const plat::Rect button{(width - side.width) / 2, 0, side.width, side.height};
    playButton_->setFrame(button);
    playProgressView_->setFrame(button);
    const double middle = button.center().y;
    // The two circles stand 27 to either side of the play button, centred on its height. With a
    // width of 320 and a side of 100, the play button starts at 110, the left circle at 110 - 27 -
    // 65 = 18 and the right one at 237, which leaves 18 at both edges.
    rerecordButton_->setFrame(
        {button.x() - kRoundGap - kRoundSide, middle - kRoundSide / 2, kRoundSide, kRoundSide});
    confirmButton_->setFrame({button.maxX() + kRoundGap, middle - kRoundSide / 2, kRoundSide, kRoundSide});
    if (type_ == 1) rowBottom = playView_->frame().maxY();
  }
  tipLabel_->sizeToFit();
  tipLabel_->setFrame({(width - tipLabel_->frame().width()) / 2, rowBottom + kGap, tipLabel_->frame().width(),
                       tipLabel_->frame().height()});
  // The tip starts kGap below the row, so taking kGap off again makes the wave as high as the row,
  // 100 with the default side. The lower bound keeps the height from going negative.
  if (waveView_)
    waveView_->setFrame({0, belowTime, width, std::max(0.0, tipLabel_->frame().y() - kGap - belowTime)});
  if (topView_) {
    // The strip lies directly above contentView_, so it is placed from that view's top edge and
    // contentView_ must have its frame first.
    topView_->setFrame({0, contentView_->frame().y() - kTopViewHeight, width, kTopViewHeight});
    if (topTipButton_) {
      topTipButton_->sizeToFit();
      const double tipWidth = topTipButton_->frame().width();
      topTipButton_->setFrame(
          {(width - tipWidth) / 2, (kTopViewHeight - kTipButtonHeight) / 2, tipWidth, kTipButtonHeight});
    }
  }
}

plat::ViewPtr MicroblogEditAudioRecordView::ensureRecordView() {
  if (recordView_) return recordView_;
  recordView_ = std::make_shared<plat::View>();
  // Made hidden; setStatus decides which row shows. startTimer reads this flag too, to tell
  // recording from playing.
  recordView_->setHidden(true);
  recordImageView_ =
      std::make_shared<plat::ImageView>(Helper::imageNamed("social_publish_button_voice_normal.png"));
  // The picture itself must receive the touches, because onRecordButton compares the touched view
  // with it.
  recordImageView_->setUserInteractionEnabled(true);
  recordView_->addSubview(recordImageView_);
  contentView_->addSubview(recordView_);
  setNeedsLayout();
  return recordView_;
}

plat::ButtonPtr MicroblogEditAudioRecordView::roundTextButton(const std::string& titleKey) {
  auto button = std::make_shared<plat::Button>(plat::Rect{0, 0, kRoundSide, kRoundSide});
  // A one-pixel picture of plain colour is used as background so that the colour can differ
  // between the normal and the pressed state.
  button->setBackgroundImage(qyv_imageWithColor(colour("color_7"), {1, 1}), plat::kStateNormal);
  button->setBackgroundImage(qyv_imageWithColor(colour("color_5"), {1, 1}), plat::kStateHighlighted);
  button->setTitleColor(colour("color_1"), plat::kStateNormal);
  button->layer().setCornerRadius(kRoundSide / 2);
  // The background picture is square; without the clipping its corners would show outside the
  // circle.
  button->layer().setMasksToBounds(true);
  button->layer().setBorderColor(Helper::colorWithKey("color_8"));
  button->layer().setBorderWidth(0.5);
  if (auto font = Helper::fontWithKey("character_4")) button->titleLabel()->setFont(*font);
  button->titleLabel()->setNumberOfLines(2);
  button->titleLabel()->setTextAlignment(plat::TextAlignment::Center);
  button->setTitle(text(titleKey), plat::kStateNormal);
  return button;
}

plat::ViewPtr MicroblogEditAudioRecordView::ensurePlayView() {
  if (playView_) return playView_;
  auto self = std::static_pointer_cast<MicroblogEditAudioRecordView>(shared_from_this());
  playView_ = std::make_shared<plat::View>();
  playView_->setHidden(true);
  playProgressView_ = std::make_shared<MicroblogEditAudioPlayProgressView>();
  playProgressView_->setBackgroundColor(plat::Color::clearColor());
  // Added before the play button, which has the same frame, so the ring lies behind it and the
  // button stays on top for taps.
  playView_->addSubview(playProgressView_);
  playButton_ = std::make_shared<plat::Button>();
  playView_->addSubview(playButton_);
  // Needs playButton_, and gives the new button its first pictures and its start action.
  setPlayAction(false);
  rerecordButton_ = roundTextButton("MicroblogEditAudioRecordView_Rerecord");
  rerecordButton_->addTarget(self, &MicroblogEditAudioRecordView::onRerecord, plat::kTouchUpInside);
  playView_->addSubview(rerecordButton_);
  confirmButton_ = roundTextButton("MicroBlogEditDecorator.prepareMicroBlogText3");
  confirmButton_->addTarget(self, &MicroblogEditAudioRecordView::onConfirm, plat::kTouchUpInside);
  playView_->addSubview(confirmButton_);
  contentView_->addSubview(playView_);
  setNeedsLayout();
  return playView_;
}

void MicroblogEditAudioRecordView::setPlayAction(bool playing) {
  auto self = std::static_pointer_cast<MicroblogEditAudioRecordView>(shared_from_this());
  const std::string stem = playing ? "social_publish_button_stop_" : "social_publish_button_play_";
  playButton_->setBackgroundImage(Helper::imageNamed(stem + "normal.png"), plat::kStateNormal);
  playButton_->setBackgroundImage(Helper::imageNamed(stem + "pressed.png"), plat::kStateHighlighted);
  // The old action is removed before the new one is added; otherwise one tap would run both
  // startPlay and stopPlay. A playAction_ of 0 means none has been added yet.
  if (playAction_) playButton_->removeTarget(playAction_);
  playAction_ =
      playing ? playButton_->addTarget(self, &MicroblogEditAudioRecordView::stopPlay, plat::kTouchUpInside)
              : playButton_->addTarget(self, &MicroblogEditAudioRecordView::startPlay, plat::kTouchUpInside);
}

plat::ViewPtr MicroblogEditAudioRecordView::ensureTopView() {
  if (topView_) return topView_;
  topView_ = std::make_shared<plat::View>();
  topView_->setBackgroundColor(colour("color_10"));
  // Added to the panel and not to contentView_, since it lies above that view's frame.
  addSubview(topView_);
  setNeedsLayout();
  return topView_;
}

plat::ButtonPtr MicroblogEditAudioRecordView::ensureTopTipButton() {
  if (topTipButton_) return topTipButton_;
  ensureTopView();
  topTipButton_ = std::make_shared<plat::Button>();
  topTipButton_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
  topTipButton_->layer().setCornerRadius(5);
  topTipButton_->setTitleColor(colour("color_7"), plat::kStateNormal);
  if (auto font = Helper::fontWithKey("character_13")) topTipButton_->titleLabel()->setFont(*font);
  topTipButton_->setTitleEdgeInsets({0, 3, 0, -7});
  topTipButton_->setContentEdgeInsets({0, 7, 0, 10});
  topView_->addSubview(topTipButton_);
  setNeedsLayout();
  return topTipButton_;
}

plat::ViewPtr MicroblogEditAudioRecordView::ensureModalView() {
  if (modalView_) return modalView_;
  const plat::Rect screen = plat::Screen::main().bounds();
  modalView_ = std::make_shared<plat::View>(
      plat::Rect{0, 0, screen.width(), screen.height() - kPanelHeight - kTopViewHeight});
  modalView_->setBackgroundColor(plat::Color::blackColor());
  modalView_->setAlpha(0.6);
  // The panel owns the overlay and the overlay its recognizer, so a strong capture would be a
  // cycle that keeps the panel alive.
  std::weak_ptr<MicroblogEditAudioRecordView> weakSelf =
      std::static_pointer_cast<MicroblogEditAudioRecordView>(shared_from_this());
  modalView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weakSelf](plat::GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->onCancel();
      }));
  // Laid over the page as the layer it is, right under the panel that asks: the page waits under
  // it while the clip is decided on, and the panel stays in front of it.
  const auto panel = std::static_pointer_cast<plat::View>(shared_from_this());
  plat::ViewPtr holder = superview();
  if (!holder)
    if (auto window = plat::Window::keyWindow()) holder = window;
  if (holder) {
    plat::Overlays::present(*holder, modalView_);
    if (panel->superview() == holder) holder->bringSubviewToFront(panel);
  }
  return modalView_;
}

std::shared_ptr<MicroblogAudioWaveView> MicroblogEditAudioRecordView::ensureWaveView() {
  if (waveView_) return waveView_;
  waveView_ = std::make_shared<MicroblogAudioWaveView>();
  waveView_->fillColor = colour("color_14");
  waveView_->leftRightDistance = kWaveMiddle;
  waveView_->setHidden(true);
  contentView_->addSubview(waveView_);
  setNeedsLayout();
  // Laid out at once so the wave has its frame before startWave restarts it.
  layoutIfNeeded();
  return waveView_;
}

// For type 1 the host must have set audioFilePath and audioDuration before this call, since the
// counter and the label are taken from the duration here. Other values forget the clip and go back
// to ready, so a path set earlier is lost.
void MicroblogEditAudioRecordView::setType(unsigned type) {
  type_ = type;
  if (type == 1) {
    timeCount_ = audioDuration;
    setStatus(1);
  } else {
    audioFilePath.clear();
    audioDuration = 0;
    timeLabel_->setText("0");
    setStatus(0);
  }
  setNeedsLayout();
}

// Switches rows, texts, overlay and swipe-back together, but leaves type_, timeCount_ and the clip
// alone. For status 1 timeCount_ must already hold the clip's length, because the label is filled
// from it here.
void MicroblogEditAudioRecordView::setStatus(unsigned status) {
  status_ = status;
  if (status == 1) {
    ensurePlayView()->setHidden(false);
    if (recordView_) recordView_->setHidden(true);
    timeLabel_->setHidden(false);
    timeLabel_->setTextColor(colour("color_4"));
    renewTimeDisplay();
    tipLabel_->setText(text("MicroblogEditAudioRecordView_Label_Text_ClickTry"));
    ensureTopView()->setHidden(false);
    ensureModalView()->setHidden(false);
    // The back swipe is blocked while a clip waits, so the page cannot be left by it before the
    // user decides.
    setSwipeBackEnabled(false);
  } else {
    if (playView_) playView_->setHidden(true);
    ensureRecordView()->setHidden(false);
    // Hidden while ready; audioRecorderDidBeginRecord shows it again once recording really runs.
    timeLabel_->setHidden(true);
    timeLabel_->setTextColor(colour("color_14"));
    tipLabel_->setText(text("MicroblogEditAudioRecordView_Label_Text_LongPressedRecord"));
    if (topView_) topView_->setHidden(true);
    if (modalView_) modalView_->setHidden(true);
    setSwipeBackEnabled(true);
  }
  setNeedsLayout();
}

void MicroblogEditAudioRecordView::setSwipeBackEnabled(bool enabled) {
  auto page = controller();
  auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  if (auto gesture = navigation->interactivePopGestureRecognizer()) gesture->setEnabled(enabled);
}

void MicroblogEditAudioRecordView::setIdleTimerDisabled(bool disabled) {
  plat::Application::shared().setIdleTimerDisabled(disabled);
}

void MicroblogEditAudioRecordView::renewTimeDisplay() {
  timeLabel_->setText(secondsText(timeCount_));
  // The label is sized to its text, so a change from 9" to 10" needs a new layout to stay centred.
  setNeedsLayout();
}

void MicroblogEditAudioRecordView::toast(const std::string& key) {
  QYVToastHud::instance()->show(true, text(key), std::static_pointer_cast<plat::View>(shared_from_this()));
}

bool MicroblogEditAudioRecordView::onRecordButton(const plat::TouchSet& touches) const {
  return recordImageView_ && !touches.empty() && touches.front()->view() == recordImageView_;
}

bool MicroblogEditAudioRecordView::aboveRecordButton(const plat::TouchSet& touches) const {
  // Measured in the record row, where the picture's top is at 0: a y of 0 or less counts as above,
  // whatever the sideways position. Callers check onRecordButton first, which makes sure there is
  // a touch to read.
  const plat::Point at = touches.front()->locationInView(recordView_.get());
  return at.y <= recordImageView_->frame().y();
}

void MicroblogEditAudioRecordView::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  if (!onRecordButton(touches)) return plat::View::touchesBegan(touches, event);
  tracking_ = true;
  actionBeginRecord();
  recordImageView_->setImage(Helper::imageNamed("social_publish_button_voice_pressed.png"));
}

void MicroblogEditAudioRecordView::touchesMoved(const plat::TouchSet& touches, const plat::Event& event) {
  if (!tracking_ || !onRecordButton(touches)) return plat::View::touchesMoved(touches, event);
  // Changes only the hint. Nothing is remembered, so sliding up and back down again still keeps
  // the recording.
  changeRecordCancelTip(aboveRecordButton(touches));
}

void MicroblogEditAudioRecordView::touchesEnded(const plat::TouchSet& touches, const plat::Event& event) {
  if (!tracking_ || !onRecordButton(touches)) return plat::View::touchesEnded(touches, event);
  tracking_ = false;
  // The place of release alone decides between giving up and keeping the clip.
  if (aboveRecordButton(touches))
    actionUpOutsideRecord();
  else
    actionEndRecord();
  recordImageView_->setImage(Helper::imageNamed("social_publish_button_voice_normal.png"));
}

void MicroblogEditAudioRecordView::touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) {
  if (!tracking_) return plat::View::touchesCancelled(touches, event);
  // A touch the system took away keeps nothing.
  tracking_ = false;
  actionUpOutsideRecord();
  recordImageView_->setImage(Helper::imageNamed("social_publish_button_voice_normal.png"));
}

void MicroblogEditAudioRecordView::actionBeginRecord() {
  auto recorder = ZXUAudioRecorder::sharedInstance();
  recordManager_ = recorder;
  // The recorder is shared and may have been given another delegate since build, so this panel
  // registers again before each recording.
  recorder->setDelegate(std::static_pointer_cast<MicroblogEditAudioRecordView>(shared_from_this()));
  recorder->setMaximumDuration(kMaximumSeconds);
  plat::Error error;
  if (!recorder->recordWithError(&error)) {
    tell(MicroblogEditAudioRecordViewDelegate::Method::FailRecord,
         [&](auto& d) { d.microblogEditRecordViewFailRecord(error); });
    // The delegate has been told of the failure by now; messages to the user exist only for the
    // recorder's own error codes.
    if (error.domain != ZXUAudioRecorder::kErrorDomain) return;
    switch (error.code) {
      case ZXUAudioRecorder::kErrorCreateFile:
        toast("MicroblogEditAudioRecordView_CreateFileError");
        break;
      case ZXUAudioRecorder::kErrorMicrophoneNotAccessible: {
        auto alert = std::make_shared<plat::AlertView>(
            text("MicroblogEditAudioRecordView_MicrophoneCannotUse_Alert_Title"),
            plat::formatText(text("MicroblogEditAudioRecordView_MicrophoneCannotUse_Alert_Msg"),
                             {AppNameString()}),
            text("MicroBlogEditDecorator.chatInputViewTakePic4"));
        alert->show();
        break;
      }
      case ZXUAudioRecorder::kErrorMicrophoneNotFound:
        toast("MicroblogEditAudioRecordView_Msg_CannotFindAudioInput");
        break;
      default:
        break;
    }
    return;
  }
  // Only the wave and the hint start here. Counting waits for audioRecorderDidBeginRecord, so time
  // before the real start is not added to the clip.
  startWave();
  ensureTopView()->setHidden(false);
  changeRecordCancelTip(false);
  // Needed from the second recording on, because actionEndRecord hides the button and does not
  // remove it.
  ensureTopTipButton()->setHidden(false);
}

void MicroblogEditAudioRecordView::changeRecordCancelTip(bool cancel) {
  auto button = ensureTopTipButton();
  if (cancel) {
    button->setImage(Helper::imageNamed("social_publish_icon_updelete"), plat::kStateNormal);
    button->setTitle(text("MicroblogEditAudioRecordView_Release_Cancel"), plat::kStateNormal);
    button->setBackgroundColor(Helper::colorWithKey("microblog_edit_audio_release_cancel_color"));
  } else {
    button->setImage(Helper::imageNamed("social_publish_icon_up"), plat::kStateNormal);
    button->setTitle(text("MicroblogEditAudioRecordView_Upglide_Cancel"), plat::kStateNormal);
    // The colour goes through its hex form to get an opacity of 0.45. If there is no hex form, the
    // button is given no background colour.
    const auto hex =
        qyv_hexValuesFromUIColor(Helper::colorWithKey("microblog_edit_audio_upglide_cancel_color"));
    button->setBackgroundColor(hex ? qyv_colorWithHexString(*hex, 0.45) : std::nullopt);
  }
  setNeedsLayout();
}

// Only asks the recorder to stop; the clip is stored in audioRecorderDidFinishRecording. That step
// reads timeCount_, so the counter must keep its value after the timer stops.
void MicroblogEditAudioRecordView::actionEndRecord() {
  stopTimer();
  if (auto recorder = recordManager_.lock()) recorder->stop();
  if (topTipButton_) topTipButton_->setHidden(true);
}

void MicroblogEditAudioRecordView::actionUpOutsideRecord() {
  if (auto recorder = recordManager_.lock()) recorder->cancel();
  stopTimer();
  stopWave();
  // Returns to the ready look directly, without waiting for a report from the recorder.
  setStatus(0);
  setIdleTimerDisabled(false);
}

void MicroblogEditAudioRecordView::audioRecorderDidBeginRecord(ZXUAudioRecorder&) {
  // This setting holds for the whole app, so it has to be undone when recording ends; the finish,
  // cancel and interruption paths each do so.
  setIdleTimerDisabled(true);
  // The record row is visible at this point, which makes startTimer count from 0.
  startTimer();
  timeLabel_->setText(secondsText(0));
  timeLabel_->setHidden(false);
  setNeedsLayout();
  tell(MicroblogEditAudioRecordViewDelegate::Method::DidBeginRecord,
       [](auto& d) { d.microblogEditRecordViewDidBeginRecord(); });
}

void MicroblogEditAudioRecordView::audioRecorderDidFinishRecording(ZXUAudioRecorder&,
                                                                   const std::string& filePath,
                                                                   const plat::Error& error) {
  // A recording the platform reported as failed comes without a file; it keeps nothing either.
  if (error || filePath.empty()) {
    tell(MicroblogEditAudioRecordViewDelegate::Method::FailRecord,
         [&](auto& d) { d.microblogEditRecordViewFailRecord(error); });
    if (error.domain == ZXUAudioRecorder::kErrorDomain && error.code == ZXUAudioRecorder::kErrorTooShort)
      toast("MicroblogEditAudioRecordView_Msg_AudioIsTooShort");
    setStatus(0);
  } else {
    audioFilePath = filePath;
    // The length is the panel's own tick count, not a value from the recorder: 84 ticks give 4200
    // ms. type_ stays 0, which lets onCancel recognise a clip not yet confirmed.
    audioDuration = timeCount_;
    setStatus(1);
  }
  // The timer is still running if the recorder finished without actionEndRecord, for instance
  // after an error.
  if (timer_) stopTimer();
  stopWave();
  setIdleTimerDisabled(false);
}

void MicroblogEditAudioRecordView::audioRecorderDidBeginInterruption(ZXUAudioRecorder&) {
  tell(MicroblogEditAudioRecordViewDelegate::Method::BeginInterruption,
       [](auto& d) { d.microblogEditRecordViewBeginInterruption(); });
  stopWave();
  stopTimer();
  timeLabel_->setHidden(true);
  setIdleTimerDisabled(false);
}

void MicroblogEditAudioRecordView::startTimer() {
  // At most one timer runs; a second one would make the count go twice as fast.
  if (timer_) return;
  // A visible record row means a new recording, so the count restarts. When playing, the row is
  // hidden and timeCount_ keeps the clip's length to count down from.
  if (recordView_ && !recordView_->isHidden()) timeCount_ = 0;
  std::weak_ptr<MicroblogEditAudioRecordView> weakSelf =
      std::static_pointer_cast<MicroblogEditAudioRecordView>(shared_from_this());
  timer_ = plat::Timer::scheduledTimer(std::chrono::milliseconds(kTickMs), true, [weakSelf](plat::Timer&) {
    if (auto self = weakSelf.lock()) self->updateRecordPercent();
  });
}

void MicroblogEditAudioRecordView::updateRecordPercent() {
  if (status_ == 0) {
    timeCount_ += kTickMs;
    // True on every 20th tick while recording, so the label is not laid out again for each 50 ms
    // step.
    if (timeCount_ % 1000 == 0) renewTimeDisplay();
    // Reached on tick 6000, at 300000 ms. Ending the recording also stops this timer, so the limit
    // is acted on once.
    if (timeCount_ >= kMaximumMs && timeCount_ < kMaximumMs + 1000) {
      actionEndRecord();
      return;
    }
    if (timeCount_ % 200 == 0) {
      if (auto recorder = recordManager_.lock()) {
        const double level = recorder->averagePower();
        // Maps -45 to 0 dB onto 0 to 1, so -22.5 gives 0.5; quieter levels give 0. Sampled on
        // every fourth tick, that is each 200 ms.
        ensureWaveView()->soundVolume = level < kSilentLevel ? 0 : level / 45 + 1;
      }
    }
    return;
  }
  // The counter is unsigned, so it is held at 0 instead of wrapping round to a huge number.
  timeCount_ = timeCount_ > kTickMs ? timeCount_ - kTickMs : 0;
  if (timeCount_ % 1000 == 0) renewTimeDisplay();
  // The countdown ends the playing, not a report from the player. A clip of length 0 stops on its
  // first tick.
  if (timeCount_ == 0) {
    stopPlay();
    return;
  }
  if (audioDuration > 0)
    playProgressView_->updatePlayerPercent(static_cast<double>(audioDuration - timeCount_) /
                                           static_cast<double>(audioDuration));
}

void MicroblogEditAudioRecordView::stopTimer() {
  if (timer_) {
    timer_->invalidate();
    timer_.reset();
  }
  // Pausing the wave belongs here because it should stand still whenever counting stops; hiding it
  // is left to stopWave.
  if (waveView_) waveView_->pause();
}

void MicroblogEditAudioRecordView::startWave() {
  auto wave = ensureWaveView();
  wave->setHidden(false);
  // A middle value to start with. Recording replaces it with the measured level, while playing
  // keeps it throughout.
  wave->soundVolume = 0.5;
  wave->reStart();
  tipLabel_->setHidden(true);
}

void MicroblogEditAudioRecordView::stopWave() {
  if (waveView_) {
    waveView_->pause();
    waveView_->setHidden(true);
  }
  tipLabel_->setHidden(false);
}

void MicroblogEditAudioRecordView::startPlay() {
  startWave();
  if (auto player = playManager_.lock()) {
    player->setURL(audioFilePath);
    player->play();
  }
  // timeCount_ must equal audioDuration here; setType, the finish report and stopPlay each leave
  // it so.
  startTimer();
  setPlayAction(true);
  // With both circles hidden, stop is the only button left in the row while the clip plays.
  rerecordButton_->setHidden(true);
  confirmButton_->setHidden(true);
}

void MicroblogEditAudioRecordView::stopPlay() {
  if (auto player = playManager_.lock()) player->stop();
  stopTimer();
  // Puts the full length back for the next play, after a stop halfway as well as at the end.
  timeCount_ = audioDuration;
  renewTimeDisplay();
  // The play row is made on first use, so its parts may not exist yet.
  if (playButton_) {
    setPlayAction(false);
    playProgressView_->updatePlayerPercent(0);
    rerecordButton_->setHidden(false);
    confirmButton_->setHidden(false);
  }
  stopWave();
}

void MicroblogEditAudioRecordView::askRerecord(std::function<void(MicroblogEditAudioRecordView&)> agreed) {
  auto alert = std::make_shared<plat::AlertView>(
      "", text("MicroblogEditAudioRecordView_Rerecord_Alert"), text("MicroBlogDetailViewController.onMore1"),
      std::vector<std::string>{text("MicroBlogEditDecorator.chatInputViewTakePic4")});
  std::weak_ptr<MicroblogEditAudioRecordView> weakSelf =
      std::static_pointer_cast<MicroblogEditAudioRecordView>(shared_from_this());
  alert->setHandler([weakSelf, agreed = std::move(agreed)](plat::AlertView& shown, long index) {
    // Any other button, such as cancel, leaves the clip and the panel as they are.
    if (index != shown.firstOtherButtonIndex()) return;
    if (auto self = weakSelf.lock()) agreed(*self);
  });
  alert->show();
}

void MicroblogEditAudioRecordView::onRerecord() {
  askRerecord([](MicroblogEditAudioRecordView& self) {
    // Must run before setType(0): it refills timeCount_ from audioDuration, which setType then
    // clears. Only the path is forgotten; the file is not deleted here.
    self.stopPlay();
    self.setType(0);
    self.setStatus(0);
    if (auto d = self.delegate()) d->microblogEditRecordViewDidRerecord();
  });
}

void MicroblogEditAudioRecordView::onConfirm() {
  if (auto d = delegate()) {
    std::shared_ptr<MicroblogAudio> audio;
    std::error_code ec;
    // The error_code form does not throw, so a failed check counts as a missing file and the
    // delegate gets null.
    if (!audioFilePath.empty() && std::filesystem::exists(audioFilePath, ec)) {
      audio = std::make_shared<MicroblogAudio>();
      audio->filePath = audioFilePath;
      audio->duration = audioDuration;
    }
    d->microblogEditRecordViewDidEndRecord(audio);
  }
  close();
}

void MicroblogEditAudioRecordView::onCancel() {
  // A clip just recorded here would be lost, so the user is asked first. With type 1 the clip came
  // from the host, and the panel closes at once.
  if (type_ == 0 && status_ == 1) {
    askRerecord([](MicroblogEditAudioRecordView& self) { self.close(); });
    return;
  }
  close();
}

void MicroblogEditAudioRecordView::close() {
  if (status_ == 1) {
    if (auto player = playManager_.lock()) player->stop();
    stopTimer();
  } else {
    // Also covers a recording still in progress, which is stopped rather than cancelled.
    actionEndRecord();
  }
  if (modalView_) modalView_->setHidden(true);
  std::weak_ptr<MicroblogEditAudioRecordView> weakSelf =
      std::static_pointer_cast<MicroblogEditAudioRecordView>(shared_from_this());
  const double screenHeight = plat::Screen::main().bounds().height();
  plat::View::animate(
      kSlideDuration,
      [weakSelf, screenHeight] {
        if (auto self = weakSelf.lock()) self->setOrigin({self->frame().x(), screenHeight});
      },
      [weakSelf](bool) {
        // The panel is hidden, not removed, so it remains in its superview and the host can show
        // it again.
        if (auto self = weakSelf.lock()) self->setHidden(true);
      });
}
