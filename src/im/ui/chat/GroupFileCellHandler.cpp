/*
 * Shows file messages of a group chat and turns taps on them into downloading, pausing or opening.
 * A row first appears without a state; lookUpState and the download observer then fill it in, and
 * a tap acts on the state the cell holds by then. Downloads take their session from session_,
 * which is filled by a fetch on a global queue and replaced when a download asks for renewal. Both
 * write it back on the main queue, where the taps read it, so it needs no lock. Messages other
 * than files go on to the successor.
 */
#include "im/ui/chat/GroupFileCellHandler.h"

#include <filesystem>

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/ChatCellSDK.h"
#include "im/ui/chat/ChatDownloadObserver.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// The share session of the conversation's group: nothing when no group is found; else the
// permission's "session", nothing when it has none. Blocks on the group service.
std::optional<std::optional<std::string>> groupSession(const std::string& conversationId, bool refresh) {
  const auto sdk = IMSComponentSDK::shared();
  const auto conversation = sdk->getConversation(conversationId);
  if (!conversation) return std::nullopt;
  // The lookup in the local group database answers at once.
  std::optional<IMSGroup> group;
  // The callback writes to a local by reference, which holds only because getGroup calls back
  // before it returns. A lookup that answered later would write to a dead variable.
  sdk->getGroup(
      conversation->groupId(), [&group](const IMSGroup& found) { group = found; }, [](const plat::Error&) {});
  if (!group) return std::nullopt;
  const auto permission = ChatCellSDK::shared()->groupSharePermission(*group, refresh);
  // The two levels of optional tell the callers apart what happened. With no group the outer one
  // is empty and session_ is left alone; a permission without a text "session" gives a filled
  // outer and an empty inner one, which clears session_.
  std::optional<std::string> session;
  if (permission && (*permission)["session"].isString()) session = (*permission)["session"].stringValue();
  return session;
}

bool exists(const std::string& path) {
  // The error_code overload makes a failing file system count as "not there" instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

// Must hold before message->file is dereferenced in lookUpState and handleCellContentClicked.
bool hasEntryAndPath(const std::shared_ptr<IMSFileMessage>& message) {
  return message && message->file && !message->file->dentryId.empty() && !message->file->localPath.empty();
}

}  // namespace

GroupFileCellHandler::GroupFileCellHandler(const std::shared_ptr<MessageViewController>& controller,
                                           std::shared_ptr<CellHandler> successor)
    : CellHandler(controller, std::move(successor)) {}

GroupFileCellHandler::~GroupFileCellHandler() {
  // observer_ is set only once a file row was built, so a chat without files has nothing to
  // remove.
  if (observer_) ChatCellSDK::shared()->removeObserver(observer_);
}

void GroupFileCellHandler::followDownloads() {
  if (observer_) return;
  // The observer holds the handler weakly: a state told while the page goes reaches nothing.
  const std::weak_ptr<GroupFileCellHandler> weak =
      std::dynamic_pointer_cast<GroupFileCellHandler>(shared_from_this());
  observer_ = std::make_shared<ChatDownloadObserver>([weak](const CommonFileInfo& info) {
    if (const auto self = weak.lock()) self->onCommonFileDownloadStateChanged(info);
  });
  ChatCellSDK::shared()->addObserver(observer_);
}

std::weak_ptr<GroupFileCellHandler> GroupFileCellHandler::weakSelf() {
  return std::dynamic_pointer_cast<GroupFileCellHandler>(shared_from_this());
}

double GroupFileCellHandler::cellHeightForMessage(const IMSMessage::Ptr& message) {
  if (std::dynamic_pointer_cast<IMSFileMessage>(message)) return GroupChatFileCell::cellHeightForMsg(message);
  return successorHeight(message);
}

plat::TableViewCellPtr GroupFileCellHandler::cellRowForMessage(const IMSMessage::Ptr& message,
                                                               plat::TableView& table) {
  const auto file = std::dynamic_pointer_cast<IMSFileMessage>(message);
  if (!file) return successorCell(message, table);
  // States matter from the first file cell on.
  followDownloads();
  const auto page = controller();
  std::shared_ptr<GroupChatFileCell> cell;
  if (page && page->tableView())
    cell =
        std::dynamic_pointer_cast<GroupChatFileCell>(page->tableView()->dequeueReusableCell("ChatFileCell"));
  if (!cell) {
    cell = std::make_shared<GroupChatFileCell>(plat::TableViewCell::Style::Subtitle, "ChatFileCell");
    // Delegate and content type are set on new cells only; a cell taken from the reuse queue keeps
    // those it got here.
    cell->setDelegate(std::weak_ptr<CellHandler>(shared_from_this()));
    cell->setContentType(pageContentType());
  }
  cell->showMessage(message);
  // A reused cell may still carry the state of its former message. Clearing it before the lookup
  // keeps a tap from acting on the wrong file's state.
  cell->showCommonFileDownloadState(std::nullopt);
  if (hasEntryAndPath(file)) lookUpState(cell, file);
  // Only the first file row starts a fetch. If that one finds no session, later rows do not try
  // again, but a tap does.
  if (!hasRequestedSession_) getGroupSessionWithFileMessage(file, nullptr);
  return cell;
}

void GroupFileCellHandler::lookUpState(const std::shared_ptr<GroupChatFileCell>& cell,
                                       const std::shared_ptr<IMSFileMessage>& message) {
  std::weak_ptr<GroupChatFileCell> weakCell = cell;
  // The group handler knows no copy under the entry id: the attachment's path only.
  ChatCellSDK::shared()->batchGetCommonFileListWithDentryIdList(
      {message->file->dentryId}, {message->file->localPath},
      [weakCell](const std::vector<CommonFileInfo>& list) {
        if (list.empty()) return;
        const auto cell = weakCell.lock();
        // By the time the answer comes the cell may show another message, so the entry ids are
        // compared. A size other than 0 marks a sized variant of the entry, not the file itself.
        if (!cell || cell->dentryId() != list.front().dentryId || list.front().size != 0) return;
        cell->showCommonFileDownloadState(list.front());
      });
}

void GroupFileCellHandler::actionFileUploadSucceed(GroupChatFileCell& cell) {
  const auto file = std::dynamic_pointer_cast<IMSFileMessage>(cell.message());
  // The lookup needs both entry id and path, so a message still lacking either keeps its present
  // state.
  if (!hasEntryAndPath(file)) return;
  lookUpState(std::static_pointer_cast<GroupChatFileCell>(cell.shared_from_this()), file);
}

void GroupFileCellHandler::actionFileLists(GroupChatFileCell& cell) {
  // No state yet (the lookup has not answered): the tap does nothing.
  const auto state = cell.commonFile();
  const auto file = std::dynamic_pointer_cast<IMSFileMessage>(cell.message());
  if (!state || !hasEntryAndPath(file)) return;
  if (session_) return handleCellContentClicked(file, state);
  const auto weak = weakSelf();
  // The argument is ignored because session_ is already updated when the completion runs. The
  // state is the one captured at the tap, even if the download has moved on since.
  getGroupSessionWithFileMessage(file, [weak, file, state](const std::optional<std::string>&) {
    if (const auto self = weak.lock()) self->handleCellContentClicked(file, state);
  });
}

void GroupFileCellHandler::getGroupSessionWithFileMessage(const std::shared_ptr<IMSFileMessage>& message,
                                                          SessionCompletion completion) {
  // Set before the fetch starts, so rows built while it is under way do not start another. With a
  // null message the flag is still set, but the completion is not called.
  hasRequestedSession_ = true;
  if (!message) return;
  const auto weak = weakSelf();
  plat::DispatchQueue::global()->async([weak, conversationId = message->conversationId, completion] {
    const auto found = groupSession(conversationId, false);
    plat::DispatchQueue::main()->async([weak, found, completion] {
      const auto self = weak.lock();
      if (!self) return;
      // session_ is written before the completion runs, since handleCellContentClicked reads the
      // member.
      if (found) self->session_ = *found;
      if (completion) completion(self->session_);
    });
  });
}

CommonDownloadSessionRefreshBlock GroupFileCellHandler::sessionRefreshBlock(
    const std::shared_ptr<IMSFileMessage>& message) {
  const auto weak = weakSelf();
  return [weak, conversationId = message->conversationId](const std::string&, const std::string&,
                                                          const plat::Error&) -> std::string {
    // Asks for the permission with refresh set, as the session in use was rejected. The downloader
    // gets its answer directly as the return value, while session_ is updated by a separate block
    // on the main queue.
    const auto found = groupSession(conversationId, true);
    if (!found) return "";
    plat::DispatchQueue::main()->async([weak, session = *found] {
      if (const auto self = weak.lock()) self->session_ = session;
    });
    return found->value_or("");
  };
}

void GroupFileCellHandler::handleCellContentClicked(const std::shared_ptr<IMSFileMessage>& message,
                                                    const std::optional<CommonFileInfo>& commonFile) {
  if (!hasEntryAndPath(message)) return;
  const auto& file = message->file;
  // A missing state counts as not downloaded, so in the succeeded case commonFile is certain to
  // hold a value.
  const auto state = commonFile ? commonFile->downloadState : CommonFileDownloadStateNone;
  switch (state) {
    case CommonFileDownloadStateNone:
    case CommonFileDownloadStateFailed:
    case CommonFileDownloadStatePaused:
      // Resuming a paused download and retrying a failed one use the same call as a first
      // download. With no session known an empty one is passed, and the refresh block can supply
      // another.
      ChatCellSDK::shared()->downloadWithDentryId(file->dentryId, session_.value_or(""), file->localPath,
                                                  file->md5, file->size, sessionRefreshBlock(message));
      break;
    case CommonFileDownloadStateDownloading:
      ChatCellSDK::shared()->pauseDownloadWithDentryId(file->dentryId);
      break;
    case CommonFileDownloadStateSucceeded: {
      // A copy that is gone is not opened as an empty preview.
      if (!exists(file->localPath)) {
        ZXU_LOG_ERROR("GroupFileCellHandler downloadedstate error {}", commonFile->description());
        return;
      }
      const auto self = std::dynamic_pointer_cast<GroupFileCellHandler>(shared_from_this());
      // The handler is passed twice, as the preview's data source and as its delegate.
      opener_.open(controller(), file->localPath, file->name, self, self);
      break;
    }
    default:
      break;
  }
}

void GroupFileCellHandler::onCommonFileDownloadStateChanged(const CommonFileInfo& info) {
  const auto page = controller();
  if (!page || !page->tableView() || info.size != 0) return;
  // Only visible cells are updated; other rows get their state from lookUpState when they are
  // built. The loop goes on after a match, because several messages can carry the same entry.
  for (const auto& visible : page->tableView()->visibleCells())
    if (const auto cell = std::dynamic_pointer_cast<GroupChatFileCell>(visible);
        cell && cell->dentryId() == info.dentryId)
      cell->showCommonFileDownloadState(info);
}

long GroupFileCellHandler::numberOfPreviewItems(plat::PreviewController& /*controller*/) {
  return 1;
}

std::string GroupFileCellHandler::previewItemAtIndex(plat::PreviewController& /*controller*/,
                                                     long /*index*/) {
  // The preview has a single item, so the index is not looked at: the path is the one the opener
  // holds.
  return opener_.tmpURL();
}

void GroupFileCellHandler::previewControllerDidDismiss(plat::PreviewController& /*controller*/) {
  opener_.previewDidDismiss();
}
