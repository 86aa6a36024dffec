#pragma once
// The bubble of one flower message, and the whole road of its voice: fetch the AMR file by its
// content-service entry id into the per-user audio folder, convert it to WAV (the AMR goes), play
// it through the shared player while the voice icon animates, and tell the delegate before and
// after. The settings page's bubble and the chat strip derive from it and lay out `contentView`.
//
// Main thread only. A download holds the bubble weakly: one released meanwhile is not touched.
// Stopping stops the shared player whatever it plays, and releasing a bubble stops it too.
//
// Voice ids come from the service (the chat peer's included), so an id that is not one plain
// file name gives no voice, and a download larger than kMaxVoiceBytes is deleted unplayed.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/audio/ZXUAudioPlayer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "social/flower/ui/SFFlowerMessage.h"

// Every method is optional; the integer is the message type of the bubble's message.
class SFBaseMessageViewDelegate {
 public:
  virtual ~SFBaseMessageViewDelegate() = default;
  virtual void resubmitFlowerMessage(const std::shared_ptr<SFFlowerMessage>& message) { (void)message; }
  virtual void flowerMessageViewWillBeginPlayAudioMessage(std::int64_t type) { (void)type; }
  virtual void flowerMessageViewDidBeginPlayAudioMessage(std::int64_t type) { (void)type; }
  virtual void flowerMessageViewWillStopPlayAudioMessage(std::int64_t type) { (void)type; }
  virtual void flowerMessageViewDidStopPlayAudioMessage(std::int64_t type) { (void)type; }
  virtual void downloadAudioSuccess(const std::shared_ptr<SFFlowerMessage>& message) { (void)message; }
};

class SFBaseMessageView : public plat::View, public ZXUAudioPlayerDelegate {
 public:
  // A 120-s AMR-NB recording is about 180 KB.
  static constexpr std::uintmax_t kMaxVoiceBytes = 1024 * 1024;
  static constexpr double kVoiceAnimationDuration = 1.5;

  explicit SFBaseMessageView(plat::Rect frame = {});
  ~SFBaseMessageView() override;
  std::string className() const override { return "SFBaseMessageView"; }

  virtual std::shared_ptr<SFFlowerMessage> flowerMessage() const { return flowerMessage_; }
  virtual void setFlowerMessage(std::shared_ptr<SFFlowerMessage> message) {
    flowerMessage_ = std::move(message);
  }

  const plat::ViewPtr& contentView() const { return contentView_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<plat::ImageView>& voiceImageView() const { return voiceImageView_; }
  void setDelegate(std::weak_ptr<SFBaseMessageViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The four frames "flower_message_voice1.png" .. "4", the first as the still image, 1.5 s.
  void setUpVoiceAnimation();

  // Fetches, converts and plays the voice of the message; for a message that has one.
  void downloadAudioMessage();
  void playAudio(const std::string& path);
  void stopPlayAudio();
  bool isPlaying() const { return voiceImageView_->isAnimating(); }
  void showLoadAudioView();
  void hideLoadAudioView();

  void audioPlayerDidFinishPlaying(ZXUAudioPlayer& player, bool success) override;
  void audioPlayerDidEndInterruption(ZXUAudioPlayer& player) override;

 protected:
  std::shared_ptr<SFBaseMessageViewDelegate> delegate() const { return delegate_.lock(); }
  std::int64_t messageType() const;

 private:
  void downloaded(const std::shared_ptr<SFFlowerMessage>& message, const std::string& id,
                  const std::string& amr, bool success, const plat::Error& error);

  std::shared_ptr<SFFlowerMessage> flowerMessage_;
  plat::ViewPtr contentView_;
  std::shared_ptr<plat::ActivityIndicatorView> loadingView_;
  std::shared_ptr<plat::ImageView> voiceImageView_;
  std::weak_ptr<SFBaseMessageViewDelegate> delegate_;
};
