#pragma once
// A voice message: a bubble whose width grows with the recording, a speaker icon that animates
// while the voice plays, the duration beside the bubble, the transfer percentage, the unread dot
// of a received voice not yet played and a download button after a failed fetch. The cell plays
// nothing: taps go to its delegate, the voice handler, which drives the icon's animation.

#include <cstdint>
#include <memory>

#include "im/ui/cells/MessageCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ChatAudioCell;

// What the voice handler answers besides the base cell's calls. A delegate that does not derive
// from this class gets neither tap; the long press reaches one that does.
class ChatAudioCellDelegate {
 public:
  virtual ~ChatAudioCellDelegate() = default;
  virtual void audioContentDidClick(ChatAudioCell& cell) = 0;
  virtual void audioDownloadDidClick(ChatAudioCell& cell) = 0;
  // The handler stops playback.
  virtual void longPressDidTriger(ChatAudioCell& cell) = 0;
};

class ChatAudioCell : public MessageCell {
 public:
  ChatAudioCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ChatAudioCell"; }

  // Every voice row is 60 points high.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);

  void willShowMessage(const IMSMessage::Ptr& message) override;
  void didShowMessage(const IMSMessage::Ptr& message) override;
  void updateMessageStatus(const IMSMessage::Ptr& message) override;
  void showFileTransmiting(const IMSMessage::Ptr& message, const std::shared_ptr<IMSFile>& file) override;
  void longPressDidTirger(const IMSMessage::Ptr& message) override;

  // Statuses 1 created, 2 sent or received, 3 failed, 4 waiting to be sent; transmit statuses 2
  // transferred, 3 failed, other: not yet or being transferred.
  void updateAudioMessageStatus(std::int64_t status, std::int64_t transmitStatus, double progress,
                                bool isPlayed);
  // The bubble width for a voice of `seconds` (0..120): 50 at 0, 0.4 × (W − 50) + 50 at 15 and
  // W, the widest bubble, at 120, linear in between.
  static double calculateBubleLength(double seconds);
  // "8″", "1′0″", "2′10″".
  static std::string durationText(std::uint32_t seconds);

  // One cycle of the four frames a second, until stopped.
  void startAudioAnimation();
  void stopAudioAnimation();
  bool isAudioAnimating() const { return audioContentView_->isAnimating(); }

  void playAudioDidClick();
  void downloadButtonDidClick();

  const std::shared_ptr<plat::ImageView>& audioContentView() const { return audioContentView_; }
  const std::shared_ptr<plat::Label>& progressLabel() const { return progressLabel_; }
  const std::shared_ptr<plat::Label>& durationLabel() const { return durationLabel_; }
  const std::shared_ptr<plat::Button>& downloadButton() const { return downloadButton_; }
  const std::shared_ptr<plat::Button>& playAudioButton() const { return playAudioButton_; }
  const std::shared_ptr<plat::ImageView>& downloadImageView() const { return downloadImageView_; }

 private:
  void initSubViews();
  void applyState(const IMSMessage::Ptr& message);
  std::shared_ptr<ChatAudioCellDelegate> audioDelegate() const;

  std::shared_ptr<plat::ImageView> audioContentView_;
  std::shared_ptr<plat::Label> progressLabel_;
  std::shared_ptr<plat::Label> durationLabel_;
  std::shared_ptr<plat::Button> downloadButton_;
  std::shared_ptr<plat::Button> playAudioButton_;
  std::shared_ptr<plat::ImageView> downloadImageView_;
  bool targetsInstalled_ = false;
};
