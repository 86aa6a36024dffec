#pragma once
// The exchanged-files page's state: its rows with their download states, the refresh and delete
// flags and the last failure text, all observable and touched on the main thread. Lists and
// deletes go through the exchanged-files model; downloads and pauses through the shared
// file-transfer manager, whose records and notifications keep each row's state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filetransfer/CommonDowdloaderNotifyCenter.h"
#include "im/ui/chatsettings/IMContactFile.h"
#include "im/ui/chatsettings/IMContactFileModelNotifyCenter.h"
#include "platform/ui/KeyValueObserving.h"

class CommonFileTransmissionManager;

enum IMContactFileDownloadState : std::int64_t {
  IMContactFileDownloadStateNone = 0,
  IMContactFileDownloadStateDownloading = 1,
  IMContactFileDownloadStateDownloaded = 2,
  IMContactFileDownloadStateFailed = 3,
  IMContactFileDownloadStatePaused = 4,
};

// The localisation key of a state's text; empty outside 0 to 4.
std::string IMContactFileDownloadStateTextKey(std::int64_t state);

class IMContactFileCellViewModel : public plat::KeyValueObject {
 public:
  std::string className() const override { return "IMContactFileCellViewModel"; }
  // Observable keys "name", "descString", "downLalbeText", "downloadState".
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  std::string dentryId;
  std::string localPath;
  std::uint64_t ownUserId = 0;
  std::string md5;
  std::uint64_t size = 0;
  double downloadProgress = 0;

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& descString() const { return descString_; }
  void setDescString(std::string text);
  const std::string& downLalbeText() const { return downLalbeText_; }
  void setDownLalbeText(std::string text);
  std::int64_t downloadState() const { return downloadState_; }
  // Notifies even when the state is the same: a running download's progress rides on it.
  void setDownloadState(std::int64_t state);

 private:
  std::string name_;
  std::string descString_;
  std::string downLalbeText_;
  std::int64_t downloadState_ = IMContactFileDownloadStateNone;
};

using IMContactFileCellViewModelPtr = std::shared_ptr<IMContactFileCellViewModel>;

class IMContactFileViewModel : public plat::KeyValueObject,
                               public IMContactFileModelClient,
                               public ICommonDownloaderObserver {
 public:
  static constexpr const char* kTrackEvent = "IM_talk_set_file";

  // Registers with the model's clients and the transfer manager's observers.
  static std::shared_ptr<IMContactFileViewModel> create(const std::string& conversationId);
  explicit IMContactFileViewModel(std::string conversationId);
  ~IMContactFileViewModel() override;
  std::string className() const override { return "IMContactFileViewModel"; }
  // Observable keys "cellModelList", "errorMessage", "isRefreshing", "isDeleting".
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  const std::vector<IMContactFileCellViewModelPtr>& cellModelList() const { return cellModelList_; }
  const std::optional<std::string>& errorMessage() const { return errorMessage_; }
  bool isRefreshing() const { return isRefreshing_; }
  bool isDeleting() const { return isDeleting_; }
  const std::string& currentPreviewItem() const { return currentPreviewItem_; }
  // Whether the file is there under that name (one that could not be put there is only named).
  bool currentPreviewItemPlaced() const { return currentPreviewItemPlaced_; }
  const std::string& conversationId() const { return conversationId_; }

  // False while a refresh runs.
  bool refresh();
  void downloadContactFile(const IMContactFileCellViewModelPtr& row);
  void pauseContactFile(const IMContactFileCellViewModelPtr& row);
  void deleteContactFile(const IMContactFileCellViewModelPtr& row);
  // Puts the row's file up for opening (linked, see plat::linkForOpening); false when there is
  // nothing to open.
  bool openContactFile(const IMContactFileCellViewModelPtr& row);
  void clearPreviewFile();
  void uploadContactFile(const std::string& localPath, const std::string& name, const std::string& otherName);

  void onCommonFileDownloadStateChanged(const CommonFileInfo& info) override;

  // The row's file on the device: its download target when present, else a copy kept under
  // the entry id, else the download target.
  std::string getLocalPathForCellModel(const IMContactFileCellViewModel& row) const;

 private:
  void handleContactFileList(const std::optional<std::vector<IMContactFile>>& files,
                             const plat::Error& error);
  static IMContactFileCellViewModelPtr createCellViewModelWithContactFile(const IMContactFile& file);
  static void configCellViewModelDownloadInfo(IMContactFileCellViewModel& row, const CommonFileInfo& info);
  IMContactFileCellViewModelPtr cellViewModelForDentryId(const std::string& dentryId) const;
  void setCellModelList(std::vector<IMContactFileCellViewModelPtr> list);
  void setErrorMessage(std::optional<std::string> text);
  void setIsRefreshing(bool on);
  void setIsDeleting(bool on);
  std::weak_ptr<IMContactFileViewModel> weakSelf();

  std::string conversationId_;
  std::vector<IMContactFileCellViewModelPtr> cellModelList_;
  std::optional<std::string> errorMessage_;
  bool isRefreshing_ = false;
  bool isDeleting_ = false;
  std::string currentPreviewItem_;
  bool currentPreviewItemPlaced_ = false;
  std::string previewFolder_;
};
