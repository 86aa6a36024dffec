#include "im/ui/cells/ChatFileCell.h"

#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/ui/shell/IMBundleManager.h"

ChatFileCell::ChatFileCell(Style style, std::string reuseIdentifier)
    : FileBubbleCell(style, std::move(reuseIdentifier)) {
  openFileBtn_ = makeBubbleTarget();
  downloadBtn_ = makeBubbleTarget();
  fileContentView()->addSubview(openFileBtn_);
  fileContentView()->addSubview(downloadBtn_);
}

std::shared_ptr<ChatFileCellDelegate> ChatFileCell::fileDelegate() const {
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
  const auto shown = std::dynamic_pointer_cast<IMSFileMessage>(message);
  const auto file = shown ? shown->file : nullptr;
  if (!file || !isOwnLayout() || file->transmitStatus() != IMSFileTransferStateDone) return;
  // The entry id is known now, so a picture's thumbnail can load.
  if (isPictureName(file->name)) updatePictureFileTypeImage(message);
  if (const auto maker = fileDelegate()) maker->fileUploadSucceed(*this);
}

void ChatFileCell::showCommonFileDownloadState(const std::optional<CommonFileInfo>& info) {
  beginState(info);
  downloadBtn_->setHidden(false);
  const auto text = [this](const char* key) { stateLabel()->setText(IMBundleManager::localizedText(key)); };
  if (!info) return text("IMMessageViewController_ChatFile_Download");
  switch (info->downloadState) {
    case CommonFileDownloadStateNone:
      text("IMMessageViewController_ChatFile_Download");
      break;
    case CommonFileDownloadStateDownloading:
      text("IMMessageViewController_ChatFile_Pause");
      showProgress(*info);
      cancelDownloadBtn()->setHidden(false);
      downloadBtn_->setHidden(true);
      break;
    case CommonFileDownloadStateSucceeded:
      text("BCTextFrame_lb_Text_ClickToView");
      downloadBtn_->setHidden(true);
      openFileBtn_->setHidden(false);
      break;
    case CommonFileDownloadStateFailed:
      text("IMMessageViewController_ChatFile_DownloadFailed");
      break;
    case CommonFileDownloadStatePaused:
      text("IMMessageViewController_ChatFile_Download");
      showProgress(*info);
      break;
    default:
      break;
  }
}

void ChatFileCell::bubbleTargetTapped(plat::Button& target) {
  const auto maker = fileDelegate();
  if (!maker) return;
  if (&target == openFileBtn_.get())
    maker->fileContentDidClick(*this);
  else
    maker->fileDownloadDidClick(*this);
}
