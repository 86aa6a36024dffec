#pragma once
// The link of the person-chat chain that answers file and folder messages: their height and
// their ChatFileCell, what a tap on the file does (download, pause or open), the state after an
// own upload, and the download states of the visible cells while the handler lives.
//
// A tap acts by the common state the cell shows (none yet counting as not downloaded): not
// downloaded, failed or paused downloads (person files carry no session), downloading pauses,
// downloaded opens. The state lookup of a row asks for the file at its resolved path: the
// attachment's local path, or the copy kept under the entry id in the IM file folder when only
// that one exists. States of sized variants of an entry (thumbnails) are not the file's.

#include <memory>
#include <optional>
#include <string>

#include "im/ui/cells/ChatFileCell.h"
#include "im/ui/chat/CellHandler.h"
#include "im/ui/chat/ChatFileOpener.h"
#include "platform/preview/PreviewController.h"

class ICommonDownloaderObserver;
class IMSFileMessage;

class FileCellHandler : public CellHandler,
                        public ChatFileCellDelegate,
                        public plat::PreviewControllerDataSource,
                        public plat::PreviewControllerDelegate {
 public:
  // Follows the current user's download states until released.
  FileCellHandler(const std::shared_ptr<MessageViewController>& controller,
                  std::shared_ptr<CellHandler> successor);
  ~FileCellHandler() override;
  std::string className() const override { return "FileCellHandler"; }

  double cellHeightForMessage(const IMSMessage::Ptr& message) override;
  plat::TableViewCellPtr cellRowForMessage(const IMSMessage::Ptr& message, plat::TableView& table) override;

  void fileContentDidClick(ChatFileCell& cell) override;
  void fileDownloadDidClick(ChatFileCell& cell) override;
  void fileUploadSucceed(ChatFileCell& cell) override;
  void handleCellContentClicked(const std::shared_ptr<IMSFileMessage>& message,
                                const std::optional<CommonFileInfo>& commonFile);
  std::string getLocalPathForFileMesssage(const std::shared_ptr<IMSFileMessage>& message) const;
  void onCommonFileDownloadStateChanged(const CommonFileInfo& info);

  long numberOfPreviewItems(plat::PreviewController& controller) override;
  std::string previewItemAtIndex(plat::PreviewController& controller, long index) override;
  void previewControllerDidDismiss(plat::PreviewController& controller) override;

  const std::string& tmpURL() const { return opener_.tmpURL(); }
  const std::shared_ptr<plat::DocumentInteractionController>& document() const { return opener_.document(); }

 private:
  void lookUpState(const std::shared_ptr<ChatFileCell>& cell, const std::shared_ptr<IMSFileMessage>& message);
  void openFile(const std::shared_ptr<IMSFileMessage>& message,
                const std::optional<CommonFileInfo>& commonFile);

  // Registers for the download states on first use (the handler is then shared).
  void followDownloads();

  std::shared_ptr<ICommonDownloaderObserver> observer_;
  ChatFileOpener opener_;
};
