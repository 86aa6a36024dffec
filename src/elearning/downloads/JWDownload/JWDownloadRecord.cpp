/*
 * Reads and writes the rows of download tasks and question packs through the shared ORM handle,
 * which database() fetches and whose tables it makes on first use. A task row is read into values
 * by fromRow() and goes back through save(), which updates when the row id is known and inserts
 * otherwise. A pack row has its key as primary key, so its save simply replaces what was there.
 * Failures come back as false, an empty optional or an empty list.
 */
#include "elearning/downloads/JWDownload/JWDownloadRecord.h"

#include "foundation/orm/ZXUSQLiteORM.h"
#include "foundation/orm/sqlite/Database.h"

namespace {

// The key is neither unique nor the primary key here, so the table itself permits several rows
// with one key; a row's identity is its rowId.
constexpr const char* kCreateRecords =
    "CREATE TABLE IF NOT EXISTS \"JWDownloadRecord\" (\"rowId\" INTEGER PRIMARY KEY AUTOINCREMENT, "
    "\"key\" TEXT, \"onlySeneque\" INTEGER, \"fileName\" TEXT, \"url\" TEXT, \"localPath\" TEXT, "
    "\"downTempPath\" TEXT, \"fileSize\" INTEGER, \"downSize\" INTEGER, \"urls\" TEXT, \"script1\" TEXT, "
    "\"script2\" TEXT, \"status\" INTEGER)";
// targetId and courseId have no declared type, so SQLite keeps each value in the type it was bound
// with, a number as a number and a text as a text.
constexpr const char* kCreatePacks =
    "CREATE TABLE IF NOT EXISTS \"JWQuestionDownloadRecord\" (\"key\" TEXT PRIMARY KEY, \"targetId\", "
    "\"courseId\", \"curDownIndex\" INTEGER)";
// Shared by both SELECTs on the task table. It has to name each column that fromRow() reads.
constexpr const char* kColumns =
    "\"rowId\", \"key\", \"onlySeneque\", \"fileName\", \"url\", \"localPath\", \"downTempPath\", "
    "\"fileSize\", "
    "\"downSize\", \"urls\", \"script1\", \"script2\", \"status\"";

// The tables are made once per database handle (a new sandbox gives a new handle). Rows are
// written from the main thread only.
std::shared_ptr<ZXUSQLiteORM> database() {
  // Held weakly so that this note of the prepared handle does not keep an old database alive. A
  // handle that is gone locks to null, differs from the current one, and the tables are made
  // again.
  static std::weak_ptr<ZXUSQLiteORM> prepared;
  auto orm = ZXUSQLiteORM::defaultORM();
  // Tables that could not be made are tried again by the next use.
  if (orm && prepared.lock() != orm && orm->executeUpdate(kCreateRecords) && orm->executeUpdate(kCreatePacks))
    prepared = orm;
  // The handle is returned even when a table could not be made; the statements that follow then
  // report the failure themselves.
  return orm;
}

// Apart from the row id the columns stay as untyped values, so save() can bind them again without
// a conversion. The row id set here is what makes a later save() an update.
JWDownloadRecord fromRow(const sqlite::Row& row) {
  JWDownloadRecord record;
  record.rowId = row["rowId"].integerValue();
  record.key = row["key"];
  record.onlySeneque = row["onlySeneque"];
  record.fileName = row["fileName"];
  record.url = row["url"];
  record.localPath = row["localPath"];
  record.downTempPath = row["downTempPath"];
  record.fileSize = row["fileSize"];
  record.downSize = row["downSize"];
  record.urls = row["urls"];
  record.script1 = row["script1"];
  record.script2 = row["script2"];
  record.status = row["status"];
  return record;
}

}  // namespace

// No database, a failed query and no such row all give the same empty answer. With several rows
// for one key the lowest rowId wins.
std::optional<JWDownloadRecord> JWDownloadRecord::firstWithKey(const std::string& key) {
  const auto orm = database();
  if (!orm) return std::nullopt;
  const auto rows =
      orm->executeQuery(std::string("SELECT ") + kColumns +
                            " FROM \"JWDownloadRecord\" WHERE \"key\" = ? ORDER BY \"rowId\" LIMIT 1",
                        {plat::Value(key)});
  if (!rows || rows->empty()) return std::nullopt;
  return fromRow(rows->front());
}

// An empty list can mean an empty table as well as a database that could not be opened or read.
std::vector<JWDownloadRecord> JWDownloadRecord::allRecords() {
  std::vector<JWDownloadRecord> records;
  const auto orm = database();
  if (!orm) return records;
  const auto rows =
      orm->executeQuery(std::string("SELECT ") + kColumns + " FROM \"JWDownloadRecord\" ORDER BY \"rowId\"");
  if (!rows) return records;
  for (const auto row : *rows)
    records.push_back(fromRow(row));
  return records;
}

// The row id member changes only after success, so a failed insert leaves the record without one
// and the next save() tries an insert again.
bool JWDownloadRecord::save() {
  const auto orm = database();
  if (!orm) return false;
  // The order has to match the placeholders of both statements below: twelve values for the
  // insert, and the same twelve for the update with the row id bound as the thirteenth.
  const std::vector<plat::Value> values = {key,      onlySeneque, fileName, url,     localPath, downTempPath,
                                           fileSize, downSize,    urls,     script1, script2,   status};
  std::optional<std::int64_t> stored;
  // One unit of work: the new row's id is this connection's, and the row is read back before the
  // save counts as done.
  orm->inDatabase([&](sqlite::Database& db) {
    if (rowId) {
      auto arguments = values;
      arguments.push_back(plat::Value(*rowId));
      // An UPDATE that matches no row is no error to SQLite. The count of changed rows catches a
      // row deleted meanwhile, so the save then fails.
      if (!db.executeUpdate(
              "UPDATE \"JWDownloadRecord\" SET \"key\" = ?, \"onlySeneque\" = ?, \"fileName\" = ?, \"url\" = "
              "?, "
              "\"localPath\" = ?, \"downTempPath\" = ?, \"fileSize\" = ?, \"downSize\" = ?, \"urls\" = ?, "
              "\"script1\" = ?, \"script2\" = ?, \"status\" = ? WHERE \"rowId\" = ?",
              arguments) ||
          db.changes() != 1)
        return;
      stored = *rowId;
    } else {
      if (!db.executeUpdate(
              "INSERT INTO \"JWDownloadRecord\" (\"key\", \"onlySeneque\", \"fileName\", \"url\", "
              "\"localPath\", "
              "\"downTempPath\", \"fileSize\", \"downSize\", \"urls\", \"script1\", \"script2\", \"status\") "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              values))
        return;
      stored = db.lastInsertRowId();
    }
    const auto back = db.executeScalar("SELECT count(*) FROM \"JWDownloadRecord\" WHERE \"rowId\" = ?",
                                       {plat::Value(*stored)});
    if (!back || back->integerValue() != 1) stored.reset();
  });
  if (!stored) return false;
  rowId = stored;
  return true;
}

// Removes all rows with this key, not just the first one that firstWithKey() would answer.
bool JWDownloadRecord::deleteWithKey(const std::string& key) {
  const auto orm = database();
  return orm && orm->executeUpdate("DELETE FROM \"JWDownloadRecord\" WHERE \"key\" = ?", {plat::Value(key)});
}

std::optional<JWQuestionDownloadRecord> JWQuestionDownloadRecord::withKey(const std::string& key) {
  const auto orm = database();
  if (!orm) return std::nullopt;
  const auto rows = orm->executeQuery(
      "SELECT \"key\", \"targetId\", \"courseId\", \"curDownIndex\" FROM \"JWQuestionDownloadRecord\" WHERE "
      "\"key\" = ?",
      {plat::Value(key)});
  if (!rows || rows->empty()) return std::nullopt;
  const auto row = rows->front();
  JWQuestionDownloadRecord record;
  record.key = key;
  record.targetId = row["targetId"];
  record.courseId = row["courseId"];
  record.curDownIndex = row["curDownIndex"].integerValue();
  return record;
}

// The primary key makes this one statement serve for a new pack and for a later position of the
// same pack; the old row is replaced whole.
bool JWQuestionDownloadRecord::save() const {
  const auto orm = database();
  return orm &&
         orm->executeUpdate(
             "INSERT OR REPLACE INTO \"JWQuestionDownloadRecord\" (\"key\", \"targetId\", \"courseId\", "
             "\"curDownIndex\") VALUES (?, ?, ?, ?)",
             {plat::Value(key), targetId, courseId, plat::Value(curDownIndex)});
}

bool JWQuestionDownloadRecord::deleteWithKey(const std::string& key) {
  const auto orm = database();
  return orm &&
         orm->executeUpdate("DELETE FROM \"JWQuestionDownloadRecord\" WHERE \"key\" = ?", {plat::Value(key)});
}
