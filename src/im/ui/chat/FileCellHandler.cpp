/*
 * Serves file messages in the chat table as one link of a chain, passing other messages to its
 * successor. Building a file cell starts the download observer and looks up the file's current
 * state; later states come through the observer and are shown on the visible cells with the same
 * entry id. A click acts on the state the cell holds: it starts or pauses a download, or opens the
 * file. Opening leads to a preview whose callbacks come back to this handler.
 */
#include "im/ui/chat/FileCellHandler.h"

#include <filesystem>

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/IMSAttachmentName.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/ui/chat/ChatCellSDK.h"
#include "im/ui/chat/ChatDownloadObserver.h"
#include "im/ui/chat/MessageViewController.h"

namespace {

// "report.tar.gz" gives "gz"; a name without a dot, or with only a leading one such as ".profile",
// gives "".
std::string nameExtension(const std::string& name) {
  std::string ext = std::filesystem::path(name).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  return ext;
}

bool exists(const std::string& path) {
  // With an error_code a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

}  // namespace

FileCellHandler::FileCellHandler(const std::shared_ptr<MessageViewController>& controller,
                                 std::shared_ptr<CellHandler> successor)
    : CellHandler(controller, std::move(successor)) {}

FileCellHandler::~FileCellHandler() {
  // The observer is null when the page never built a file cell, so there may be nothing to take
  // off.
  if (observer_) ChatCellSDK::shared()->removeObserver(observer_);
}

void FileCellHandler::followDownloads() {
  // Called for every file cell that is built; this test keeps the handler to a single
  // registration.
  if (observer_) return;
  // The observer holds the handler weakly: a state told while the page goes reaches nothing.
  const std::weak_ptr<FileCellHandler> weak = std::dynamic_pointer_cast<FileCellHandler>(shared_from_this());
  observer_ = std::make_shared<ChatDownloadObserver>([weak](const CommonFileInfo& info) {
    if (const auto self = weak.lock()) self->onCommonFileDownloadStateChanged(info);
  });
  ChatCellSDK::shared()->addObserver(observer_);
}

double FileCellHandler::cellHeightForMessage(const IMSMessage::Ptr& message) {
  if (std::dynamic_pointer_cast<IMSFileMessage>(message)) return ChatFileCell::cellHeightForMsg(message);
  return successorHeight(message);
}

plat::TableViewCellPtr FileCellHandler::cellRowForMessage(const IMSMessage::Ptr& message,
                                                          plat::TableView& table) {
  const auto file = std::dynamic_pointer_cast<IMSFileMessage>(message);
  if (!file) return successorCell(message, table);
  // States matter from the first file cell on.
  followDownloads();
  const auto page = controller();
  std::shared_ptr<ChatFileCell> cell;
  if (page && page->tableView())
    cell = std::dynamic_pointer_cast<ChatFileCell>(page->tableView()->dequeueReusableCell("ChatFileCell"));
  // Delegate and content type are set only on a new cell, since a reused one still has them from
  // its creation.
  if (!cell) {
    cell = std::make_shared<ChatFileCell>(plat::TableViewCell::Style::Subtitle, "ChatFileCell");
    cell->setDelegate(std::weak_ptr<CellHandler>(shared_from_this()));
    cell->setContentType(pageContentType());
  }
  cell->showMessage(message);
  // A reused cell may still carry the state of its former message, so it is cleared before the
  // lookup, whose answer can come later or not at all.
  cell->showCommonFileDownloadState(std::nullopt);
  // Without both an entry id and a local path no lookup is made, and the cell stays without a
  // state.
  if (file->file && !file->file->dentryId.empty() && !file->file->localPath.empty()) lookUpState(cell, file);
  return cell;
}

void FileCellHandler::lookUpState(const std::shared_ptr<ChatFileCell>& cell,
                                  const std::shared_ptr<IMSFileMessage>& message) {
  std::weak_ptr<ChatFileCell> weakCell = cell;
  ChatCellSDK::shared()->batchGetCommonFileListWithDentryIdList(
      {message->file->dentryId}, {getLocalPathForFileMesssage(message)},
      [weakCell](const std::vector<CommonFileInfo>& list) {
        if (list.empty()) return;
        const auto cell = weakCell.lock();
        // The cell may show another message by now.
        if (!cell || cell->dentryId() != list.front().dentryId || list.front().size != 0) return;
        cell->showCommonFileDownloadState(list.front());
      });
}

// Tries the message's own path first, then the copy in the file folder. When neither exists it
// still answers localPath, so a result is no proof that the file is there; openFile checks that
// itself.
std::string FileCellHandler::getLocalPathForFileMesssage(
    const std::shared_ptr<IMSFileMessage>& message) const {
  const auto& file = message ? message->file : nullptr;
  if (!file) return "";
  if (exists(file->localPath)) return file->localPath;
  // The copy kept under the entry id; sender's fields that would leave the folder name none.
  const std::string ext = file->mimeType.empty() ? nameExtension(file->name) : file->mimeType;
  // mimeType is used as a bare extension, with the name's extension in its place when it is empty:
  // entry id "a1", no mimeType and the name "plan.pdf" give "a1.pdf".
  const std::string component = ext.empty() ? file->dentryId : file->dentryId + "." + ext;
  // The checked name is only compared, not used in place of the original: an altered name would no
  // longer be the one built from the entry id.
  if (IMSAttachmentName::safeComponent(component) != component) return file->localPath;
  const auto alternative = IMSAttachmentName::pathInside(ChatCellSDK::shared()->fileFolder(), component);
  return alternative && exists(*alternative) ? *alternative : file->localPath;
}

void FileCellHandler::fileContentDidClick(ChatFileCell& cell) {
  const auto file = std::dynamic_pointer_cast<IMSFileMessage>(cell.message());
  if (file && file->file && !file->file->dentryId.empty()) handleCellContentClicked(file, cell.commonFile());
}

void FileCellHandler::fileDownloadDidClick(ChatFileCell& cell) {
  // The download button has no action of its own; as with a click on the content, the state
  // decides what happens.
  fileContentDidClick(cell);
}

void FileCellHandler::fileUploadSucceed(ChatFileCell& cell) {
  const auto file = std::dynamic_pointer_cast<IMSFileMessage>(cell.message());
  if (!file || !file->file || file->file->dentryId.empty()) return;
  // shared_from_this() answers a base pointer, and the static cast is valid because the object is
  // known to be a ChatFileCell.
  lookUpState(std::static_pointer_cast<ChatFileCell>(cell.shared_from_this()), file);
}

void FileCellHandler::handleCellContentClicked(const std::shared_ptr<IMSFileMessage>& message,
                                               const std::optional<CommonFileInfo>& commonFile) {
  const auto& file = message ? message->file : nullptr;
  if (!file || file->dentryId.empty() || file->localPath.empty()) return;
  // A cell with no known state is treated as not downloaded. Repeated clicks thus go from None to
  // a download, from Downloading to a pause, and from Paused to the same download call again.
  const auto state = commonFile ? commonFile->downloadState : CommonFileDownloadStateNone;
  switch (state) {
    case CommonFileDownloadStateNone:
    case CommonFileDownloadStateFailed:
    case CommonFileDownloadStatePaused:
      ChatCellSDK::shared()->downloadWithDentryId(file->dentryId, "", file->localPath, file->md5, file->size,
                                                  nullptr);
      break;
    case CommonFileDownloadStateDownloading:
      ChatCellSDK::shared()->pauseDownloadWithDentryId(file->dentryId);
      break;
    case CommonFileDownloadStateSucceeded:
      openFile(message, commonFile);
      break;
    default:
      break;
  }
}

void FileCellHandler::openFile(const std::shared_ptr<IMSFileMessage>& message,
                               const std::optional<CommonFileInfo>& commonFile) {
  const std::string path = getLocalPathForFileMesssage(message);
  // The succeeded state does not prove that the file is still on disk, so the path is tested again
  // before a preview is opened.
  if (!exists(path)) {
    ZXU_LOG_ERROR("FileCellHandle downloadedstate error {}", commonFile ? commonFile->description() : "");
    return;
  }
  // The handler is passed twice because it fills two roles for the opener.
  const auto self = std::dynamic_pointer_cast<FileCellHandler>(shared_from_this());
  opener_.open(controller(), path, message->file->name, self, self);
}

void FileCellHandler::onCommonFileDownloadStateChanged(const CommonFileInfo& info) {
  const auto page = controller();
  // As in lookUpState, an info whose size is not 0 is left out and does not change a cell.
  if (!page || !page->tableView() || info.size != 0) return;
  // Cells off screen are not touched; they get their state from the lookup when they are built
  // again. The loop does not stop at a match, as the same entry may be shown in several messages.
  for (const auto& visible : page->tableView()->visibleCells())
    if (const auto cell = std::dynamic_pointer_cast<ChatFileCell>(visible);
        cell && cell->dentryId() == info.dentryId)
      cell->showCommonFileDownloadState(info);
}

long FileCellHandler::numberOfPreviewItems(plat::PreviewController& /*controller*/) {
  return 1;
}

std::string FileCellHandler::previewItemAtIndex(plat::PreviewController& /*controller*/, long /*index*/) {
  // The path belongs to the opener, so it has a meaning only after openFile has called open. The
  // index is ignored because there is just one item.
  return opener_.tmpURL();
}

void FileCellHandler::previewControllerDidDismiss(plat::PreviewController& /*controller*/) {
  // The opener learns of the dismissal only through this call, since the preview reports it to the
  // handler.
  opener_.previewDidDismiss();
}
