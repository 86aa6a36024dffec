/*
 * Lays two tap targets over a file bubble, one to open and one to download, and lets their
 * visibility decide what a tap does. applyTransferRule() sets that visibility again whenever the
 * message is shown, its status changes or a transfer reports, and taps go on to the delegate.
 */
#include "im/ui/cells/ChatFileCell.h"

#include "im/sdk/conversation/IMSFileMessage.h"

ChatFileCell::ChatFileCell(Style style, std::string reuseIdentifier)
    : FileBubbleCell(style, std::move(reuseIdentifier)) {
  openFileBtn_ = makeBubbleTarget();
  downloadBtn_ = makeBubbleTarget();
  fileContentView()->addSubview(openFileBtn_);
  fileContentView()->addSubview(downloadBtn_);
}

std::shared_ptr<ChatFileCellDelegate> ChatFileCell::fileDelegate() const {
  // Null when there is no delegate or it does not implement ChatFileCellDelegate; callers then
  // skip the call.
  return std::dynamic_pointer_cast<ChatFileCellDelegate>(delegate());
}

void ChatFileCell::didShowMessage(const IMSMessage::Ptr& message) {
  FileBubbleCell::didShowMessage(message);
  applyTransferRule(message);
}

void ChatFileCell::updateMessageStatus(const IMSMessage::Ptr& message) {
  MessageCell::updateMessageStatus(message);
  applyTransferRule(message);
}

// Own files go by whether the file exists locally, others' files by transfer state: done opens,
// running hides both targets, any other state offers the download. Without a file the targets stay
// as they were.
void ChatFileCell::applyTransferRule(const IMSMessage::Ptr& message) {
  const auto shown = std::dynamic_pointer_cast<IMSFileMessage>(message);
  const auto file = shown ? shown->file : nullptr;
  if (!file) return;
  const std::int64_t transfer = file->transmitStatus();
  bool open = false;
  bool download = false;
  if (isOwnLayout()) {
    // An upload may rename the file.
    if (shown->status == IMSMessageStatusSending && transfer == IMSFileTransferStateDone) showName(*file);
    open = file->fileExist();
    download = !open;
  } else {
    // Another's file takes no tap while the SDK transfers it.
    open = transfer == IMSFileTransferStateDone;
    download = transfer != IMSFileTransferStateDone && transfer != IMSFileTransferStateRunning;
  }
  openFileBtn_->setHidden(!open);
  downloadBtn_->setHidden(!download);
}

void ChatFileCell::showFileTransmiting(const IMSMessage::Ptr& message,
                                       const std::shared_ptr<IMSFile>& /*file*/) {
  applyTransferRule(message);
  // The delegate hears of an upload only when the base class reports it as finished.
  if (!showOwnUploadFinished(message)) return;
  if (const auto maker = fileDelegate()) maker->fileUploadSucceed(*this);
}

void ChatFileCell::showCommonFileDownloadState(const std::optional<CommonFileInfo>& info) {
  const auto state = showCommonState(info);
  downloadBtn_->setHidden(state == CommonFileDownloadStateDownloading ||
                          state == CommonFileDownloadStateSucceeded);
  // Other states leave the open target as applyTransferRule() set it.
  if (state == CommonFileDownloadStateSucceeded) openFileBtn_->setHidden(false);
}

void ChatFileCell::bubbleTargetTapped(plat::Button& target) {
  const auto maker = fileDelegate();
  if (!maker) return;
  if (&target == openFileBtn_.get())
    maker->fileContentDidClick(*this);
  else
    maker->fileDownloadDidClick(*this);
}
