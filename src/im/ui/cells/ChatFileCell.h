#pragma once
// The cell of a file or folder message in a person chat. Two inputs decide what it shows, each
// setting only what it governs, in the order they arrive:
// - the attachment's transfer state (the transfer rule, run on every status update and transfer
//   notice) decides which full-bubble target is active: an own file opens when its local copy
//   exists, else downloads; another's opens once transferred, takes no taps while it transfers,
//   and downloads otherwise;
// - the common download state the handler forwards decides the state text, the bar, the cancel
//   button and again the targets.
// The download target lies above the open target, so with both active it takes the tap.

#include <memory>
#include <string>

#include "im/ui/cells/FileBubbleCell.h"

class ChatFileCell;

// Each call is optional; the cell passes itself.
class ChatFileCellDelegate : public MessageCellDelegate {
 public:
  // The open target was tapped.
  virtual void fileContentDidClick(ChatFileCell& /*cell*/) {}
  // The download target or the cancel button was tapped.
  virtual void fileDownloadDidClick(ChatFileCell& /*cell*/) {}
  // The attachment of an own message finished uploading.
  virtual void fileUploadSucceed(ChatFileCell& /*cell*/) {}
};

class ChatFileCell : public FileBubbleCell {
 public:
  ChatFileCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ChatFileCell"; }

  // Places the bubble, then applies the transfer rule.
  void didShowMessage(const IMSMessage::Ptr& message) override;
  // The base's sending state, then the transfer rule.
  void updateMessageStatus(const IMSMessage::Ptr& message) override;
  // Reads the state from the message's own attachment (the second argument is not used): the
  // transfer rule; for an own file that finished uploading, the thumbnail of a picture and
  // fileUploadSucceed.
  void showFileTransmiting(const IMSMessage::Ptr& message, const std::shared_ptr<IMSFile>& file) override;
  // nil/0/4 "Download" (4 with the bar), 1 "Pause" with bar and cancel button and no download
  // target, 2 "ClickToView" opening, 3 "DownloadFailed"; above 4 the text stays. The download
  // target is active in every state but 1 and 2.
  void showCommonFileDownloadState(const std::optional<CommonFileInfo>& info) override;

  const std::shared_ptr<plat::Label>& viewContactFileLabel() const { return stateLabel(); }
  const std::shared_ptr<plat::Button>& downloadBtn() const { return downloadBtn_; }
  const std::shared_ptr<plat::Button>& openFileBtn() const { return openFileBtn_; }

 protected:
  void bubbleTargetTapped(plat::Button& target) override;

 private:
  void applyTransferRule(const IMSMessage::Ptr& message);
  std::shared_ptr<ChatFileCellDelegate> fileDelegate() const;

  std::shared_ptr<plat::Button> openFileBtn_;
  std::shared_ptr<plat::Button> downloadBtn_;
};
