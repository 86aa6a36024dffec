#pragma once
// What the person-chat and group-chat file cells share: the rounded bubble with the type icon
// (or the picture's thumbnail), the name, the size text, a one-line state text and the thin
// download bar with its cancel button. The cells only show states and report taps; their
// handler transfers and opens the file.
//
// Layout, in points, for the widest bubble W of the screen: the bubble (W - 20) × 80 at y 8 and
// x 8 (own) or 13 (others) in the long-press area, which is W × 90 (row 110); the icon 50 × 50 at
// (10, 10); the name at (70, 7), two lines truncated in the middle within (W - 105) × 40; the
// size text at (70, 45), 60 × 18; the state text right-aligned at y 45, 18 high, from x 65 to 10
// before the bubble's right edge; the bar from the icon's left edge to 20 before the state text's
// right edge, 6 below the state text, 4 high; the cancel button 44 × 44, 14 left of the bar's
// right end and 20 above the bar.

#include <memory>
#include <optional>
#include <string>

#include "filetransfer/CommonFileInfo.h"
#include "im/ui/cells/MessageCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"

namespace plat {
class WebImageOperation;
}
class IMSFileMessage;

class FileBubbleCell : public MessageCell {
 public:
  FileBubbleCell(Style style, std::string reuseIdentifier);
  ~FileBubbleCell() override;

  // 110 for every message.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);

  // The content-service entry id of the shown file message's attachment; nothing for any other
  // message.
  std::optional<std::string> dentryId() const;
  // The common download state last shown; nothing until one is shown.
  const std::optional<CommonFileInfo>& commonFile() const { return commonFile_; }

  // Font, colours and bar tint (own or others'), name, icon, size text, the long-press area.
  void willShowMessage(const IMSMessage::Ptr& message) override;
  // Places the bubble for the side.
  void didShowMessage(const IMSMessage::Ptr& message) override;
  // The type icon, or the picture's thumbnail from the content service once the file has an
  // entry id (the icon shows until it arrives).
  void updatePictureFileTypeImage(const IMSMessage::Ptr& message);
  // Shows a common download state (nothing: none known yet) and keeps it.
  virtual void showCommonFileDownloadState(const std::optional<CommonFileInfo>& info) = 0;

  const plat::ViewPtr& fileContentView() const { return fileContentView_; }
  const std::shared_ptr<plat::Label>& fileNameLabel() const { return fileNameLabel_; }
  const std::shared_ptr<plat::Label>& fileSizeLabel() const { return fileSizeLabel_; }
  const std::shared_ptr<plat::ImageView>& typeImageView() const { return typeImageView_; }
  const std::shared_ptr<plat::ProgressView>& progressView() const { return progressView_; }
  // Made on first use.
  const std::shared_ptr<plat::Button>& cancelDownloadBtn();

 protected:
  // The state text: the person cell's viewContactFileLabel, the group cell's statusLabel.
  const std::shared_ptr<plat::Label>& stateLabel() const { return stateLabel_; }
  // A transparent button over the whole bubble that calls `tapped` on the cell.
  std::shared_ptr<plat::Button> makeBubbleTarget();
  // The file message shown and its attachment, when the message is one.
  std::shared_ptr<IMSFileMessage> fileMessage() const;
  std::shared_ptr<IMSFile> attachment() const;
  // The name from the attachment, sized to what it needs.
  void showName(const IMSFile& file);
  // The steps every state begins with: keeps the state, hides the bar and the cancel button.
  void beginState(const std::optional<CommonFileInfo>& info);
  // The bar at the state's progress, without animation.
  void showProgress(const CommonFileInfo& info);
  // What both cells show for a common download state, after beginState: nil/0/4 "Download" (4
  // with the bar), 1 "Pause" with bar and cancel button, 2 "ClickToView", 3 "DownloadFailed";
  // above 4 the text stays. The bubble targets are left to the cell. Answers the state shown
  // (none for nil).
  std::optional<CommonFileDownloadState> showCommonState(const std::optional<CommonFileInfo>& info);
  // For an own file message whose attachment finished uploading: the picture's thumbnail (the
  // entry id is known now); answers whether it was one, so the cell tells its delegate.
  bool showOwnUploadFinished(const IMSMessage::Ptr& message);
  // Whether the name's extension, lower-cased, is a picture type.
  static bool isPictureName(const std::string& name);
  // Called by the bubble targets and the cancel button.
  virtual void bubbleTargetTapped(plat::Button& target) = 0;

 private:
  double bubbleWidth() const;
  // Frames of everything in the bubble for the current screen.
  void layoutBubble();

  // Expires with the cell: the buttons' actions outlive nothing they reach.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::optional<CommonFileInfo> commonFile_;
  plat::ViewPtr fileContentView_;
  std::shared_ptr<plat::Label> fileNameLabel_;
  std::shared_ptr<plat::Label> fileSizeLabel_;
  std::shared_ptr<plat::Label> stateLabel_;
  std::shared_ptr<plat::ImageView> typeImageView_;
  std::shared_ptr<plat::ProgressView> progressView_;
  std::shared_ptr<plat::Button> cancelDownloadBtn_;
  std::shared_ptr<plat::WebImageOperation> thumbnailLoad_;
};
