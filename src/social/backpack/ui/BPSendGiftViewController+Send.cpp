// The voice message of the send-gift page and the send sequence.
#include <cmath>
#include <filesystem>

#include "contentservice/CSDentry.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/audio/ZXUAmrFileCodec.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/backpack/ui/BPSendGiftViewController.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "uikit/QYVMessageHud.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

constexpr double kVoiceWidth = 62.5;
constexpr double kVoiceHeight = 61;
constexpr double kDeleteSide = 30;

// The error-code form of remove() does not throw, and a file that is already gone is no problem,
// so callers need not check first.
void removeQuietly(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// The first literal "%@" becomes the name; nothing else in a server's text is read as a format.
std::string fillName(std::string message, const std::string& name) {
  const auto at = message.find("%@");
  if (at != std::string::npos) message.replace(at, 2, name);
  return message;
}

// Spaces and tabs off both ends; line breaks stay.
std::string trimBlanks(const std::string& text) {
  // Text made only of blanks gives an empty string. For "  hi " the first kept index is 2 and the
  // last is 3, so the length is 3 - 2 + 1 = 2.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string BPSendGiftViewController::durationText(double seconds) {
  // Part seconds are dropped and negative lengths count as zero: 65.7 becomes 65 and shows as
  // "01:05". Minutes are not folded into hours, so 3600 shows as "60:00".
  const auto whole = static_cast<long long>(std::max(0.0, std::floor(seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
  return text;
}

// ---- recording

void BPSendGiftViewController::setOtherViewEnabledForRecordView(bool enabled) {
  // Called with false when recording begins and with true from the end, failure and interruption
  // callbacks. Any further way for a recording to end must also pass true, or the page stays
  // locked.
  modalView_->setUserInteractionEnabled(enabled);
  contentView_->setUserInteractionEnabled(enabled);
  wishTextView_->setEditable(enabled);
  numberTextField_->setEnabled(enabled);
}

void BPSendGiftViewController::sendGiftRecordViewDidBeginRecord() {
  setOtherViewEnabledForRecordView(false);
  // An earlier voice still playing would otherwise sound while the microphone is open.
  stopPlayAudio();
}

void BPSendGiftViewController::sendGiftRecordViewDidEndRecord(const std::string& path) {
  setOtherViewEnabledForRecordView(true);
  wavFilePath_ = path;
  // The length is read from the recorded file and not from the panel's counter, which advances in
  // whole seconds only.
  showVoiceImageView(durationText(ZXUAudioUtility::wavDurationWithFilePath(path)));
}

void BPSendGiftViewController::sendGiftRecordViewFailRecord(const plat::Error&) {
  // wavFilePath_ and the bubble are not touched, so a voice recorded earlier stays attached when a
  // new attempt fails.
  setOtherViewEnabledForRecordView(true);
}

void BPSendGiftViewController::sendGiftRecordViewBeginInterruption() {
  setOtherViewEnabledForRecordView(true);
}

// ---- the voice bubble

void BPSendGiftViewController::layoutWishTextView() {
  // Starts from the full width each time, so repeated calls do not keep shrinking the field. A
  // visible bubble is 77.5 wide and takes 75.5 of it: a field of 280 becomes 204.5.
  plat::Rect frame = wishInputBgView_->bounds();
  if (voiceView_ && !voiceView_->isHidden()) frame.size.width += 2 - voiceView_->frame().size.width;
  wishTextView_->setFrame(frame);
}

void BPSendGiftViewController::showVoiceImageView(const std::string& duration) {
  // The bubble is built once, at the first recording, and afterwards only hidden and shown; its
  // place comes from the wish field's frame at that moment.
  if (!voiceView_) {
    const plat::Rect wish = wishInputBgView_->frame();
    // Half of the delete button hangs over the picture's top right corner, so the view is 62.5 +
    // 15 = 77.5 wide and 61 + 15 = 76 high. The picture is moved down by the same 15, which keeps
    // it centred on the wish field.
    const double width = kVoiceWidth + kDeleteSide / 2;
    const double height = kVoiceHeight + kDeleteSide / 2;
    const double backgroundTop = wish.origin.y + (wish.size.height - kVoiceHeight) / 2;
    voiceView_ = std::make_shared<plat::View>(plat::Rect{centerView_->bounds().size.width - 2 - width,
                                                         backgroundTop - kDeleteSide / 2, width, height});
    addTapGestureRecognizerForView(voiceView_);
    centerView_->addSubview(voiceView_);

    auto background = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("sendgift_voice_bg.png"));
    background->setFrame({0, kDeleteSide / 2, kVoiceWidth, kVoiceHeight});
    voiceView_->addSubview(background);

    voiceImageView_ = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("sendgift_voice3.png"));
    voiceImageView_->setFrame({(kVoiceWidth - 26.5) / 2, 10, 26.5, 23.5});
    voiceImageView_->setAnimationImages({BackpackUtil::imageNamed("sendgift_voice1.png"),
                                         BackpackUtil::imageNamed("sendgift_voice2.png"),
                                         BackpackUtil::imageNamed("sendgift_voice3.png")});
    voiceImageView_->setAnimationDuration(1.5);
    voiceImageView_->setAnimationRepeatCount(0);
    background->addSubview(voiceImageView_);

    timeLabel_ = std::make_shared<plat::Label>(plat::Rect{0, kVoiceHeight - 30, kVoiceWidth, 30});
    timeLabel_->setFont(plat::Font::systemFont(12));
    timeLabel_->setTextAlignment(plat::TextAlignment::Center);
    timeLabel_->setBackgroundColor(plat::Color::clearColor());
    if (const auto color = BackpackUtil::colorWithKey("sendgift_time")) timeLabel_->setTextColor(*color);
    background->addSubview(timeLabel_);

    deleteVoiceButton_ = std::make_shared<plat::Button>(
        plat::Rect{kVoiceWidth - kDeleteSide / 2, 0, kDeleteSide, kDeleteSide});
    deleteVoiceButton_->setImage(BackpackUtil::imageNamed("sendgift_voice_delete.png"));
    // The page holds this button, so a strong pointer in the handler would keep the page alive
    // through its own child.
    std::weak_ptr<BPSendGiftViewController> weak = self();
    deleteVoiceButton_->addTarget(
        [weak](plat::Control&) {
          if (const auto me = weak.lock()) me->onDeleteVoice();
        },
        plat::kTouchUpInside);
    voiceView_->addSubview(deleteVoiceButton_);
  }
  // Has to precede layoutWishTextView(), which reads the hidden state to decide how much room the
  // text gets.
  voiceView_->setHidden(false);
  timeLabel_->setText(duration);
  layoutWishTextView();
}

// Hides the bubble but keeps wavFilePath_. The voice is detached only when onDeleteVoice() also
// clears the path, since that is what netRequestSendGift() looks at.
void BPSendGiftViewController::hideVoiceImageView() {
  if (!voiceView_) return;
  stopPlayAudio();
  voiceView_->setHidden(true);
  layoutWishTextView();
}

void BPSendGiftViewController::onDeleteVoice() {
  hideVoiceImageView();
  wavFilePath_.reset();
}

// ---- playback

void BPSendGiftViewController::playAudio(const std::string& path) {
  const auto player = ZXUAudioPlayer::sharedInstance();
  // If the player does not take the file, neither sound nor animation starts. The delegate is set
  // before play() so that the end of this playback is reported to this page.
  if (!player->setURL(path)) return;
  player->setDelegate(std::static_pointer_cast<ZXUAudioPlayerDelegate>(self()));
  player->play();
  if (voiceImageView_) voiceImageView_->startAnimating();
}

void BPSendGiftViewController::stopPlayAudio() {
  ZXUAudioPlayer::sharedInstance()->stop();
  if (voiceImageView_) voiceImageView_->stopAnimating();
}

void BPSendGiftViewController::audioPlayerDidFinishPlaying(ZXUAudioPlayer&, bool) {
  // The sound is over by now; the call is needed to stop the bubble's animation.
  stopPlayAudio();
}

void BPSendGiftViewController::audioPlayerDidEndInterruption(ZXUAudioPlayer&) {
  stopPlayAudio();
}

// ---- sending

void BPSendGiftViewController::onSend() {
  // Set once a request is prepared and cleared in sendFinished(), so a second tap in between does
  // not give the gift twice.
  if (sending_) return;
  const std::string limit = std::to_string(kWordLimit);
  // Exactly kWordLimit words may still be sent.
  if (wishWordCount_ > kWordLimit) {
    QYVToastHud::instance()->show(
        true,
        plat::formatText(BackpackUtil::localizedString("BPSendGiftViewController_Msg_WordsOverTheLimit"),
                         {limit}),
        centerView_, kToastDelay);
    return;
  }
  if (zxu_isEmptyShouldTrimBlankCharacter(numberTextField_->text(), true)) {
    QYVToastHud::instance()->show(
        true,
        plat::formatText(BackpackUtil::localizedString("BPSendGiftViewController_Msg_SendCountIsEmpty"),
                         {limit}),
        centerView_, kToastDelay);
    return;
  }
  dismissKeyBoard();
  stopPlayAudio();
  netRequestSendGift();
}

void BPSendGiftViewController::netRequestSendGift() {
  // Everything the background work needs is copied out of the views here, on the main thread.
  // Later edits to the page do not change a gift already on its way.
  SendJob job;
  if (wavFilePath_) {
    job.wavPath = *wavFilePath_;
    // The converted file lies beside the recording with ".amr" added to the full name: "a.wav"
    // becomes "a.wav.amr".
    const std::string amr = job.wavPath + ".amr";
    if (ZXUAudioUtility::convertWavFile(job.wavPath, amr)) job.amrPath = amr;
  }
  const std::string shown = wishTextView_->text();
  if (!shown.empty()) {
    const std::string trimmed = trimBlanks(shown);
    // A blank wish leaves job.text as it was created. If the smiley decoder returns nothing, the
    // trimmed text is sent as typed.
    if (!zxu_isEmptyShouldTrimBlankCharacter(trimmed, true))
      job.text = QYVSmileyManager::decodeRichText(trimmed).value_or(trimmed);
  }
  // Negative input is raised to 0 before the cast; -3 cast directly to an unsigned 64-bit number
  // would become an enormous count.
  job.count = static_cast<std::uint64_t>(std::max<std::int64_t>(0, integerValue(numberTextField_->text())));
  job.itemId = gift_.itemId;
  job.targetUid = sendToId_;
  sending_ = true;

  // Weak, so a slow request does not keep a closed page alive. The job is held by value, so the
  // request itself goes on without the page.
  std::weak_ptr<BPSendGiftViewController> weak = self();
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, job] {
    plat::Error error;
    std::optional<std::string> voiceId;
    const auto manager = BackpackManager::currentManager();
    if (job.amrPath) {
      const double seconds = ZXUAudioUtility::wavDurationWithFilePath(job.wavPath);
      // The service takes whole milliseconds: 2.5 seconds become 2500.
      const auto durationMs = static_cast<std::uint64_t>(std::max(0.0, seconds * 1000));
      const auto entry = manager->fileService()->uploadVoice(*job.amrPath, durationMs, &error);
      if (!error && entry) voiceId = entry->dentryId;
      // An upload that reports neither an entry nor an error is turned into an error, because
      // otherwise the gift would go out without its voice.
      if (!error && !entry) error = plat::Error(BackpackUtil::kComponentId, -1);
    }
    // The voice goes first because the gift carries its id; if the upload fails, no gift is given.
    if (!error)
      manager->itemService()->giveItemWithId(job.itemId, job.targetUid, job.count, job.text, voiceId, &error);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, error, job] {
      if (const auto me = weak.lock()) me->sendFinished(error, job);
    });
  });
  // Showing this after the dispatch is fine: the answer is queued to the main thread, so it cannot
  // hide the loading view before this method has returned.
  QYVToastHud::instance()->showWithLable(
      true, BackpackUtil::localizedString("BPSendGiftViewController_Msg_SendGiftRequesting"), "", view());
}

void BPSendGiftViewController::sendFinished(const plat::Error& error, const SendJob& job) {
  QYVToastHud::instance()->hide(false, view());
  // Cleared before the error check, or a failed send would block every later try.
  sending_ = false;
  // Removed on failure as well, since another try converts the WAV again; the WAV itself is
  // deleted only after success.
  if (job.amrPath) removeQuietly(*job.amrPath);
  if (error) {
    // The page stays with its count, wish and voice so that the user can send again.
    QYVMessageHud::instance()->showDetailMsg(
        fillName(BackpackUtil::parseError(error), personNameLabel_->text()), kMessageDelay);
    return;
  }
  // Item and count come from the job, so listeners hear what was really sent and not what the
  // field shows now.
  plat::NotificationCenter::defaultCenter()->post(
      kSendSuccessNotification,
      plat::Value::dictionary({{"itemId", plat::Value(job.itemId)}, {"useNum", plat::Value(job.count)}}));
  QYVSmileyManager::instance()->addRecentSmileyFromTmpRecentSmileyArray();
  QYVToastHud::instance()->show(
      true, BackpackUtil::localizedString("BPSendGiftViewController_Msg_SendGiftSuccess"));
  if (job.amrPath) removeQuietly(job.wavPath);
  // Cleared only if the page still refers to the voice just sent; a different recording keeps its
  // path.
  if (wavFilePath_ == job.wavPath) wavFilePath_.reset();
  // Closing comes last, once listeners have been told and the files are gone; the callback's
  // locked pointer keeps this object alive until the method returns.
  onClose(1);
}
