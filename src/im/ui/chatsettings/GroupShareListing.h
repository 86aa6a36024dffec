#pragma once
// The listing and row state that the shared-folder pages have in common: the folder's session
// and path (written by background loads and session refreshes, read on the main queue), the
// listing of the folder, rows built from its entries, the stored download states merged into
// them, and the transfer reports applied to the listed rows.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "contentservice/CSDentry.h"
#include "filetransfer/CommonDowdloaderNotifyCenter.h"
#include "im/ui/chatsettings/GroupShareModel.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class GroupShareListing {
 public:
  static constexpr std::uint32_t kListLimit = 1000;
  static constexpr const char* kListOrder = "updateAt desc";
  static constexpr const char* kFolderNotFound = "CS/DENTRY_NOT_FOUND";

  // The folder's {"session", "path"}, or nothing; called on a background queue.
  using SessionSource = std::function<std::optional<plat::Value>()>;
  // The row of an entry that passed the common skip rules, with the common fields still to be
  // filled; nothing leaves the entry out.
  using RowMaker = std::function<GroupShareModelPtr(const CSDentry& entry)>;
  using ListCompletion = std::function<void(const plat::Error& error, const CSDentryList& entries)>;

  explicit GroupShareListing(std::string saveFolder) : saveFolder_(std::move(saveFolder)) {}

  const std::string& saveFolder() const { return saveFolder_; }
  std::string currentSession() const;
  void setCurrentSession(std::string session);
  std::string currentPath() const;
  // Stores the session and path of a {"session", "path"} answer (both empty for none); answers
  // the session.
  std::string store(const std::optional<plat::Value>& answer);

  // On a global queue: the session, stored, then the folder's entries ("updateAt desc", 1000);
  // the completion runs on the main queue unless `alive` has expired by then.
  static void list(const std::shared_ptr<GroupShareListing>& listing, SessionSource source,
                   std::weak_ptr<void> alive, ListCompletion completion);

  // Rows of the listed files, in listing order: folders and entries without a type, an entry
  // id or an MD5 are skipped. The local path is the save folder's MD5-and-extension name (none
  // when the server's fields are unsafe), the status says whether that file is there, the
  // description is the size and the update date.
  std::vector<GroupShareModelPtr> buildRows(const CSDentryList& entries, const RowMaker& maker = {}) const;
  // Merges the stored download states of the rows' files (size-0 records only: the others are
  // thumbnails), then hands the rows over on the main queue.
  static void mergeStoredStates(std::vector<GroupShareModelPtr> rows,
                                std::function<void(std::vector<GroupShareModelPtr>)> completion);
  // Applies a transfer report to the listed row of its file; answers that row.
  static GroupShareModelPtr applyReport(const CommonFileInfo& info,
                                        const std::vector<GroupShareModelPtr>& rows);

  // A row the server deleted: out of the listed rows, with its downloaded copy; answers the row's
  // index (none when it is no longer listed).
  template <typename Row>
  static std::optional<long> removeDeletedRow(std::vector<Row>& rows, const Row& row) {
    const auto found = std::find(rows.begin(), rows.end(), row);
    if (found == rows.end()) return std::nullopt;
    const long index = static_cast<long>(found - rows.begin());
    rows.erase(found);
    removeLocalCopy(*row);
    return index;
  }

  static GroupShareModelPtr searchModelWithDentryId(const std::string& dentryId,
                                                    const std::vector<GroupShareModelPtr>& rows);
  static void removeLocalCopy(const GroupShareModel& row);
  // A file holding at least one byte; an empty file there is deleted.
  static bool checkFileExistAtPath(const std::string& path);
  static std::string convertByteToString(std::uint64_t bytes);
  // The session of a {"session", "path"} answer; empty for none.
  static std::string sessionOf(const std::optional<plat::Value>& answer);

 private:
  const std::string saveFolder_;
  mutable std::mutex mutex_;
  std::string session_;
  std::string path_;
};
