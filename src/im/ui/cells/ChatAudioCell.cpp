/*
 * Lays out and updates a voice message row: a bubble that widens with the recording's length, a
 * duration beside it, a transfer percentage, and play and download buttons. willShowMessage sets
 * the width and the side-dependent positions, didShowMessage then aligns views with frames owned
 * by the base cell, and applyState decides what is visible. Status and transfer updates go through
 * applyState too, without a new layout. Taps and long presses are passed to the delegate; no audio
 * is played here.
 */
#include "im/ui/cells/ChatAudioCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kContentHeight = 60;
constexpr double kBubbleHeight = 40;

// Null for a null message, for another message type and for an audio message without a file, so
// callers need just one test.
std::shared_ptr<IMSAudioFile> audioFileOf(const IMSMessage::Ptr& message) {
  const auto audio = std::dynamic_pointer_cast<IMSAudioMessage>(message);
  return audio ? audio->audioFile : nullptr;
}

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

plat::Font durationFont() {
  return plat::Font::systemFont(11 + IMBundleManager::getSettingFontIndex());
}

// A missing skin image stays an empty frame, so the animation always has its four.
std::vector<plat::Image> frames(const char* side) {
  // side becomes part of the image name, so it must match the spelling of the assets, "right" or
  // "lift"; the first frame is shared by both sides.
  const std::string base = "chat_chatinterface_icon_sound_";
  return {IMBundleManager::imageNamed("chat_view_voice_none.png"),
          IMBundleManager::imageNamed(base + side + "_one.png"),
          IMBundleManager::imageNamed(base + side + "_two.png"),
          IMBundleManager::imageNamed(base + side + "_three.png")};
}

// Moves the view and keeps its width, so size it first: a label 30 wide with its right edge at 200
// starts at 170.
void setRight(plat::View& view, double right) {
  auto frame = view.frame();
  frame.origin.x = right - frame.size.width;
  view.setFrame(frame);
}

void setLeft(plat::View& view, double left) {
  auto frame = view.frame();
  frame.origin.x = left;
  view.setFrame(frame);
}

void setBottom(plat::View& view, double bottom) {
  auto frame = view.frame();
  frame.origin.y = bottom - frame.size.height;
  view.setFrame(frame);
}

}  // namespace

ChatAudioCell::ChatAudioCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  initSubViews();
}

// The length of a recording changes the bubble's width, not the row's height, so the message isn't
// needed.
double ChatAudioCell::cellHeightForMsg(const IMSMessage::Ptr& /*message*/) {
  return kContentHeight;
}

void ChatAudioCell::initSubViews() {
  const auto& content = chatContentView();
  const auto& bubble = content->longPressView();
  content->setSize({screenWidth(), kContentHeight});
  bubble->setSize({bubble->frame().size.width, kBubbleHeight});

  audioContentView_ = std::make_shared<plat::ImageView>();
  audioContentView_->setFrame({{0, 10}, {20, 20}});
  bubble->addSubview(audioContentView_);

  durationLabel_ = std::make_shared<plat::Label>();
  durationLabel_->setBackgroundColor(plat::Color::clearColor());
  durationLabel_->setTextColor(plat::Color::blackColor());
  durationLabel_->setFont(durationFont());
  content->addSubview(durationLabel_);

  progressLabel_ = std::make_shared<plat::Label>();
  progressLabel_->setBackgroundColor(plat::Color::clearColor());
  progressLabel_->setTextColor(plat::Color::blackColor());
  progressLabel_->setFont(plat::Font::systemFont(12));
  content->addSubview(progressLabel_);

  // Added after the icon, so it lies on top and takes the taps, while its clear background leaves
  // the icon visible. It has no frame until willShowMessage knows the bubble's width.
  playAudioButton_ = std::make_shared<plat::Button>();
  playAudioButton_->setBackgroundColor(plat::Color::clearColor());
  bubble->addSubview(playAudioButton_);

  downloadButton_ = std::make_shared<plat::Button>();
  downloadButton_->setBackgroundColor(plat::Color::clearColor());
  downloadButton_->setFrame({{0, 0}, {40, 40}});
  downloadImageView_ = std::make_shared<plat::ImageView>();
  downloadImageView_->setImage(IMBundleManager::imageNamed("chat_chatinterface_icon_send.png"));
  downloadButton_->addSubview(downloadImageView_);
  // Goes into the content view and not the bubble, because the bubble's interaction is switched
  // off after a failed download, just when this button must work.
  content->addSubview(downloadButton_);

  content->unreadView()->setHidden(true);
}

// Null when there is no delegate or when it doesn't implement the audio interface, so each caller
// tests it.
std::shared_ptr<ChatAudioCellDelegate> ChatAudioCell::audioDelegate() const {
  return std::dynamic_pointer_cast<ChatAudioCellDelegate>(delegate());
}

// Grows quickly up to 15 seconds and slowly from there to 120, with both parts meeting at 15. With
// a widest cell of 250, base is 80: 0 s gives 50, 15 s gives 130 and 120 s gives 250. The final
// min holds longer recordings at the widest size.
double ChatAudioCell::calculateBubleLength(double seconds) {
  const double widest = getmaxMessageCellWidth();
  const double base = (widest - 50) * 0.4;
  const double length =
      seconds < 15 ? base * seconds / 15 : base + (seconds - 15) / 105 * (widest - base - 50);
  return std::min(length + 50, widest);
}

// Seconds aren't padded and minutes don't roll over into hours: 45 gives 45″, 60 gives 1′0″, 3600
// gives 60′0″.
std::string ChatAudioCell::durationText(std::uint32_t seconds) {
  const unsigned minutes = seconds / 60;
  const unsigned rest = seconds % 60;
  char text[48];
  if (minutes != 0)
    std::snprintf(text, sizeof text, "%u\u2032%u\u2033", minutes, rest);
  else
    std::snprintf(text, sizeof text, "%u\u2033", rest);
  return text;
}

void ChatAudioCell::willShowMessage(const IMSMessage::Ptr& message) {
  // Done here and not in the constructor, since shared_from_this needs an existing shared owner.
  // The flag keeps a reused cell from registering its targets again, which could report one tap
  // several times.
  if (!targetsInstalled_) {
    targetsInstalled_ = true;
    const auto self = std::static_pointer_cast<ChatAudioCell>(shared_from_this());
    playAudioButton_->addTarget(self, &ChatAudioCell::playAudioDidClick, plat::kTouchUpInside);
    downloadButton_->addTarget(self, &ChatAudioCell::downloadButtonDidClick, plat::kTouchUpInside);
  }
  MessageCell::willShowMessage(message);
  // A changed font step shows on reused cells too.
  durationLabel_->setFont(durationFont());

  const auto file = audioFileOf(message);
  const std::uint32_t seconds = file ? file->duration : 0;
  // Just the width is capped at 120 seconds; the label gets the real value, so 300 seconds reads
  // 5′0″ beside a bubble of full width.
  const double width = calculateBubleLength(std::min<double>(seconds, 120));
  const auto& bubble = chatContentView()->longPressView();
  bubble->setSize({width, kBubbleHeight});
  playAudioButton_->setFrame({{0, 0}, {width, kBubbleHeight}});

  durationLabel_->setText(durationText(seconds));
  // Must come before the label is positioned, as the edge helpers use its current size and a
  // reused cell still has that of the previous text.
  durationLabel_->sizeToFit();
  setBottom(*durationLabel_, 45);

  if (isOwnLayout()) {
    // Mirrors the other branch, leaving a gap of 5 beside the bubble. On a screen 320 wide with a
    // bubble of 130, the label ends at 131.5 here and starts at 188.5 there.
    setRight(*durationLabel_, screenWidth() - 53.5 - width - 5);
    audioContentView_->setImage(IMBundleManager::imageNamed("chat_chatinterface_icon_sound_right_three.png"));
    // In the bubble's own coordinates: with a width of 130 the 20-wide icon spans 95 to 115,
    // against 15 to 35 on the other side.
    setRight(*audioContentView_, width - 15);
    audioContentView_->setAnimationImages(frames("right"));
  } else {
    setLeft(*durationLabel_, width + 53.5 + 5);
    audioContentView_->setImage(IMBundleManager::imageNamed("chat_chatinterface_icon_sound_lift_three.png"));
    setLeft(*audioContentView_, 15);
    audioContentView_->setAnimationImages(frames("lift"));
  }
}

void ChatAudioCell::didShowMessage(const IMSMessage::Ptr& message) {
  MessageCell::didShowMessage(message);
  const auto& content = chatContentView();
  // The download button takes the place of the base cell's resend button, so the frames are copied
  // after the base call.
  downloadButton_->setFrame(content->resendButton()->frame());
  downloadImageView_->setFrame(content->resendImageView()->frame());
  const auto bubble = content->longPressView()->frame();
  auto frame = durationLabel_->frame();
  // Centres the label on the bubble, replacing the vertical position from willShowMessage; the
  // horizontal one stays.
  frame.origin.y = bubble.midY() - frame.size.height / 2;
  durationLabel_->setFrame(frame);
  applyState(message);
}

void ChatAudioCell::updateMessageStatus(const IMSMessage::Ptr& message) {
  MessageCell::updateMessageStatus(message);
  applyState(message);
}

void ChatAudioCell::showFileTransmiting(const IMSMessage::Ptr& message,
                                        const std::shared_ptr<IMSFile>& /*file*/) {
  // The file argument isn't used: state and progress are read again from the message's own file.
  applyState(message);
}

// A null message leaves the cell as it was. A message without an audio file is shown with transfer
// status 0 and progress 0.
void ChatAudioCell::applyState(const IMSMessage::Ptr& message) {
  if (!message) return;
  const auto file = audioFileOf(message);
  updateAudioMessageStatus(message->status, file ? file->transmitStatus() : 0,
                           file ? file->transmitProgress() : 0, message->ext["isPlayed"].boolValue());
}

void ChatAudioCell::updateAudioMessageStatus(std::int64_t status, std::int64_t transmitStatus,
                                             double progress, bool isPlayed) {
  const auto& content = chatContentView();
  const auto& spinner = content->sendingView();
  const auto& bubble = content->longPressView();
  audioContentView_->setHidden(false);
  char text[32];
  // progress is a fraction: 0.456 shows as 46%.
  std::snprintf(text, sizeof text, "%.0f%%", progress * 100);
  progressLabel_->setText(text);
  progressLabel_->sizeToFit();
  setBottom(*progressLabel_, 35);

  const auto spin = [&](bool on) {
    if (on)
      spinner->startAnimating();
    else
      spinner->stopAnimating();
  };
  if (isOwnLayout()) {
    setRight(*progressLabel_, durationLabel_->frame().maxX());
    bubble->setUserInteractionEnabled(true);
    content->unreadView()->setHidden(true);
    downloadButton_->setHidden(true);
    // The spinner covers the stretch after the upload has finished while the message is still
    // being sent. The percentage stays visible during the whole sending state, and a status other
    // than sending or done shows neither label.
    spin(status == IMSMessageStatusSending && transmitStatus == IMSFileTransferStateDone);
    progressLabel_->setHidden(status != IMSMessageStatusSending);
    durationLabel_->setHidden(status != IMSMessageStatusDone);
    return;
  }
  setLeft(*progressLabel_, durationLabel_->frame().minX());
  // Received audio follows the transfer state, not the message status. Done enables the bubble and
  // shows the duration, plus the unread mark if unplayed; failed shows the download button; any
  // other state counts as running and shows spinner and percentage.
  const bool done = transmitStatus == IMSFileTransferStateDone;
  const bool failed = transmitStatus == IMSFileTransferStateFailed;
  bubble->setUserInteractionEnabled(done);
  spin(!done && !failed);
  content->unreadView()->setHidden(!(done && !isPlayed));
  progressLabel_->setHidden(done || failed);
  durationLabel_->setHidden(!done);
  downloadButton_->setHidden(!failed);
}

// The four frames share one second, 0.25 each, and a repeat count of 0 sets no limit, so the
// animation runs until stopAudioAnimation.
void ChatAudioCell::startAudioAnimation() {
  audioContentView_->setAnimationDuration(1);
  audioContentView_->setAnimationRepeatCount(0);
  audioContentView_->startAnimating();
}

void ChatAudioCell::stopAudioAnimation() {
  audioContentView_->stopAnimating();
}

// Hands over the cell itself, so the delegate can start or stop the animation on it.
void ChatAudioCell::playAudioDidClick() {
  if (const auto target = audioDelegate()) target->audioContentDidClick(*this);
}

void ChatAudioCell::downloadButtonDidClick() {
  if (const auto target = audioDelegate()) target->audioDownloadDidClick(*this);
}

// The base handling runs first; the audio delegate then gets the cell, not the message.
void ChatAudioCell::longPressDidTirger(const IMSMessage::Ptr& message) {
  MessageCell::longPressDidTirger(message);
  if (const auto target = audioDelegate()) target->longPressDidTriger(*this);
}
