/*
 * Shows one message as a bubble whose width follows its content, and turns a tap into
 * resubmitting, playing, stopping or downloading. setFlowerMessage stores the message and passes
 * its content to setVoiceLength or setTextMsg; each clears what the other shows, computes a label
 * width and leaves the frames to place. The tap handler later reads the same stored message,
 * including the voice path that setFlowerMessage filled in.
 */
#include "social/flower/ui/SFSetMessageView.h"

#include <algorithm>
#include <filesystem>

#include "foundation/audio/ZXUAudioUtility.h"
#include "foundation/categories/ZXUImageColor.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"
#include "social/flower/ui/SFUtil.h"

namespace {
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
}  // namespace

// The tap is wired here and not in the constructor, because a weak_ptr to the view needs an owning
// shared_ptr first. A view built directly through the constructor therefore has no tap handling.
std::shared_ptr<SFSetMessageView> SFSetMessageView::make(plat::Rect frame) {
  auto view = std::make_shared<SFSetMessageView>(frame);
  std::weak_ptr<SFSetMessageView> weak = view;
  view->bubble_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        // The view owns the bubble, which holds this recognizer, so a strong capture would be a
        // cycle that keeps the view alive for good.
        if (auto self = weak.lock()) self->handleSingleFingerEvent();
      }));
  return view;
}

SFSetMessageView::SFSetMessageView(plat::Rect frame)
    : SFBaseMessageView(frame),
      initWidth_(frame.size.width),
      bubble_(std::make_shared<plat::ImageView>()),
      textLabel_(std::make_shared<plat::Label>()),
      voiceLengthLabel_(std::make_shared<plat::Label>()),
      failImageView_(std::make_shared<plat::ImageView>()) {
  bubble_->setImage(zxu_stretchableImageWithCapInsets(
      SFUtil::imageNamed("flower_message_voice_bg_normal.png"), {20, 20, 0, 0}));
  bubble_->setUserInteractionEnabled(true);
  // The bubble goes in first so that the icons and labels added after it are drawn on top.
  contentView()->addSubview(bubble_);
  setUpVoiceAnimation();
  contentView()->addSubview(voiceImageView());
  contentView()->addSubview(loadingView());
  textLabel_->setFont(plat::Font::systemFont(13));
  textLabel_->setTextColor(skinColor("set_message_text"));
  textLabel_->setNumberOfLines(2);
  contentView()->addSubview(textLabel_);
  voiceLengthLabel_->setFont(plat::Font::systemFont(14));
  voiceLengthLabel_->setTextColor(skinColor("set_message_voice_length"));
  voiceLengthLabel_->setTextAlignment(plat::TextAlignment::Right);
  contentView()->addSubview(voiceLengthLabel_);
  failImageView_->setImage(SFUtil::imageNamed("flower_message_send_failure.png"));
  contentView()->addSubview(failImageView_);
}

// Both labels get the same rectangle, the text from the left and the length right-aligned, so
// callers must empty the one not in use. The failure mark ends at labelWidth + 34, which is why
// callers keep labelWidth near initWidth_ - 41 at most.
void SFSetMessageView::place(double labelWidth) {
  const double height = bounds().size.height;
  textLabel_->setFrame({7, 0, labelWidth, height});
  voiceLengthLabel_->setFrame({7, 0, labelWidth, height});
  bubble_->setFrame({0, 0, labelWidth + 14, height});
  voiceImageView()->setFrame({7, (height - 25) / 2, 17, 25});
  loadingView()->setFrame({7 + 17 + 4, (height - 25) / 2, 17, 25});
  failImageView_->setFrame({7 + labelWidth + 14, (height - 13) / 2, 13, 13});
}

void SFSetMessageView::setFlowerMessage(std::shared_ptr<SFFlowerMessage> message) {
  message_ = std::move(message);
  if (!message_) return;
  if (message_->hasVoice()) {
    if (!message_->voicePath)
      message_->voicePath = SFUtil::wavFilePathByName(message_->message->voiceMessage->dentryId);
    // Whole seconds, cut and not rounded: 7999 shows as 7.
    setVoiceLength(message_->message->voiceMessage->duration / 1000);
  } else if (message_->voicePath) {
    // A recording not stored yet: its length from the file.
    setVoiceLength(static_cast<std::uint64_t>(
        std::max(0.0, ZXUAudioUtility::wavDurationWithFilePath(*message_->voicePath))));
  } else if (message_->hasText()) {
    setTextMsg(message_->message->textMessage);
  }
  failImageView_->setHidden(message_->bSubmitSuccess);
}

void SFSetMessageView::setVoiceLength(std::uint64_t seconds) {
  const std::uint64_t n = std::min<std::uint64_t>(seconds, 120);
  voiceImageView()->setHidden(false);
  voiceLengthLabel_->setText(std::to_string(n) + "\"");
  textLabel_->setText("");
  // The width grows linearly from 50 at 0 s to initWidth_ - 41 at 120 s. With initWidth_ 261, a
  // voice of 60 s gets 60 * 170 / 120 + 50 = 135, and one of 300 s is clamped to 120 and gets 220.
  place(static_cast<double>(n) * ((initWidth_ - 41) - 50) / 120 + 50);
}

void SFSetMessageView::setTextMsg(const std::string& text) {
  voiceImageView()->setHidden(true);
  voiceLengthLabel_->setText("");
  textLabel_->setText(text);
  const plat::Size size = plat::TextMetrics::boundingSize(text, textLabel_->font(), initWidth_ - 41);
  // The extra 1 comes after the clamp: with initWidth_ 261, a measured width of 300 gives 220 + 1
  // = 221.
  place(std::min(size.width, initWidth_ - 41) + 1);
}

void SFSetMessageView::handleSingleFingerEvent() {
  if (!message_) return;
  // Checked before any voice handling, so a tap on a failed voice resubmits it and does not play
  // it.
  if (!message_->bSubmitSuccess) {
    if (auto d = delegate()) d->resubmitFlowerMessage(message_);
    return;
  }
  std::error_code ignored;
  if (message_->voicePath && std::filesystem::exists(*message_->voicePath, ignored)) {
    // The player is shared, so both conditions are needed: if it is busy for another view, the tap
    // starts this voice instead of stopping.
    if (ZXUAudioPlayer::sharedInstance()->isPlaying() && isPlaying())
      stopPlayAudio();
    else
      playAudio(*message_->voicePath);
    return;
  }
  if (message_->hasVoice()) downloadAudioMessage();
}
