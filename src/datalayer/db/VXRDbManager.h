#pragma once
// The owner of basic.db in <documents>/"0"/"db": it opens the file once, hands out its database
// queue, keeps the bookkeeping tables table_dict and index_dict, and brings every table of a
// schema up to the version the schema declares.
//
// A schema is a JSON array of table entries, applied in order:
//   {"table_name": T, "version": yyyymmdd, "columns": [[name, type, default], ...],
//    "index": [{"name": I, "version": v, "columns": "a,b"}, ...]}
// A column entry's default text goes into the statement as it stands ("''", "0",
// "(datetime('now', 'localtime'))"); the type "AUTOINCREMENT" (any case) makes the column the
// integer auto-increment key; an entry named "primary key" carries the key column list as its
// second text. Schemas are program constants: only their identifiers are checked (see
// VXRDbUtil), their types and defaults are trusted.
//
// Each table is migrated all-or-nothing inside one savepoint: a column added, a table rebuilt
// under a new key (rows copied, the old table dropped only after the copy, its recorded indexes
// made again), and the version recorded only when all of it worked. A table whose migration
// failed keeps its rows and its old version, so the next start tries again.

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "datalayer/db/VXRDatabaseQueue.h"
#include "platform/base/Value.h"

class VXRDbManager {
 public:
  static constexpr const char* kDbName = "basic.db";

  // Created once per process: opens the file and makes the bookkeeping tables.
  static std::shared_ptr<VXRDbManager> sharedInstance();
  // Forgets the shared manager (the file closes once nothing holds its queue); the next
  // sharedInstance opens the file of the then current sandbox. For tests.
  static void resetSharedInstance();

  VXRDbManager();
  VXRDbManager(const VXRDbManager&) = delete;
  VXRDbManager& operator=(const VXRDbManager&) = delete;

  const std::string& dbName() const { return dbName_; }
  // The open queue; opens it when there is none yet. nullptr when the folder cannot be made or
  // the file cannot be opened (the next call tries again). Inside a unit of work of a queue, that
  // queue: a running unit's statements all go through its own connection.
  std::shared_ptr<VXRDatabaseQueue> getDatabaseQueue();

  // Makes table_dict and index_dict when they do not exist.
  void chkTable();

  // Applies the schema text every data layer starts from (the cache, key map and pending tables).
  void updateBuiltInSchema();
  // updateTableDict for each table entry, in order.
  void batchUpdateTableSchema(const plat::Value& tables);
  // Brings one table and its indexes up to date. Answers whether the table is now at the
  // declared version (also when it already was).
  [[nodiscard]] bool updateTableDict(const plat::Value& entry);
  // alterTable when the table exists, else createTable.
  [[nodiscard]] bool modifyTableSchema(const std::string& table, const plat::Value& columns);
  [[nodiscard]] bool createTable(const std::string& table, const plat::Value& columns);
  // Adds the declared columns the table lacks, drops the recorded ones no longer declared (an
  // SQLite that refuses leaves them, with their defaults), and rebuilds the table unless the
  // old and new key lists are both present and equal.
  [[nodiscard]] bool alterTable(const std::string& table, const plat::Value& columns);
  // Rebuilds the table under the new definition, keeping its rows and its recorded indexes.
  [[nodiscard]] bool alertTableWhenPrimaryKeyChanged(const std::string& table, const plat::Value& columns);
  // The column list recorded for the table; nothing when no record exists.
  std::optional<plat::Value> dictForTable(const std::string& table);

  // updateIndexDict for each entry, each naming its own "tableName".
  void batchUpdateTableIndex(const plat::Value& indexes);
  // Brings one index up to date; `table` overrides the entry's "tableName". Answers whether the
  // index is now at the declared version.
  [[nodiscard]] bool updateIndexDict(const plat::Value& index, const std::optional<std::string>& table);
  // Drops the index if it exists, then creates it.
  [[nodiscard]] bool modifyIndex(const std::string& index, const std::string& table,
                                 const std::string& fieldList);

  // Whether the file holds a table of that name (compared without case).
  bool tableExists(const std::string& table);

  // n letters drawn uniformly from "a" to "z".
  static std::string getRandomStringWithLength(int n);

 private:
  [[nodiscard]] bool recreateRecordedIndexes(const std::string& table);

  std::mutex mutex_;
  std::shared_ptr<VXRDatabaseQueue> dbQueue_;
  std::string dbName_;
};
