/*
 * Turns transfer records into parameterised SQL on one table and hands the results back on the
 * main queue. Saving and deleting pass their statement to runUpdate, while the query builds its
 * own SELECT. Each statement is first queued on the action queue and takes the connection from the
 * database queue inside that block. The object must be held by a shared_ptr, because the queued
 * blocks reach it through a weak pointer.
 */
#include "filetransfer/CommonFileDB.h"

#include "filetransfer/CommonFileDatabaseManager.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"

namespace {

// A database that never opened answers every statement with this, so callers are not left waiting.
plat::Error notOpenError() {
  return plat::Error::withDescription(CommonFileDB::kErrorDomain, 1,
                                      "The file-transfer records are not open.");
}

}  // namespace

void CommonFileDB::saveCommonFile(const CommonFileInfo& file, ErrorCompletion completion) {
  // The MD5 has no column of its own: it lives in sReserve1, and the query reads it back from
  // there. REPLACE swaps the whole row of an existing key, so any column not named here falls back
  // to NULL.
  runUpdate(std::string("INSERT OR REPLACE INTO ") + kTableName +
                " (dentryId, downloadState, sReserve1) VALUES (?, ?, ?)",
            {plat::Value(file.dbDentryId), plat::Value(static_cast<std::uint64_t>(file.downloadState)),
             plat::Value(file.md5)},
            std::move(completion));
}

void CommonFileDB::deleteCommonFileWithDbDentryId(const std::string& dbDentryId, ErrorCompletion completion) {
  runUpdate(std::string("DELETE FROM ") + kTableName + " WHERE dentryId = ?", {plat::Value(dbDentryId)},
            std::move(completion));
}

void CommonFileDB::runUpdate(std::string sql, std::vector<plat::Value> args, ErrorCompletion completion) {
  const auto queue = databaseSource_->dbActionQueue();
  if (!queue) {
    if (completion) plat::dispatchMainAsync([completion] { completion(notOpenError()); });
    return;
  }
  // If the object is gone when the block starts, neither the statement nor the completion runs, so
  // the owner has to outlive the work it queues.
  std::weak_ptr<CommonFileDB> weak = weak_from_this();
  queue->async([weak, sql = std::move(sql), args = std::move(args), completion = std::move(completion)] {
    auto self = weak.lock();
    if (!self) return;
    plat::Error error;
    // The database queue is looked up when the block runs, not when the call is made. An error
    // left at its default tells the completion that the statement succeeded.
    if (auto db = self->databaseSource_->dataBaseQueue()) {
      db->inDatabase([&](sqlite::Database& d) {
        if (!d.executeUpdate(sql, args)) error = d.lastError();
      });
    } else {
      error = notOpenError();
    }
    if (completion) plat::dispatchMainAsync([completion, error] { completion(error); });
  });
}

void CommonFileDB::queryCommonFileListWithDbDentryIdList(const std::vector<std::string>& keys,
                                                         ListCompletion completion) {
  const auto queue = databaseSource_->dbActionQueue();
  if (!queue || keys.empty()) {
    if (completion) plat::dispatchMainAsync([completion] { completion({}); });
    return;
  }
  std::weak_ptr<CommonFileDB> weak = weak_from_this();
  queue->async([weak, keys, completion = std::move(completion)] {
    auto self = weak.lock();
    if (!self) return;
    std::vector<CommonFileInfo> files;
    if (auto db = self->databaseSource_->dataBaseQueue()) {
      std::string placeholders;
      std::vector<plat::Value> args;
      // Two keys give "?, ?" and two bound values in the same order, so key text never becomes
      // part of the SQL. A key listed twice still yields one row.
      for (const auto& key : keys) {
        placeholders += placeholders.empty() ? "?" : ", ?";
        args.emplace_back(key);
      }
      db->inDatabase([&](sqlite::Database& d) {
        const auto rows = d.executeQuery(
            std::string("SELECT * FROM ") + kTableName + " WHERE dentryId IN (" + placeholders + ")", args);
        if (!rows) return;
        for (const auto& row : *rows) {
          CommonFileInfo file;
          // The dentryId column holds the full record key, not the bare entry id. The entry id,
          // size and path stay at their defaults, so callers match rows by dbDentryId.
          file.dbDentryId = row["dentryId"].stringValue();
          file.downloadState = static_cast<CommonFileDownloadState>(row["downloadState"].integerValue());
          file.md5 = row["sReserve1"].stringValue();
          files.push_back(std::move(file));
        }
      });
    }
    if (completion) plat::dispatchMainAsync([completion, files = std::move(files)] { completion(files); });
  });
}
