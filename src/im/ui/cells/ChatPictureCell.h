#pragma once
// The cell of a picture message: the thumbnail inside the bubble, scaled into a box of at most
// 135 and at least 40 points a side, a spinner while the thumbnail is transferred, a badge on
// large GIF pictures, and no bubble at all for smileys sent as pictures. A tap on the picture
// asks the handler to open the picture browser.
//
// Pictures are loaded on a background queue and applied on the main queue, and only while the
// cell still shows the message they were asked for.

#include <memory>
#include <string>

#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/ui/cells/MessageCell.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

class ChatPictureCellDelegate {
 public:
  virtual ~ChatPictureCellDelegate() = default;
  virtual void chatImageDidClick(const IMSMessage::Ptr& message,
                                 const std::shared_ptr<plat::ImageView>& view) = 0;
};

class ChatPictureCell : public MessageCell {
 public:
  static constexpr double kMaxSide = 135;
  // The stored sides of the picture (the thumbnail's once it is on the device) limited to
  // kMaxSide on their longer side; the picture and rich-text cells size their pictures by it.
  static plat::Size limitedSides(const std::shared_ptr<IMSPictureCoupleFile>& couple);
  static constexpr double kMinSide = 40;
  static constexpr std::uint32_t kGifBadgeBytes = 51200;

  ChatPictureCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ChatPictureCell"; }

  // The display box's height + 2 + 10 + 10.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // The display box: the stored (or, once on the device, the thumbnail's) sides limited to 135,
  // then each raised to 40.
  static plat::Size calculateImageSize(const std::shared_ptr<IMSPictureCoupleFile>& couple);
  // The size the picture is loaded at: limited to 135, then the short side raised to 40 keeping
  // the proportions. A side of 0 loads at the display box.
  static plat::Size calculateGetImageSize(const std::shared_ptr<IMSPictureMessage>& message);

  void willShowMessage(const IMSMessage::Ptr& message) override;
  void didShowMessage(const IMSMessage::Ptr& message) override;
  void showFileTransmiting(const IMSMessage::Ptr& message, const std::shared_ptr<IMSFile>& file) override;
  void updateMessageStatus(const IMSMessage::Ptr& message) override;
  void onChangeRotateStatus(std::int64_t status);
  void imageDidClick();

  const std::shared_ptr<plat::ImageView>& webImageView() const { return webImageView_; }
  const std::shared_ptr<plat::ImageView>& gifTagView() const { return gifTagView_; }
  const std::shared_ptr<plat::Button>& tabButton() const { return tabButton_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& transmitStatusView() const {
    return transmitStatusView_;
  }
  std::weak_ptr<ChatPictureCellDelegate> picDelegate;

 private:
  static std::shared_ptr<IMSPictureFile> thumbnailOf(const IMSMessage::Ptr& message);
  // Loads the thumbnail at the load size and shows it while the cell still shows the message:
  // unscaled at the top left when it has the load size, else filling the view.
  void loadPicture(const std::shared_ptr<IMSPictureMessage>& message);

  std::shared_ptr<plat::ImageView> webImageView_;
  std::shared_ptr<plat::ImageView> gifTagView_;
  std::shared_ptr<plat::Button> tabButton_;
  std::shared_ptr<plat::ActivityIndicatorView> transmitStatusView_;
  bool targetInstalled_ = false;
};
