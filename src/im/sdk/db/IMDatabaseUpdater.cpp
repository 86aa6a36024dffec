/*
 * Runs table statements on SQLite files, lists names from them, and reads or sets their
 * user_version. The methods that take a path work on a connection of their own, while
 * creatTableInQueue borrows the connection of a queue. Writers open through openMaybeEncrypto,
 * which runs a first statement on the file; the two readers use openWithRetry and add no table.
 */
#include "im/sdk/db/IMDatabaseUpdater.h"

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/SqliteDBEncryptManager.h"

namespace {

// A connection with the updater's 2 seconds of busy retry; nullptr when the file cannot be opened.
std::unique_ptr<sqlite::Database> openWithRetry(const std::string& path) {
  auto db = SqliteDBEncryptManager::openDatabase(path);
  if (!db) return nullptr;
  ZXU_LOG_IF_NOT_WRITTEN(db->executeUpdate("PRAGMA busy_timeout = 2000"),
                         "a statement meeting another writer fails at once");
  return db;
}

}  // namespace

// SQLite reads a file only when a statement needs it, so opening alone does not show that the
// content is usable. The CREATE TABLE forces that access, and a file that fails it is refused
// here, before the caller's work starts.
std::unique_ptr<sqlite::Database> IMDatabaseUpdater::openMaybeEncrypto(const std::string& path) {
  auto db = openWithRetry(path);
  if (!db) return nullptr;
  if (!db->executeUpdate("CREATE TABLE IF NOT EXISTS testencrypto (column1 integer)")) return nullptr;
  return db;
}

// A failed statement does not stop the others: if the second of three fails, the first and third
// can still be committed and the answer is false. A null queue counts as nothing to do and answers
// true.
bool IMDatabaseUpdater::creatTableInQueue(const std::shared_ptr<IMDatabaseQueue>& queue,
                                          const std::vector<std::string>& statements) {
  if (!queue) return true;
  bool allSucceeded = true;
  const bool ran = queue->inDatabase([&](sqlite::Database& db) {
    sqlite::Transaction transaction(db);
    for (const auto& statement : statements) {
      if (!db.executeUpdate(statement)) {
        ZXU_LOG_ERROR("error:{} {}", statement, db.lastErrorMessage());
        allSucceeded = false;
      }
    }
    // Committed whatever the statements answered; a commit that fails stored none of them.
    if (!transaction.commit()) {
      ZXU_LOG_ERROR("error: commit {}", db.lastErrorMessage());
      allSucceeded = false;
    }
  });
  return ran && allSucceeded;
}

bool IMDatabaseUpdater::updateDatabaseWithPath(const std::string& path,
                                               const std::vector<std::string>& statements) {
  auto db = openMaybeEncrypto(path);
  if (!db) return false;
  sqlite::Transaction transaction(*db);
  // Without an open transaction each statement would commit by itself and the rollback below could
  // undo nothing.
  if (!transaction.began()) return false;
  bool allSucceeded = true;
  for (const auto& statement : statements) {
    if (!db->executeUpdate(statement)) allSucceeded = false;
  }
  if (!allSucceeded) {
    transaction.rollback();
    return false;
  }
  return transaction.commit();
}

std::optional<std::vector<std::string>> IMDatabaseUpdater::getDatabaseTableList(const std::string& path,
                                                                                const std::string& query) {
  auto db = openWithRetry(path);
  if (!db) return std::nullopt;
  const auto rows = db->executeQuery(query);
  if (!rows) return std::nullopt;
  std::vector<std::string> names;
  // The query has to return a column called "name"; no rows give an empty list, which differs from
  // the nullopt of a failure.
  for (const auto row : *rows)
    names.push_back(row["name"].stringValue());
  return names;
}

std::optional<std::uint16_t> IMDatabaseUpdater::getDatabeseVersion(const std::string& path) {
  auto db = openWithRetry(path);
  if (!db) return std::nullopt;
  const auto rows = db->executeQuery("PRAGMA user_version");
  if (!rows || rows->empty()) return std::nullopt;
  // Only the low 16 bits are kept, so a stored 65537 reads as 1; values written by
  // setDatabaseVersion fit.
  return static_cast<std::uint16_t>(rows->front()["user_version"].integerValue());
}

bool IMDatabaseUpdater::setDatabaseVersion(const std::string& path, std::uint16_t version) {
  auto db = openMaybeEncrypto(path);
  if (!db) return false;
  return db->executeUpdate("PRAGMA user_version=" + std::to_string(version));
}
