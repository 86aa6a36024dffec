/*
 * Adds one full-bubble button to the shared file bubble and forwards its taps, the cancel button's
 * and finished uploads to the group delegate, if there is one.
 */
#include "im/ui/cells/GroupChatFileCell.h"

GroupChatFileCell::GroupChatFileCell(Style style, std::string reuseIdentifier)
    : FileBubbleCell(style, std::move(reuseIdentifier)) {
  openFileBtn_ = makeBubbleTarget();
  // Added before the cancel button exists, so that one later lies in front.
  fileContentView()->addSubview(openFileBtn_);
}

std::shared_ptr<GroupChatFileCellDelegate> GroupChatFileCell::fileDelegate() const {
  return std::dynamic_pointer_cast<GroupChatFileCellDelegate>(delegate());
}

void GroupChatFileCell::showFileTransmiting(const IMSMessage::Ptr& message,
                                            const std::shared_ptr<IMSFile>& /*file*/) {
  if (!showOwnUploadFinished(message)) return;
  if (const auto maker = fileDelegate()) maker->actionFileUploadSucceed(*this);
}

// For a missing state showCommonState answers an empty optional, which equals no state, so the
// target stays visible.
void GroupChatFileCell::showCommonFileDownloadState(const std::optional<CommonFileInfo>& info) {
  // Only the cancel button acts while downloading.
  openFileBtn_->setHidden(showCommonState(info) == CommonFileDownloadStateDownloading);
}

void GroupChatFileCell::bubbleTargetTapped(plat::Button& /*target*/) {
  if (const auto maker = fileDelegate()) maker->actionFileLists(*this);
}
