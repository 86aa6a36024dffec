/*
 * Holds the status rules of a shared file's row. A transfer record goes through
 * applyTransferRecord, which maps its state to a row status and assigns it with setStatus, whose
 * announcement lets observers such as the cell redraw.
 */
#include "im/ui/chatsettings/GroupShareModel.h"

#include <algorithm>
#include <cctype>

#include "filetransfer/CommonFileInfo.h"
#include "im/ui/chatsettings/IMContactFile.h"

const plat::KeyTable& GroupShareModel::classKeys() {
  using M = GroupShareModel;
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys()).add<M>("status", [](const M& m) {
        return plat::Value(static_cast<long long>(m.status()));
      });
  return table;
}

void GroupShareModel::setStatus(std::int64_t status) {
  changeValueForKey("status", [&] { status_ = status; });
}

std::optional<std::int64_t> GroupShareModel::statusForTransferState(std::int64_t transferState) {
  if (transferState < 0 || transferState > 4) return std::nullopt;
  // State 0 becomes kNotDownloaded (1) and state 4 becomes kPaused (5).
  return transferState + 1;
}

void GroupShareModel::applyTransferRecord(const CommonFileInfo& record) {
  // Progress comes first: setStatus announces the change, and GroupShareCell::showStatus then
  // reads downloadProgress for its ring.
  downloadProgress = record.downloadProgress;
  if (const auto status = statusForTransferState(static_cast<std::int64_t>(record.downloadState)))
    setStatus(*status);
}

std::string GroupShareModel::statusTextKey(std::int64_t status) {
  switch (status) {
    case kNotDownloaded:
      return "FileMessageCell_UnDownload";
    case kDownloading:
      return "GroupShareModel_loading";
    case kDownloaded:
      return "GroupShareModel_already_loaded";
    case kFailed:
      return "IMContactFileViewController_File_DownloadFailed";
    case kPaused:
      return "IMContactFileViewController_File_Pausing";
    default:
      return {};
  }
}

std::string GroupShareModel::lowerExtension(const std::string& fileName) {
  std::string ext = IMContactFile::extensionOf(fileName);
  // tolower is undefined for negative char values, hence the unsigned char.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::optional<std::string> GroupShareModel::localPathFor(const std::string& folder, const std::string& md5,
                                                         const std::string& extension) {
  if (folder.empty() || !imcf_isMd5Text(md5)) return std::nullopt;
  if (!extension.empty() && !imcf_isSafeFileNamePart(extension)) return std::nullopt;
  // Files with the same MD5 and extension share one path. An empty extension leaves the name
  // ending in the dot.
  return folder + "/" + md5 + "." + extension;
}
