/*
 * Turns a shared folder on the server into rows with a download state. list fetches the session
 * and the entries on a background queue and reports on the main one; buildRows makes rows of the
 * usable entries and takes a first status from the disk; mergeStoredStates then lays the transfer
 * manager's records over it, and applyReport does the same for later reports. Session and path are
 * read and written under one mutex, because those queues share them. Records find their rows by
 * dentryId.
 */
#include "im/ui/chatsettings/GroupShareListing.h"

#include <filesystem>
#include <system_error>

#include "filetransfer/CommonFileTransmissionManager.h"
#include "im/ui/chatsettings/IMContactFileWrapper.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/DispatchQueue.h"

namespace fs = std::filesystem;

std::string GroupShareListing::currentSession() const {
  std::lock_guard lock(mutex_);
  return session_;
}

void GroupShareListing::setCurrentSession(std::string session) {
  std::lock_guard lock(mutex_);
  session_ = std::move(session);
}

std::string GroupShareListing::currentPath() const {
  std::lock_guard lock(mutex_);
  return path_;
}

std::string GroupShareListing::sessionOf(const std::optional<plat::Value>& answer) {
  if (!answer) return {};
  const plat::Value& session = (*answer)["session"];
  return session.isString() ? session.stringValue() : std::string();
}

std::string GroupShareListing::store(const std::optional<plat::Value>& answer) {
  std::string session = sessionOf(answer);
  std::string path;
  if (answer && (*answer)["path"].isString()) path = (*answer)["path"].stringValue();
  std::lock_guard lock(mutex_);
  // Copied, not moved, since the same value is returned: the caller goes on with the session of
  // this answer even if another thread stores a new one meanwhile.
  session_ = session;
  path_ = std::move(path);
  return session;
}

void GroupShareListing::list(const std::shared_ptr<GroupShareListing>& listing, SessionSource source,
                             std::weak_ptr<void> alive, ListCompletion completion) {
  // The closure owns the listing, so the members it writes outlast a page that goes away during
  // the request; alive only decides whether the work is still wanted.
  plat::DispatchQueue::global()->async([listing, source = std::move(source), alive,
                                        completion = std::move(completion)] {
    if (alive.expired()) return;
    const std::string session = listing->store(source ? source() : std::nullopt);
    plat::Error error;
    auto entries = CSDentry::list(session, "", listing->currentPath(), "", kListOrder, kListLimit, &error);
    // A missing list without an error becomes one, so that the completion cannot take it for an
    // empty folder.
    if (!error && !entries) error = plat::Error("CS", -1);
    plat::DispatchQueue::main()->async([alive, completion, error, entries = std::move(entries)] {
      if (alive.expired() || !completion) return;
      completion(error, entries ? *entries : CSDentryList());
    });
  });
}

std::vector<GroupShareModelPtr> GroupShareListing::buildRows(const CSDentryList& entries,
                                                             const RowMaker& maker) const {
  std::vector<GroupShareModelPtr> rows;
  // Read once, so all rows of one listing carry the same session.
  const std::string session = currentSession();
  for (const auto& entry : entries) {
    // Folders have no MD5.
    if (!entry || entry->type.empty() || !entry->inode || entry->inode->md5.empty() ||
        entry->dentryId.empty())
      continue;
    auto row = maker ? maker(*entry) : std::make_shared<GroupShareModel>();
    if (!row) continue;
    row->fileName = entry->name;
    row->dentryId = entry->dentryId;
    row->size = entry->inode->size;
    row->md5 = entry->inode->md5;
    // An empty path marks a row without a usable local name: it counts as not downloaded here and
    // is left out of the request in mergeStoredStates.
    row->localPath =
        GroupShareModel::localPathFor(saveFolder_, row->md5, GroupShareModel::lowerExtension(row->fileName))
            .value_or(std::string());
    row->session = session;
    row->scope = entry->scope;
    row->setStatus(!row->localPath.empty() && checkFileExistAtPath(row->localPath)
                       ? GroupShareModel::kDownloaded
                       : GroupShareModel::kNotDownloaded);
    const plat::Date date{static_cast<double>(entry->updateAt / 1000)};
    row->descString =
        convertByteToString(row->size) + "    " + plat::DateFormatter("yyyy-MM-dd").stringFromDate(date);
    rows.push_back(std::move(row));
  }
  return rows;
}

void GroupShareListing::mergeStoredStates(std::vector<GroupShareModelPtr> rows,
                                          std::function<void(std::vector<GroupShareModelPtr>)> completion) {
  std::vector<std::string> ids, paths;
  for (const auto& row : rows) {
    // ids and paths run in parallel, so a row is skipped in both or in neither.
    if (row->dentryId.empty() || row->localPath.empty()) continue;
    ids.push_back(row->dentryId);
    paths.push_back(row->localPath);
  }
  CommonFileTransmissionManager::sharedInstance().batchGetCommonFileListWithDentryIdList(
      ids, paths, [rows, completion](const std::vector<CommonFileInfo>& records) {
        for (const auto& record : records)
          applyReport(record, rows);
        if (completion) completion(rows);
      });
}

GroupShareModelPtr GroupShareListing::applyReport(const CommonFileInfo& info,
                                                  const std::vector<GroupShareModelPtr>& rows) {
  // Other sizes are thumbnails.
  if (info.size != 0) return nullptr;
  const auto row = searchModelWithDentryId(info.dentryId, rows);
  if (row) row->applyTransferRecord(info);
  return row;
}

GroupShareModelPtr GroupShareListing::searchModelWithDentryId(const std::string& dentryId,
                                                              const std::vector<GroupShareModelPtr>& rows) {
  // The first match wins. A null row would be dereferenced here; buildRows leaves null rows out.
  for (const auto& row : rows)
    if (row->dentryId == dentryId) return row;
  return nullptr;
}

bool GroupShareListing::checkFileExistAtPath(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  // On an error file_size returns the largest value, which is above 0, so ec has to be checked as
  // well.
  if (fs::file_size(path, ec) > 0 && !ec) return true;
  fs::remove(path, ec);
  return false;
}

std::string GroupShareListing::convertByteToString(std::uint64_t bytes) {
  return IMContactFileWrapper::convertByteToString(bytes);
}

void GroupShareListing::removeLocalCopy(const GroupShareModel& row) {
  std::error_code ec;
  // The overload with an error code keeps a failed removal from throwing; a file already gone is
  // no error.
  if (!row.localPath.empty()) fs::remove(row.localPath, ec);
}
