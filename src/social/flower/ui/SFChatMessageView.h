#pragma once
// The strip of the person chat: the chat partner's ask message (a text, or a voice to tap and
// play) in a bubble beside the partner's flower button. Until the ask message has loaded only
// the button shows. The strip is 45 high and as wide as its text label plus 66; its origin stays
// where the host put it.
//
// A tap on a voice already on disk stops whatever the shared player plays, or else triggers
// "event_sendflower_chat_askmessage_view_start_play_audio" (so the chat stops its own voice) and
// plays it; a voice not yet fetched is fetched and played without the event. The strip stops on
// "sf_notification_stop_play_audio". The peer's voice length is clamped to 0-120 s.

#include <cstdint>
#include <memory>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "social/flower/ui/SFBaseMessageView.h"
#include "social/flower/ui/SFSendFlowerButtonView.h"

class SFChatMessageView : public SFBaseMessageView {
 public:
  static constexpr const char* kStartPlayEvent = "event_sendflower_chat_askmessage_view_start_play_audio";
  static constexpr const char* kStopPlayNotification = "sf_notification_stop_play_audio";
  static constexpr std::uint64_t kMaxVoiceSeconds = 120;

  // Builds the strip, starts loading the partner's ask message and observes the stop notice.
  static std::shared_ptr<SFChatMessageView> make(plat::Rect frame,
                                                 const std::shared_ptr<plat::ViewController>& controller,
                                                 std::uint64_t uid);
  SFChatMessageView(plat::Rect frame, const std::shared_ptr<plat::ViewController>& controller,
                    std::uint64_t uid);
  ~SFChatMessageView() override;
  std::string className() const override { return "SFChatMessageView"; }

  std::shared_ptr<SFFlowerMessage> flowerMessage() const override { return message_; }
  void setFlowerMessage(std::shared_ptr<SFFlowerMessage> message) override;
  void setVoiceLength(std::uint64_t seconds);
  void setTextMsg(const std::string& text);

  void handleSingleFingerEvent();
  void receiveNotification_StopPlayAudio(const plat::Notification& notification);

  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<plat::Label>& voiceLengthLabel() const { return voiceLengthLabel_; }
  const std::shared_ptr<SFSendFlowerButtonView>& sendButtonView() const { return sendButtonView_; }

  void layoutSubviews() override;

 private:
  void loadAskMessage();
  void resize(double labelWidth);

  std::uint64_t uid_ = 0;
  std::shared_ptr<SFFlowerMessage> message_;
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::Label> textLabel_;
  std::shared_ptr<plat::Label> voiceLengthLabel_;
  std::shared_ptr<SFSendFlowerButtonView> sendButtonView_;
  double labelWidth_ = 0;
};
