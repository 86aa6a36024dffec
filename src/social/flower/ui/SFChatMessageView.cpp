/*
 * Shows the partner's ask message as a bubble whose width follows its content. The factory wires
 * the button, the tap and the stop notice, then asks for the message on a background queue; the
 * answer returns to the main queue and goes to setFlowerMessage. That picks voice or text,
 * computes a label width and passes it to resize, which sets the strip's frame and lays out the
 * parts. Taps use the base class to play a file on disk or to fetch it first.
 */
#include "social/flower/ui/SFChatMessageView.h"

#include <algorithm>
#include <filesystem>

#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/SFUtil.h"

namespace {
plat::Color skinColor(const std::string& key) {
  return SFUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}
double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}
}  // namespace

// The wiring happens here and not in the constructor because the callbacks need a weak pointer to
// a strip that a shared_ptr already owns; loadAskMessage needs the same. The callbacks hold the
// strip weakly, so neither the recognizer nor the notification centre keeps it alive.
std::shared_ptr<SFChatMessageView> SFChatMessageView::make(
    plat::Rect frame, const std::shared_ptr<plat::ViewController>& controller, std::uint64_t uid) {
  auto view = std::make_shared<SFChatMessageView>(frame, controller, uid);
  std::weak_ptr<SFChatMessageView> weak = view;
  view->sendButtonView_ = SFSendFlowerButtonView::make({}, controller, uid);
  view->sendButtonView_->setNormalBgImageName("send_flower_chat_button_bg.png");
  view->sendButtonView_->setNormalBgImageNameForSended("send_flower_chat_sended_button_bg.png");
  view->sendButtonView_->countLabel()->setTextColor(skinColor("send_flower_chat_button_count"));
  view->sendButtonView_->countLabel()->setFont(plat::Font::boldSystemFont(12));
  view->contentView()->addSubview(view->sendButtonView_);
  view->bgImageView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (auto self = weak.lock()) self->handleSingleFingerEvent();
      }));
  plat::NotificationCenter::defaultCenter()->addObserver(
      view, kStopPlayNotification, [weak](const plat::Notification& notification) {
        if (auto self = weak.lock()) self->receiveNotification_StopPlayAudio(notification);
      });
  view->resize(0);
  view->loadAskMessage();
  return view;
}

SFChatMessageView::SFChatMessageView(plat::Rect frame, const std::shared_ptr<plat::ViewController>&,
                                     std::uint64_t uid)
    : SFBaseMessageView(frame),
      uid_(uid),
      bgImageView_(std::make_shared<plat::ImageView>()),
      textLabel_(std::make_shared<plat::Label>()),
      voiceLengthLabel_(std::make_shared<plat::Label>()) {
  bgImageView_->layer().setCornerRadius(15);
  bgImageView_->setBackgroundColor(skinColor("chat_message_background"));
  bgImageView_->setAlpha(0.8);
  // The text, the voice icon, the spinner and the length label are all children of this view, so
  // hiding it hides them together until loadAskMessage succeeds.
  bgImageView_->setHidden(true);
  bgImageView_->setUserInteractionEnabled(true);
  contentView()->addSubview(bgImageView_);
  textLabel_->setFont(plat::Font::systemFont(14));
  textLabel_->setTextColor(skinColor("chat_message_text"));
  textLabel_->setNumberOfLines(2);
  bgImageView_->addSubview(textLabel_);
  setUpVoiceAnimation();
  voiceImageView()->setHidden(true);
  bgImageView_->addSubview(voiceImageView());
  bgImageView_->addSubview(loadingView());
  voiceLengthLabel_->setFont(plat::Font::systemFont(14));
  voiceLengthLabel_->setTextColor(skinColor("chat_message_voice_length"));
  voiceLengthLabel_->setTextAlignment(plat::TextAlignment::Right);
  bgImageView_->addSubview(voiceLengthLabel_);
}

SFChatMessageView::~SFChatMessageView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// The width must be stored first, because layoutSubviews reads it. For a label width of 100 the
// strip is 166 wide, the bubble 137, and the button starts at 114, so the round button covers the
// bubble's last 23 points.
void SFChatMessageView::resize(double labelWidth) {
  labelWidth_ = labelWidth;
  const plat::Rect frame = this->frame();
  setFrame({frame.origin.x, frame.origin.y, labelWidth + 66, 45});
  contentView()->setFrame(bounds());
  layoutSubviews();
}

// The constructor does not create the button, so a layout that runs before make has set it must
// skip it. The text and length labels share one frame; whichever is not in use has its text
// emptied.
void SFChatMessageView::layoutSubviews() {
  const double width = bounds().size.width;
  if (sendButtonView_) sendButtonView_->setFrame({width - 7 - 45, 0, 45, 45});
  bgImageView_->setFrame({0, 5, width - 29, 35});
  textLabel_->setFrame({7, 0, labelWidth_, 35});
  voiceImageView()->setFrame({7, (35 - 22) / 2.0, 15, 22});
  loadingView()->setFrame({7 + 15 + 4, (35 - 22) / 2.0, 15, 22});
  voiceLengthLabel_->setFrame({7, 0, labelWidth_, 35});
}

// The service call returns its answer directly, so it runs off the main thread. The worker uses a
// copy of the uid and does not touch the strip, which is locked only back on the main queue. After
// an error the bubble stays hidden and the button remains usable.
void SFChatMessageView::loadAskMessage() {
  std::weak_ptr<SFChatMessageView> weak = std::static_pointer_cast<SFChatMessageView>(shared_from_this());
  const std::uint64_t uid = uid_;
  ZXUOperationManager::dispatchAsyncGlobalQueue([weak, uid] {
    plat::Error error;
    const auto stored = SendFlowerManager::currentManager()->messageService()->getAskMessageWithitemTypeId(
        static_cast<std::int64_t>(SFUtil::flowerItemTypeId()), uid, &error);
    auto message = std::make_shared<SFFlowerMessage>(stored, SFFlowerMessage::kAskMessage);
    ZXUOperationManager::dispatchAsyncMainQueue([weak, message, error] {
      auto self = weak.lock();
      if (!self || error) return;
      self->bgImageView_->setHidden(false);
      self->setFlowerMessage(message);
    });
  });
}

// Voice wins over text when a message has both. The path filled in here is only where the WAV
// would be; whether the file exists is tested at the tap. A null message leaves the labels as they
// are, and later taps do nothing.
void SFChatMessageView::setFlowerMessage(std::shared_ptr<SFFlowerMessage> message) {
  message_ = std::move(message);
  if (!message_) return;
  if (message_->hasVoice()) {
    // An id that is not a plain file name gives no path, and the message no playable file.
    if (!message_->voicePath)
      message_->voicePath = SFUtil::wavFilePathByName(message_->message->voiceMessage->dentryId);
    // Division by 1000 gives whole seconds, rounded down: a duration of 65400 is shown as 65.
    setVoiceLength(message_->message->voiceMessage->duration / 1000);
    return;
  }
  const std::string text = message_->hasText() ? message_->message->textMessage
                                               : SFUtil::localizedString("SFChatMessageView_NoMessage");
  setTextMsg(text);
}

// The label grows linearly from 45 at 0 seconds to the screen width less 73 at 120 seconds. On a
// screen 320 wide, 60 seconds gives 60 * 202 / 120 + 45 = 146, so the strip is 212 wide. A length
// of 300 is cut to 120 and gives 247, which keeps the strip on the screen.
void SFChatMessageView::setVoiceLength(std::uint64_t seconds) {
  const std::uint64_t n = std::min(seconds, kMaxVoiceSeconds);
  voiceImageView()->setHidden(false);
  voiceLengthLabel_->setText(std::to_string(n) + "\"");
  textLabel_->setText("");
  const double W = screenWidth();
  resize(static_cast<double>(n) * ((W - 73) - 45) / 120 + 45);
}

// The text is measured against the same limit as the widest voice, and the label is made 1 wider
// than the result. On a screen 320 wide a long text gets at most 247 + 1 = 248, so the strip is at
// most 314 wide.
void SFChatMessageView::setTextMsg(const std::string& text) {
  voiceImageView()->setHidden(true);
  voiceLengthLabel_->setText("");
  textLabel_->setText(text);
  const plat::Size size = plat::TextMetrics::boundingSize(text, textLabel_->font(), screenWidth() - 73);
  resize(std::min(size.width, screenWidth() - 73) + 1);
}

void SFChatMessageView::handleSingleFingerEvent() {
  if (!message_) return;
  std::error_code ignored;
  // The file is looked for at each tap, so a voice whose WAV has been deleted falls through to the
  // download again. A text message has no path and no voice, and its tap ends without effect.
  if (message_->voicePath && std::filesystem::exists(*message_->voicePath, ignored)) {
    if (ZXUAudioPlayer::sharedInstance()->isPlaying()) {
      stopPlayAudio();
      return;
    }
    // The event goes out before the shared player is given the new file, so listeners can stop
    // their own sound first.
    KQPWendel::instance()->triggerEvent(plat::Value(), kStartPlayEvent, plat::Value());
    playAudio(*message_->voicePath);
    return;
  }
  if (message_->hasVoice()) downloadAudioMessage();
}

// Without the check, a notice that arrives in silence would send the delegate stop calls for a
// playback that never ran.
void SFChatMessageView::receiveNotification_StopPlayAudio(const plat::Notification&) {
  if (ZXUAudioPlayer::sharedInstance()->isPlaying()) stopPlayAudio();
}
