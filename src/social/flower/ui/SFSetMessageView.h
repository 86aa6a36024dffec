#pragma once
// The bubble of a stored (or failed) message in a settings cell: a text, or a voice with its
// length; a failure mark while the server does not hold the message. A tap on a failed bubble
// asks its delegate to resubmit; on a voice it plays (or stops) it, fetching it first when it
// is not on disk. Voice lengths are clamped to 0-120 s.

#include <cstdint>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/flower/ui/SFBaseMessageView.h"

class SFSetMessageView : public SFBaseMessageView {
 public:
  static std::shared_ptr<SFSetMessageView> make(plat::Rect frame);
  explicit SFSetMessageView(plat::Rect frame);
  std::string className() const override { return "SFSetMessageView"; }

  std::shared_ptr<SFFlowerMessage> flowerMessage() const override { return message_; }
  // Always refreshes, also for the same message.
  void setFlowerMessage(std::shared_ptr<SFFlowerMessage> message) override;
  void setVoiceLength(std::uint64_t seconds);
  void setTextMsg(const std::string& text);
  void handleSingleFingerEvent();

  double initWidth() const { return initWidth_; }
  const std::shared_ptr<plat::ImageView>& bubbleImageView() const { return bubble_; }
  const std::shared_ptr<plat::Label>& textLabel() const { return textLabel_; }
  const std::shared_ptr<plat::Label>& voiceLengthLabel() const { return voiceLengthLabel_; }
  const std::shared_ptr<plat::ImageView>& failImageView() const { return failImageView_; }

 private:
  void place(double labelWidth);

  double initWidth_ = 0;
  std::shared_ptr<SFFlowerMessage> message_;
  std::shared_ptr<plat::ImageView> bubble_;
  std::shared_ptr<plat::Label> textLabel_;
  std::shared_ptr<plat::Label> voiceLengthLabel_;
  std::shared_ptr<plat::ImageView> failImageView_;
};
