#include "im/ui/cells/GroupChatFileCell.h"

#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/ui/shell/IMBundleManager.h"

GroupChatFileCell::GroupChatFileCell(Style style, std::string reuseIdentifier)
    : FileBubbleCell(style, std::move(reuseIdentifier)) {
  openFileBtn_ = makeBubbleTarget();
  fileContentView()->addSubview(openFileBtn_);
}

std::shared_ptr<GroupChatFileCellDelegate> GroupChatFileCell::fileDelegate() const {
  return std::dynamic_pointer_cast<GroupChatFileCellDelegate>(delegate());
}

void GroupChatFileCell::showFileTransmiting(const IMSMessage::Ptr& message,
                                            const std::shared_ptr<IMSFile>& /*file*/) {
  const auto shown = std::dynamic_pointer_cast<IMSFileMessage>(message);
  const auto file = shown ? shown->file : nullptr;
  if (!file || !isOwnLayout() || file->transmitStatus() != IMSFileTransferStateDone) return;
  if (isPictureName(file->name)) updatePictureFileTypeImage(message);
  if (const auto maker = fileDelegate()) maker->actionFileUploadSucceed(*this);
}

void GroupChatFileCell::showCommonFileDownloadState(const std::optional<CommonFileInfo>& info) {
  beginState(info);
  openFileBtn_->setHidden(false);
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
      openFileBtn_->setHidden(true);
      break;
    case CommonFileDownloadStateSucceeded:
      text("BCTextFrame_lb_Text_ClickToView");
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

void GroupChatFileCell::bubbleTargetTapped(plat::Button& /*target*/) {
  if (const auto maker = fileDelegate()) maker->actionFileLists(*this);
}
