#pragma once
// The link of the group-chat chain that answers file and folder messages with GroupChatFileCell.
// Group files lie in the group's shared space, so downloads carry the group's content-service
// session: the first file row starts one fetch of it from the group's share permission, a tap
// that finds none fetches again and acts once that answered (whatever it found), and a session
// the content service rejects is renewed on the downloader's queue and kept for every later
// download of this chat page. Until the state lookup of a row has answered, a tap does nothing.
//
// The session is written only on the main queue; the fetches refer to the handler weakly. It is
// a bearer credential and is never logged.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/ui/cells/GroupChatFileCell.h"
#include "im/ui/chat/CellHandler.h"
#include "im/ui/chat/ChatFileOpener.h"
#include "platform/preview/PreviewController.h"

class ICommonDownloaderObserver;
class IMSFileMessage;

class GroupFileCellHandler : public CellHandler,
                             public GroupChatFileCellDelegate,
                             public plat::PreviewControllerDataSource,
                             public plat::PreviewControllerDelegate {
 public:
  using SessionCompletion = std::function<void(const std::optional<std::string>& session)>;

  GroupFileCellHandler(const std::shared_ptr<MessageViewController>& controller,
                       std::shared_ptr<CellHandler> successor);
  ~GroupFileCellHandler() override;
  std::string className() const override { return "GroupFileCellHandler"; }

  double cellHeightForMessage(const IMSMessage::Ptr& message) override;
  plat::TableViewCellPtr cellRowForMessage(const IMSMessage::Ptr& message, plat::TableView& table) override;

  void actionFileLists(GroupChatFileCell& cell) override;
  void actionFileUploadSucceed(GroupChatFileCell& cell) override;
  void handleCellContentClicked(const std::shared_ptr<IMSFileMessage>& message,
                                const std::optional<CommonFileInfo>& commonFile);
  // Marks the fetch asked for, then reads the share permission of the message's group on a
  // global queue; the completion (when given) runs on the main queue with the session then known.
  void getGroupSessionWithFileMessage(const std::shared_ptr<IMSFileMessage>& message,
                                      SessionCompletion completion);
  void onCommonFileDownloadStateChanged(const CommonFileInfo& info);

  long numberOfPreviewItems(plat::PreviewController& controller) override;
  std::string previewItemAtIndex(plat::PreviewController& controller, long index) override;
  void previewControllerDidDismiss(plat::PreviewController& controller) override;

  const std::optional<std::string>& session() const { return session_; }
  bool hasRequestedSession() const { return hasRequestedSession_; }
  const std::string& tmpURL() const { return opener_.tmpURL(); }
  const std::shared_ptr<plat::DocumentInteractionController>& document() const { return opener_.document(); }

 private:
  void lookUpState(const std::shared_ptr<GroupChatFileCell>& cell,
                   const std::shared_ptr<IMSFileMessage>& message);
  // The renewal handed to every download: runs on the downloader's queue and answers the new
  // session ("" when none).
  CommonDownloadSessionRefreshBlock sessionRefreshBlock(const std::shared_ptr<IMSFileMessage>& message);
  std::weak_ptr<GroupFileCellHandler> weakSelf();

  // Registers for the download states on first use (the handler is then shared).
  void followDownloads();

  std::shared_ptr<ICommonDownloaderObserver> observer_;
  ChatFileOpener opener_;
  std::optional<std::string> session_;
  bool hasRequestedSession_ = false;
};
