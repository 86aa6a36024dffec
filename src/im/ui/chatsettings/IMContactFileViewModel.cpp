/*
 * Holds the state behind a chat's file list and changes it through key-value notifications that
 * the page observes. A refresh fetches the files, turns them into rows, asks the shared
 * transmission manager for their download states and only then publishes the list; later state
 * reports from that manager update the matching row in place. Listing, deleting and uploading go
 * through the contact file model, downloading and pausing through the transmission manager.
 * Opening a file links it into a temporary folder, and one such folder is tracked at a time.
 * Instances must come from create(), which registers them for those reports.
 */
#include "im/ui/chatsettings/IMContactFileViewModel.h"

#include <atomic>
#include <filesystem>

#include "contentservice/CSErrorCode.h"
#include "filetransfer/CommonFileTransmissionManager.h"
#include "im/ui/chatsettings/IMContactFileModel.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/files/BoundedFileRead.h"
#include "platform/files/Sandbox.h"
#include "rest/NSError+VXRHelper.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace fs = std::filesystem;

// Gives a localization key, not display text; an unknown state gives an empty key.
std::string IMContactFileDownloadStateTextKey(std::int64_t state) {
  switch (state) {
    case IMContactFileDownloadStateNone:
      return "FileMessageCell_UnDownload";
    case IMContactFileDownloadStateDownloading:
      return "GroupShareModel_loading";
    case IMContactFileDownloadStateDownloaded:
      return "GroupShareModel_already_loaded";
    case IMContactFileDownloadStateFailed:
      return "IMContactFileViewController_File_DownloadFailed";
    case IMContactFileDownloadStatePaused:
      return "IMContactFileViewController_File_Pausing";
    default:
      return {};
  }
}

// --- rows ---

const plat::KeyTable& IMContactFileCellViewModel::classKeys() {
  using M = IMContactFileCellViewModel;
  // Built once on top of the base class's keys. The names must match those the setters pass to
  // changeValueForKey().
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>("name", [](const M& m) { return plat::Value(m.name()); })
          .add<M>("descString", [](const M& m) { return plat::Value(m.descString()); })
          .add<M>("downLalbeText", [](const M& m) { return plat::Value(m.downLalbeText()); })
          .add<M>("downloadState",
                  [](const M& m) { return plat::Value(static_cast<long long>(m.downloadState())); });
  return table;
}

// As in the other setters, the assignment runs inside changeValueForKey() so that observers hear
// of it; writing the field directly would notify nobody.
void IMContactFileCellViewModel::setName(std::string name) {
  changeValueForKey("name", [&] { name_ = std::move(name); });
}
void IMContactFileCellViewModel::setDescString(std::string text) {
  changeValueForKey("descString", [&] { descString_ = std::move(text); });
}
void IMContactFileCellViewModel::setDownLalbeText(std::string text) {
  changeValueForKey("downLalbeText", [&] { downLalbeText_ = std::move(text); });
}
void IMContactFileCellViewModel::setDownloadState(std::int64_t state) {
  changeValueForKey("downloadState", [&] { downloadState_ = state; });
}

// --- page state ---

const plat::KeyTable& IMContactFileViewModel::classKeys() {
  using M = IMContactFileViewModel;
  // The list is exposed as its row count, 3 for three rows, and a missing error as an empty value.
  // Observers that need the rows read cellModelList().
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<M>("cellModelList",
                  [](const M& m) { return plat::Value(static_cast<long long>(m.cellModelList().size())); })
          .add<M>(
              "errorMessage",
              [](const M& m) { return m.errorMessage() ? plat::Value(*m.errorMessage()) : plat::Value(); })
          .add<M>("isRefreshing", [](const M& m) { return plat::Value(m.isRefreshing()); })
          .add<M>("isDeleting", [](const M& m) { return plat::Value(m.isDeleting()); });
  return table;
}

// Registration needs a shared pointer to the model, which does not exist yet inside the
// constructor.
std::shared_ptr<IMContactFileViewModel> IMContactFileViewModel::create(const std::string& conversationId) {
  auto model = std::make_shared<IMContactFileViewModel>(conversationId);
  IMContactFileModel::sharedInstance().addClient(model);
  CommonFileTransmissionManager::sharedInstance().addObserver(model);
  return model;
}

IMContactFileViewModel::IMContactFileViewModel(std::string conversationId)
    : conversationId_(std::move(conversationId)) {}

// The clearing matters for a zip shown in the "open in" menu: no dismissal clears its folder, so
// it stays until another file is opened or this model goes.
IMContactFileViewModel::~IMContactFileViewModel() {
  // The manager and the notify centre hold their members weakly; they drop this one by themselves.
  IMContactFileModel::sharedInstance().removeClient(this);
  clearPreviewFile();
}

std::weak_ptr<IMContactFileViewModel> IMContactFileViewModel::weakSelf() {
  return std::static_pointer_cast<IMContactFileViewModel>(plat::KeyValueObject::shared_from_this());
}

void IMContactFileViewModel::setCellModelList(std::vector<IMContactFileCellViewModelPtr> list) {
  changeValueForKey("cellModelList", [&] { cellModelList_ = std::move(list); });
}
void IMContactFileViewModel::setErrorMessage(std::optional<std::string> text) {
  changeValueForKey("errorMessage", [&] { errorMessage_ = std::move(text); });
}
void IMContactFileViewModel::setIsRefreshing(bool on) {
  changeValueForKey("isRefreshing", [&] { isRefreshing_ = on; });
}
void IMContactFileViewModel::setIsDeleting(bool on) {
  changeValueForKey("isDeleting", [&] { isDeleting_ = on; });
}

bool IMContactFileViewModel::refresh() {
  // One load at a time. Both outcomes in handleContactFileList() must end by clearing the flag, or
  // each later refresh would be turned away here.
  if (isRefreshing_) return false;
  setIsRefreshing(true);
  // Cleared up front so that a message present when the load ends is not left over from an earlier
  // failure.
  setErrorMessage(std::nullopt);
  auto weak = weakSelf();
  IMContactFileModel::sharedInstance().getContactFileListWithConversationId(
      conversationId_, false,
      [weak](std::optional<std::vector<IMContactFile>> files, const plat::Error& error) {
        if (auto self = weak.lock()) self->handleContactFileList(files, error);
      });
  return true;
}

void IMContactFileViewModel::handleContactFileList(const std::optional<std::vector<IMContactFile>>& files,
                                                   const plat::Error& error) {
  if (error || !files) {
    const auto info = vxr_VQJErrorInfo(error);
    // A folder the service does not know counts as a chat without files: the list becomes empty
    // and no error is set. Other errors keep the rows already shown.
    if (info && info->code == CSErrorCodeDentryNotFound) {
      setCellModelList({});
    } else {
      setErrorMessage(imsdkErrorDescription(error));
    }
    // Last, because the page reads the rows and the error when this flag drops.
    setIsRefreshing(false);
    return;
  }
  std::vector<IMContactFileCellViewModelPtr> rows;
  std::vector<std::string> ids, paths;
  for (const auto& file : *files) {
    auto row = createCellViewModelWithContactFile(file);
    // `ids` and `paths` are filled together so that equal indexes mean the same file. A file
    // lacking either is still listed, only not asked about: 3 files, one without a path, give 3
    // rows and 2 queries.
    if (!row->dentryId.empty() && !row->localPath.empty()) {
      ids.push_back(row->dentryId);
      paths.push_back(getLocalPathForCellModel(*row));
    }
    rows.push_back(std::move(row));
  }
  auto weak = weakSelf();
  // The rows wait in the callback until their states are known, so the list is published once,
  // already filled in. isRefreshing stays true until then.
  CommonFileTransmissionManager::sharedInstance().batchGetCommonFileListWithDentryIdList(
      ids, paths, [weak, rows](const std::vector<CommonFileInfo>& records) {
        auto self = weak.lock();
        if (!self) return;
        for (const auto& row : rows) {
          for (const auto& record : records) {
            // Only a record with size 0 describes the row, the same test as in
            // onCommonFileDownloadStateChanged(); a record of the same dentry with another size is
            // passed over. A row without a match keeps its initial state.
            if (record.dentryId == row->dentryId && record.size == 0) {
              configCellViewModelDownloadInfo(*row, record);
              break;
            }
          }
        }
        self->setCellModelList(rows);
        self->setIsRefreshing(false);
      });
}

// Each refresh builds new row objects, starting as not downloaded with progress 0; the manager's
// record then overrides that.
IMContactFileCellViewModelPtr IMContactFileViewModel::createCellViewModelWithContactFile(
    const IMContactFile& file) {
  auto row = std::make_shared<IMContactFileCellViewModel>();
  row->dentryId = file.dentryId;
  row->localPath = file.localPath;
  row->setName(file.name);
  row->md5 = file.md5;
  row->setDescString(file.descString);
  row->ownUserId = file.ownUserId;
  row->size = file.size;
  row->setDownloadState(IMContactFileDownloadStateNone);
  row->setDownLalbeText(IMBundleManager::localizedText(IMContactFileDownloadStateTextKey(0)));
  row->downloadProgress = 0;
  return row;
}

void IMContactFileViewModel::configCellViewModelDownloadInfo(IMContactFileCellViewModel& row,
                                                             const CommonFileInfo& info) {
  // Progress is a plain field that notifies nobody, so it is set before the state, whose observers
  // then find it current. It is taken even when the state is out of range: a state of 5 updates
  // the progress and leaves text and state alone.
  row.downloadProgress = info.downloadProgress;
  const auto state = static_cast<std::int64_t>(info.downloadState);
  if (state < 0 || state > 4) return;
  row.setDownLalbeText(IMBundleManager::localizedText(IMContactFileDownloadStateTextKey(state)));
  row.setDownloadState(state);
}

IMContactFileCellViewModelPtr IMContactFileViewModel::cellViewModelForDentryId(
    const std::string& dentryId) const {
  for (const auto& row : cellModelList_)
    if (row->dentryId == dentryId) return row;
  return nullptr;
}

// The manager is shared by the whole app, so reports for files not in this list are expected and
// dropped.
void IMContactFileViewModel::onCommonFileDownloadStateChanged(const CommonFileInfo& info) {
  if (info.size != 0) return;
  if (auto row = cellViewModelForDentryId(info.dentryId)) configCellViewModelDownloadInfo(*row, info);
}

// Tries the expected path first, then the one built from the dentry id. With neither on disk it
// still returns the expected path, possibly empty, so a caller that needs the file must check that
// it exists. The error code overload makes a failed check count as absent instead of throwing.
std::string IMContactFileViewModel::getLocalPathForCellModel(const IMContactFileCellViewModel& row) const {
  std::error_code ec;
  if (!row.localPath.empty() && fs::exists(row.localPath, ec)) return row.localPath;
  const auto byId = imcf_dentryPathFor(IMContactFileModel::contactFileFolder(), row.dentryId,
                                       IMContactFile::extensionOf(row.name()));
  if (byId && fs::exists(*byId, ec)) return *byId;
  return row.localPath;
}

// Starts the transfer and leaves the row as it is; progress and state arrive through
// onCommonFileDownloadStateChanged(), as they do after a pause.
void IMContactFileViewModel::downloadContactFile(const IMContactFileCellViewModelPtr& row) {
  if (!row) return;
  IMTrackEventManager::trackingEventName(kTrackEvent, "下载文件");
  // A row whose fields name no safe file has no target and cannot be downloaded.
  if (row->localPath.empty()) return;
  CommonFileTransmissionManager::sharedInstance().downloadWithDentryId(row->dentryId, "", row->localPath,
                                                                       row->md5, nullptr);
}

void IMContactFileViewModel::pauseContactFile(const IMContactFileCellViewModelPtr& row) {
  if (row) CommonFileTransmissionManager::sharedInstance().pauseDownloadWithDentryId(row->dentryId);
}

void IMContactFileViewModel::deleteContactFile(const IMContactFileCellViewModelPtr& row) {
  if (!row) return;
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  // Decided before anything is sent, so a refused delete never sets isDeleting. Having no current
  // user is refused the same way.
  if (!user || user->uid() != row->ownUserId) {
    setErrorMessage(IMBundleManager::localizedText("IMContactFileViewController_DeleteOthersFileError"));
    return;
  }
  setErrorMessage(std::nullopt);
  setIsDeleting(true);
  auto weak = weakSelf();
  IMContactFileModel::sharedInstance().deleteContactFile(
      conversationId_, row->dentryId, false, [weak, row](const plat::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        // Before the error, because the page hides its HUD on this change and would otherwise take
        // the error toast down with it.
        self->setIsDeleting(false);
        if (error) {
          self->setErrorMessage(imsdkErrorDescription(error));
          return;
        }
        // Edited as a copy and set back whole; erasing from the member directly would change the
        // list without telling observers.
        auto rows = self->cellModelList_;
        std::erase(rows, row);
        self->setCellModelList(std::move(rows));
      });
}

// Returns true when the page should present something, even if the link was refused;
// currentPreviewItemPlaced() tells the two apart. False covers a null row, a file not on disk and
// an unsafe name.
bool IMContactFileViewModel::openContactFile(const IMContactFileCellViewModelPtr& row) {
  if (!row) return false;
  IMTrackEventManager::trackingEventName(kTrackEvent, "打开文件");
  const std::string path = getLocalPathForCellModel(*row);
  std::error_code ec;
  if (path.empty() || !fs::exists(path, ec)) return false;
  // The copy goes into a folder of its own, so a file of the same name opened earlier is never
  // what shows, and the name (the peer's) cannot leave that folder.
  const std::string name = row->name();
  if (!imcf_isSafeFileNamePart(name)) return false;
  // Only after the checks above, so a tap that fails them leaves the current preview in place.
  clearPreviewFile();
  static std::atomic<unsigned> counter{0};
  const fs::path folder = fs::path(plat::Sandbox::temporary()) / "IMContactFilePreview" /
                          std::to_string(counter.fetch_add(1) + 1);
  // The counter starts over with each process, giving folders 1, 2 and so on, so a folder of the
  // same number may remain from an earlier run and is emptied first.
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const fs::path target = folder / name;
  // Linked there, not copied; a file that is no regular file of the app's own folders (a link out
  // of them, a pipe) is not put there, and the previewer says it cannot be previewed.
  plat::BoundedReadFailure failure{};
  currentPreviewItemPlaced_ = !ec && plat::linkForOpening(path, folder.string(), name, &failure);
  // The file can vanish between the existence check and the link. That case opens nothing and
  // removes the new folder, which clearPreviewFile() does not know about yet.
  if (!currentPreviewItemPlaced_ && failure == plat::BoundedReadFailure::NotFound) {
    fs::remove_all(folder, ec);
    return false;
  }
  previewFolder_ = folder.string();
  currentPreviewItem_ = target.string();
  return true;
}

// May be called repeatedly: without a folder it only resets the fields. Removing the folder takes
// the link away, while the downloaded file stays where it is.
void IMContactFileViewModel::clearPreviewFile() {
  if (!previewFolder_.empty()) {
    std::error_code ec;
    fs::remove_all(previewFolder_, ec);
  }
  previewFolder_.clear();
  currentPreviewItem_.clear();
  currentPreviewItemPlaced_ = false;
}

void IMContactFileViewModel::uploadContactFile(const std::string& localPath, const std::string& name,
                                               const std::string& otherName) {
  // The answer is dropped, so an upload changes neither the rows nor the error here; the new file
  // appears with a later refresh(). The callback captures nothing, so this model may go away
  // meanwhile.
  IMContactFileModel::sharedInstance().uploadContactFile(
      conversationId_, localPath, "", name, otherName, false,
      [](std::optional<IMContactFile>, const plat::Error&) {});
}
