#pragma once
// The cell of a video message: the preview picture in a 226 × 169 bubble with the file size at
// the bottom left and the duration at the bottom right, and in the middle a play symbol, a
// failure symbol or, while the file is transferred, the progress view. A tap anywhere on the
// bubble reports the cell's state to the handler: 0 the video must be downloaded, 1 it is on the
// device, 2 it is being transferred. The handler plays or downloads it.

#include <cstdint>
#include <memory>
#include <string>

#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/ui/cells/IMProgressView.h"
#include "im/ui/cells/MessageCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class IMSVideoMsgCell;

class IMSVideoMsgCellDelegate {
 public:
  virtual ~IMSVideoMsgCellDelegate() = default;
  virtual void onClickCell(IMSVideoMsgCell& /*cell*/, long /*currentStatus*/) {}
};

class IMSVideoMsgCell : public MessageCell {
 public:
  static constexpr double kBubbleWidth = 226;
  static constexpr double kBubbleHeight = 169;

  IMSVideoMsgCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "IMSVideoMsgCell"; }

  static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return 191; }
  static std::string identifier() { return "IMSVideoMsgCell"; }

  void willShowMessage(const IMSMessage::Ptr& message) override;
  void didShowMessage(const IMSMessage::Ptr& message) override;
  // Refreshes the preview, the state and the size label (the file argument is not read).
  void showFileTransmiting(const IMSMessage::Ptr& message, const std::shared_ptr<IMSFile>& file) override;
  void configStatusUI(const IMSMessage::Ptr& message);
  void refreshImage(const IMSMessage::Ptr& message);
  void refreshSizeLabelVisible(const IMSMessage::Ptr& message);
  void onTapBackButton();

  // "1023B", "1.5KB", "5.0MB", "1.0GB".
  static std::string convertByteToString(std::uint64_t bytes);
  // "mm:ss" below an hour, "H:mm:ss" from an hour on.
  static std::string converDurationToString(std::uint32_t milliseconds);

  std::weak_ptr<IMSVideoMsgCellDelegate> videoMsgDelegate;
  const std::shared_ptr<plat::Label>& sizeLabel() const { return sizeLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::ImageView>& statusView() const { return statusView_; }
  const std::shared_ptr<plat::ImageView>& videoImageView() const { return videoImageView_; }
  const std::shared_ptr<IMProgressView>& progressView() const { return progressView_; }
  const std::shared_ptr<plat::Button>& backTapButton() const { return backTapButton_; }
  long status() const { return status_; }

  void layoutSubviews() override;

 private:
  // Places the views in the bubble from the constraints' offsets.
  void layoutBubble();

  std::shared_ptr<plat::Label> sizeLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::ImageView> statusView_;
  std::shared_ptr<plat::ImageView> videoImageView_;
  std::shared_ptr<IMProgressView> progressView_;
  std::shared_ptr<plat::Button> backTapButton_;
  long status_ = 0;
  // A tap asked for a video that was not here yet: it plays once its download ends.
  IMSMessage::Ptr playWhenDownloaded_;
  // The preview's left and right insets in the bubble (they follow the side).
  double previewLeft_ = 1;
  double previewRight_ = 4;
  bool targetInstalled_ = false;
};
