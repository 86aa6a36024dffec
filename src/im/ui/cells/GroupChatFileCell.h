#pragma once
// The cell of a file or folder message in a group chat: the person cell's bubble with a single
// full-bubble target and no transfer rule. Only the common download state decides the target:
// it takes taps in every state but 1 (downloading), when only the cancel button acts.

#include <memory>
#include <string>

#include "im/ui/cells/FileBubbleCell.h"

class GroupChatFileCell;

// Each call is optional; the cell passes itself.
class GroupChatFileCellDelegate : public MessageCellDelegate {
 public:
  // The bubble or the cancel button was tapped.
  virtual void actionFileLists(GroupChatFileCell& /*cell*/) {}
  // The attachment of an own message finished uploading.
  virtual void actionFileUploadSucceed(GroupChatFileCell& /*cell*/) {}
};

class GroupChatFileCell : public FileBubbleCell {
 public:
  GroupChatFileCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "GroupChatFileCell"; }

  // For an own file that finished uploading: the thumbnail of a picture, actionFileUploadSucceed.
  void showFileTransmiting(const IMSMessage::Ptr& message, const std::shared_ptr<IMSFile>& file) override;
  // nil/0/4 "Download" (4 with the bar), 1 "Pause" with bar and cancel button, 2 "ClickToView",
  // 3 "DownloadFailed"; above 4 the text stays.
  void showCommonFileDownloadState(const std::optional<CommonFileInfo>& info) override;

  const std::shared_ptr<plat::Label>& statusLabel() const { return stateLabel(); }
  const std::shared_ptr<plat::Button>& openFileBtn() const { return openFileBtn_; }

 protected:
  void bubbleTargetTapped(plat::Button& target) override;

 private:
  std::shared_ptr<GroupChatFileCellDelegate> fileDelegate() const;

  std::shared_ptr<plat::Button> openFileBtn_;
};
