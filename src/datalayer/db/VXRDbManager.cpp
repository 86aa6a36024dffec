/*
 * Brings the tables and indexes of one SQLite file to the versions a schema declares and records
 * those versions in table_dict and index_dict. A table entry enters at updateTableDict, which
 * compares versions and has the table created or altered; alterTable changes columns in place and
 * passes on to a rebuild unless the key stayed the same. The steps fetch the queue anew through
 * getDatabaseQueue, which inside a running unit yields the same connection, so nested steps fall
 * under the outer savepoint. chkTable must have run first, because the version lookups read its
 * two tables.
 */
#include "datalayer/db/VXRDbManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "datalayer/db/VXRDbSchema.h"
#include "datalayer/db/VXRDbUtil.h"
#include "datalayer/db/ZXUSandbox+VXRDataLayer.h"
#include "foundation/ZXUBundlePaths.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "platform/base/ResetRegistry.h"

namespace {

// Compared exactly, case included: an entry spelled "PRIMARY KEY" would be handled as an ordinary
// column.
constexpr const char* kPrimaryKey = "primary key";
// Nested savepoints share this one name. SQLite matches a name to the innermost savepoint open
// under it, so an inner release or rollback leaves the outer one alone.
constexpr const char* kSavepoint = "vxr_schema";

// Guards sharedManager. sharedInstance takes it before the manager's own mutex_, so code holding
// mutex_ must not call sharedInstance.
std::mutex sharedMutex;
std::shared_ptr<VXRDbManager> sharedManager;

struct ColumnEntry {
  std::string name;
  std::string type;  // for the key entry: its column list
  std::string defaultText;

  bool isKey() const { return name == kPrimaryKey; }
  // The whole type text has to match: "AutoIncrement" counts, "integer autoincrement" does not.
  bool isAutoIncrement() const {
    std::string upper = type;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return upper == "AUTOINCREMENT";
  }
};

// Declared types are words with an optional size ("varchar", "int", "decimal(10,2)").
bool isValidType(const std::string& type) {
  // The type goes into the statement unquoted, so quotes, semicolons and other punctuation are
  // refused. An empty type passes, which SQLite accepts for a column.
  return std::all_of(type.begin(), type.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == ' ' || c == '(' || c == ')' || c == ',';
  });
}

// The entries of a "columns" list; nothing when the list is not a list of [name, type, default].
std::optional<std::vector<ColumnEntry>> parseColumns(const plat::Value& columns) {
  if (!columns.isArray()) return std::nullopt;
  std::vector<ColumnEntry> entries;
  for (const auto& item : columns.arrayItems()) {
    // One malformed entry refuses the whole list, so callers never work from part of a
    // declaration. Two elements are enough, as a key entry has no use for a default.
    if (!item.isArray() || item.size() < 2 || !item[0].isString()) return std::nullopt;
    entries.push_back({item[0].stringValue(), item[1].stringValue(), item[2].stringValue()});
  }
  return entries;
}

// A refused name turns into empty text and so into a malformed statement, not an error of its own.
// Callers check declared names before they get here.
std::string quoted(const std::string& name) {
  return VXRDbUtil::quoteIdentifier(name).value_or(std::string());
}

// The statement piece of one entry; nothing when a name or type is refused.
std::optional<std::string> columnPiece(const ColumnEntry& entry) {
  // The key test comes first because such an entry is no column: with "a,b" as its type it becomes
  // one table constraint over both columns.
  if (entry.isKey()) {
    const auto keys = VXRDbUtil::quoteIdentifierList(entry.type);
    if (!keys) return std::nullopt;
    return "primary key (" + *keys + ")";
  }
  const auto name = VXRDbUtil::quoteIdentifier(entry.name);
  if (!name) return std::nullopt;
  // This piece carries its own primary key and ignores the entry's default. SQLite refuses a
  // second primary key, so a table declared this way cannot have a key entry too.
  if (entry.isAutoIncrement()) return " " + *name + " INTEGER PRIMARY KEY AUTOINCREMENT";
  if (!isValidType(entry.type)) return std::nullopt;
  return " " + *name + " " + entry.type + " default " + entry.defaultText + " ";
}

// Runs the work inside one savepoint within one unit of work on the queue, nested or not. What
// the work did is kept only when it answers true; a thrown exception undoes it too.
bool inSavepoint(VXRDatabaseQueue& queue, const std::function<bool(sqlite::Database&)>& work) {
  return queue.inDatabase([&](sqlite::Database& db) {
    // The savepoint lives inside the try block, so an exception destroys it before the handler
    // runs. The handler then turns the exception into false, and callers see a single kind of
    // failure.
    try {
      sqlite::Savepoint savepoint(db, kSavepoint);
      if (!savepoint.began()) {
        ZXU_LOG_ERROR("savepoint failed: {}", db.lastErrorMessage());
        return false;
      }
      if (!work(db)) {
        savepoint.rollback();
        return false;
      }
      // Work that answered true still counts as failed when the release itself fails.
      return savepoint.release();
    } catch (const std::exception& e) {
      ZXU_LOG_ERROR("===exception==== : {}", e.what());
      return false;
    }
  });
}

bool execute(sqlite::Database& db, const std::string& sql, const std::vector<plat::Value>& args = {}) {
  if (db.executeUpdate(sql, args)) return true;
  ZXU_LOG_ERROR("statement failed: {} ({})", sql, db.lastErrorMessage());
  return false;
}

// The names of the table's columns as the file holds them, in lower case.
std::set<std::string> existingColumns(sqlite::Database& db, const std::string& table) {
  // A failed query and a table that does not exist both give an empty set, so callers then treat
  // each column as absent.
  std::set<std::string> names;
  if (const auto rows = db.executeQuery("select name from pragma_table_info(?)", {table})) {
    for (const auto row : *rows) {
      std::string name = row[0].stringValue();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      names.insert(std::move(name));
    }
  }
  return names;
}

// Lookups in the set from existingColumns must pass through this, since that set is in lower case
// and SQLite ignores the case of column names.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::shared_ptr<VXRDbManager> VXRDbManager::sharedInstance() {
  const std::lock_guard lock(sharedMutex);
  if (!sharedManager) {
    // The file is opened and the bookkeeping tables are made while sharedMutex is held, so a
    // second thread arriving meanwhile waits and does not get a half-prepared manager.
    sharedManager = std::make_shared<VXRDbManager>();
    sharedManager->getDatabaseQueue();
    sharedManager->chkTable();
  }
  plat::ResetRegistry::addOnce<&VXRDbManager::resetSharedInstance>();
  return sharedManager;
}

void VXRDbManager::resetSharedInstance() {
  const std::lock_guard lock(sharedMutex);
  sharedManager.reset();
}

VXRDbManager::VXRDbManager() : dbName_(kDbName) {}

std::shared_ptr<VXRDatabaseQueue> VXRDbManager::getDatabaseQueue() {
  // A unit of work already running on this thread keeps its connection for everything it calls,
  // also when the shared manager (and with it the file's connection) was replaced meanwhile: a
  // second connection would wait for the lock the running unit holds (its read transaction), on
  // this very thread, until the busy wait ran out. Only a unit on this manager's own file.
  const auto running = VXRDatabaseQueue::runningOnThisThread();
  // Held only while the queue is found or opened, not while work runs on it. Migration steps call
  // this method again from inside their work, and a plain mutex still held then would block them.
  const std::lock_guard lock(mutex_);
  // The open queue's path is the file's: the folder is looked up only to open it.
  if (dbQueue_) return running && running->path() == dbQueue_->path() ? running : dbQueue_;
  const std::string directory = zxu_documentsDirectory() + "/0/db/";
  const std::string path = (std::filesystem::path(directory) / dbName_).string();
  // A manager that has not opened its file yet borrows the running queue without storing it in
  // dbQueue_; a later call outside that unit opens its own.
  if (running && running->path() == path) return running;
  if (!vxr_touchPath(directory)) {
    ZXU_LOG_ERROR("create db directory failed");
    return nullptr;
  }
  plat::Error error;
  dbQueue_ = VXRDatabaseQueue::databaseQueueWithPath(path, &error);
  if (!dbQueue_) {
    ZXU_LOG_ERROR("open localdb failed {}", error.localizedDescription());
    return nullptr;
  }
  return dbQueue_;
}

void VXRDbManager::chkTable() {
  const auto queue = getDatabaseQueue();
  if (!queue) return;
  queue->inDatabase([](sqlite::Database& db) {
    execute(
        db,
        "create table if not exists table_dict (tableName varchar not null default '', data text not null "
        "default '', version int not null default 0, primary key (tableName))");
  });
  queue->inDatabase([](sqlite::Database& db) {
    execute(
        db,
        "create table if not exists index_dict (indexName varchar not null default '', tableName varchar not "
        "null default '', columns varchar not null default '', version int not null default 0, primary key "
        "(indexName, tableName))");
  });
}

void VXRDbManager::updateBuiltInSchema() {
  batchUpdateTableSchema(VXRDbSchema::builtInSchema());
}

void VXRDbManager::batchUpdateTableSchema(const plat::Value& tables) {
  // A failed entry is only logged and the loop goes on, so one table that cannot be migrated does
  // not hold back those after it.
  for (const auto& entry : tables.arrayItems())
    ZXU_LOG_IF_NOT_WRITTEN(updateTableDict(entry), "the table keeps its earlier layout");
}

bool VXRDbManager::updateTableDict(const plat::Value& entry) {
  const std::string name = entry["table_name"].stringValue();
  const int version = entry["version"].intValue();
  const plat::Value& columns = entry["columns"];
  ZXU_LOG_DEBUG("update dict version={} columns={} for tableName={} ", version, columns.description(), name);
  const auto queue = getDatabaseQueue();
  if (!queue) return false;
  if (!VXRDbUtil::isValidIdentifier(name)) {
    ZXU_LOG_ERROR("refused table name '{}'", name);
    return false;
  }
  // This text is what alterTable reads back through dictForTable at the next version to learn
  // which columns and key were declared before.
  const std::string data = columns.toJSON(true);
  const bool current = inSavepoint(*queue, [&](sqlite::Database& db) {
    const auto rows = db.executeQuery("select version from table_dict where tableName = ?", {name});
    if (!rows) return false;
    if (!rows->empty()) {
      const int stored = rows->front()[0].intValue();
      ZXU_LOG_DEBUG("oldVer={} newVer={}", stored, version);
      // Only a higher version causes work: with 3 stored, declaring 2 or 3 answers true and
      // changes nothing, while 4 migrates. Editing the columns without raising the version
      // therefore has no effect.
      if (stored >= version) return true;
      // The record must be written after the change. alterTable compares the new columns with the
      // recorded ones, and if the record were replaced first, no column would look dropped and no
      // key would look changed.
      return modifyTableSchema(name, columns) &&
             execute(db, "update table_dict set data = ?, version = ? where tableName = ?",
                     {data, version, name});
    }
    // A missing record does not mean a missing table. modifyTableSchema asks the file itself, so a
    // table made without a record is altered and then rebuilt, because no old key is known for it.
    return modifyTableSchema(name, columns) &&
           execute(db, "insert into table_dict (tableName, data, version) values (?, ?, ?)",
                   {name, data, version});
  });
  if (!current) ZXU_LOG_ERROR("table {} was not brought to version {}; it stays as it was", name, version);
  // Indexes have their own versions and savepoints. They are handled even when the table was
  // already current or its migration failed, and a failing index changes neither the table nor the
  // answer.
  for (const auto& index : entry["index"].arrayItems())
    ZXU_LOG_IF_NOT_WRITTEN(updateIndexDict(index, name), "the table goes on without the index");
  return current;
}

bool VXRDbManager::modifyTableSchema(const std::string& table, const plat::Value& columns) {
  return tableExists(table) ? alterTable(table, columns) : createTable(table, columns);
}

bool VXRDbManager::createTable(const std::string& table, const plat::Value& columns) {
  const auto queue = getDatabaseQueue();
  const auto entries = parseColumns(columns);
  const auto name = VXRDbUtil::quoteIdentifier(table);
  if (!queue || !entries || !name) return false;
  // Plain "create table" fails when the table exists, so a rebuild has to rename the old one away
  // first. For table t, ["id","int","0"] and ["primary key","id",""] give, apart from quoting:
  // create table t ( id int default 0 ,primary key (id)).
  std::string sql = "create table " + *name + " (";
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const auto piece = columnPiece((*entries)[i]);
    if (!piece) {
      ZXU_LOG_ERROR("refused column entry '{}' of table {}", (*entries)[i].name, table);
      return false;
    }
    if (i) sql += ",";
    sql += *piece;
  }
  sql += ")";
  ZXU_LOG_DEBUG("create table={}", sql);
  return queue->inDatabase([&](sqlite::Database& db) { return execute(db, sql); });
}

bool VXRDbManager::alterTable(const std::string& table, const plat::Value& columns) {
  const auto queue = getDatabaseQueue();
  const auto entries = parseColumns(columns);
  if (!queue || !entries || !VXRDbUtil::isValidIdentifier(table)) return false;
  // The old columns come from the record, not from the file, so a column that was never declared
  // is not dropped in place.
  const auto recorded = dictForTable(table);
  // Without a usable record there are no old entries: nothing is dropped, oldKey stays unset and
  // the table ends up rebuilt.
  const auto oldEntries =
      recorded ? parseColumns(*recorded).value_or(std::vector<ColumnEntry>{}) : std::vector<ColumnEntry>{};
  std::set<std::string> oldNames, newNames;
  for (const auto& entry : oldEntries) {
    ZXU_LOG_DEBUG("oldDict: field={}", entry.name);
    oldNames.insert(entry.name);
  }
  for (const auto& entry : *entries) {
    ZXU_LOG_DEBUG("newDict: field={}", entry.name);
    newNames.insert(entry.name);
  }
  ZXU_LOG_DEBUG("dict={}", columns.description());

  // Opens a second savepoint inside the one updateTableDict holds, so a direct call of alterTable
  // is also all-or-nothing.
  return inSavepoint(*queue, [&](sqlite::Database& db) {
    const auto present = existingColumns(db, table);
    std::optional<std::string> newKey, oldKey;
    for (const auto& entry : *entries) {
      ZXU_LOG_DEBUG("field={} name={} type={}", entry.name, entry.name, entry.type);
      if (entry.isKey()) {
        newKey = entry.type;
        continue;
      }
      // A column the file already has (a table that was never recorded) is not added twice.
      if (oldNames.count(entry.name) || present.count(lowered(entry.name))) continue;
      // A new key column cannot be added in place; the rebuild below makes it.
      if (entry.isAutoIncrement()) continue;
      // Checked before the statement is put together, because quoted would hide a refused name.
      if (!VXRDbUtil::isValidIdentifier(entry.name) || !isValidType(entry.type)) {
        ZXU_LOG_ERROR("refused column entry '{}' of table {}", entry.name, table);
        return false;
      }
      // SQLite is stricter about an added column than about one in "create table", for example
      // with defaults that are not constant. A refusal ends the migration, and the savepoint takes
      // back the columns added before it.
      const std::string sql = "alter table " + quoted(table) + " add " + quoted(entry.name) + " " +
                              entry.type + " default " + entry.defaultText;
      ZXU_LOG_DEBUG("alter table={}", sql);
      if (!execute(db, sql)) return false;
    }
    for (const auto& entry : oldEntries) {
      if (entry.isKey()) {
        oldKey = entry.type;
        continue;
      }
      if (newNames.count(entry.name) || !VXRDbUtil::isValidIdentifier(entry.name)) continue;
      // A column SQLite cannot drop (one in an index or the key) stays behind with its default.
      const std::string sql = "alter table " + quoted(table) + " drop " + quoted(entry.name) + " ";
      ZXU_LOG_DEBUG("alter table={}", sql);
      // Goes past the execute helper on purpose of its result: a refused drop is a warning here
      // and does not fail the migration. If a rebuild follows, the column disappears anyway, since
      // the new table has only declared columns.
      if (!db.executeUpdate(sql))
        ZXU_LOG_WARN("column {} of {} stays: {}", entry.name, table, db.lastErrorMessage());
    }
    // Key lists are compared as text, so "a,b" against "a, b" counts as a change and rebuilds. A
    // table whose key is an auto-increment column has no key entry, leaves both values unset and
    // is rebuilt at each version raise.
    if (newKey && oldKey && *newKey == *oldKey) return true;
    return alertTableWhenPrimaryKeyChanged(table, columns);
  });
}

bool VXRDbManager::alertTableWhenPrimaryKeyChanged(const std::string& table, const plat::Value& columns) {
  const auto queue = getDatabaseQueue();
  const auto entries = parseColumns(columns);
  if (!queue || !entries || !VXRDbUtil::isValidIdentifier(table)) return false;
  // All names are checked before the rename, so a bad declaration is refused while the table is
  // still untouched.
  for (const auto& entry : *entries) {
    if (!entry.isKey() && !VXRDbUtil::isValidIdentifier(entry.name)) return false;
  }
  // Ten random letters make a clash with an existing table very unlikely; if one occurred, the
  // rename would fail and nothing would change.
  const std::string temporary = getRandomStringWithLength(10);

  return inSavepoint(*queue, [&](sqlite::Database& db) {
    const bool existed = tableExists(table);
    if (existed && !execute(db, "alter table " + quoted(table) + " rename to " + quoted(temporary)))
      return false;
    // createTable enters the queue again, but as a nested unit on this connection, so its table is
    // undone together with the rename.
    if (!createTable(table, columns)) return false;
    if (!existed) return true;
    // The declared columns the old rows have go over by name (a new key column the old table
    // lacked numbers itself); the old table goes only after the copy, and a failure undoes the
    // rename as well.
    const auto old = existingColumns(db, temporary);
    std::string columnList;
    // With old columns id, a, b and declared columns id, b, c the list becomes id,b: c takes its
    // default and the values of a are not carried over.
    for (const auto& entry : *entries) {
      if (entry.isKey() || !old.count(lowered(entry.name))) continue;
      if (!columnList.empty()) columnList += ",";
      columnList += quoted(entry.name);
    }
    // Naming the columns on both sides makes the copy independent of their order. Rows that
    // collide under the new key make the insert fail, and the old table comes back under its own
    // name.
    if (!columnList.empty() && !execute(db, "insert into " + quoted(table) + " (" + columnList + ") select " +
                                                columnList + " from " + quoted(temporary)))
      return false;
    if (!execute(db, "drop table " + quoted(temporary))) return false;
    // SQLite keeps indexes with the renamed table and removes them when it is dropped, so they
    // have to be made again from index_dict.
    return recreateRecordedIndexes(table);
  });
}

bool VXRDbManager::recreateRecordedIndexes(const std::string& table) {
  const auto queue = getDatabaseQueue();
  if (!queue) return false;
  return queue->inDatabase([&](sqlite::Database& db) {
    const auto rows =
        db.executeQuery("select indexName, columns from index_dict where tableName = ?", {table});
    if (!rows) return false;
    for (const auto row : *rows) {
      const std::string index = row[0].stringValue();
      if (modifyIndex(index, table, row[1].stringValue())) continue;
      // An index over columns the new table no longer has: forget it, so that its declaration
      // is applied afresh the next time the schema runs.
      ZXU_LOG_WARN("recorded index {} of {} could not be made again", index, table);
      // With the record gone, updateIndexDict takes its insert path whatever the version. When the
      // rebuild came from updateTableDict, that happens right afterwards for indexes listed in the
      // same entry.
      execute(db, "delete from index_dict where indexName = ? and tableName = ?", {index, table});
    }
    // True even when some index could not be made: a false answer would make the caller undo the
    // whole table rebuild.
    return true;
  });
}

std::optional<plat::Value> VXRDbManager::dictForTable(const std::string& table) {
  const auto queue = getDatabaseQueue();
  // No queue, a failed query and a missing record all give the same empty answer, and alterTable
  // treats each as a table without known old columns.
  if (!queue) return std::nullopt;
  return queue->inDatabase([&](sqlite::Database& db) -> std::optional<plat::Value> {
    const auto rows = db.executeQuery("select data from table_dict where tableName = ?", {table});
    if (!rows || rows->empty()) return std::nullopt;
    return plat::Value::fromJSON(rows->front()[0].stringValue());
  });
}

void VXRDbManager::batchUpdateTableIndex(const plat::Value& indexes) {
  for (const auto& index : indexes.arrayItems())
    ZXU_LOG_IF_NOT_WRITTEN(updateIndexDict(index, std::nullopt), "the table goes on without the index");
}

bool VXRDbManager::updateIndexDict(const plat::Value& index, const std::optional<std::string>& table) {
  const std::string name = index["name"].stringValue();
  const int version = index["version"].intValue();
  const std::string columns = index["columns"].stringValue();
  const std::string tableName = table ? *table : index["tableName"].stringValue();
  ZXU_LOG_DEBUG("update index dict version={} columns={} for indexName={} tableName={}", version, columns,
                name, tableName);
  const auto queue = getDatabaseQueue();
  if (!queue) return false;
  const bool current = inSavepoint(*queue, [&](sqlite::Database& db) {
    // Looked up by index name alone, because SQLite index names are unique within a database, not
    // per table. The update below also writes tableName, so a raised version can move an index to
    // another table.
    const auto rows = db.executeQuery("select version from index_dict where indexName = ?", {name});
    if (!rows) return false;
    if (!rows->empty()) {
      // As with tables, a changed column list takes effect only together with a higher version.
      if (rows->front()[0].intValue() >= version) return true;
      return modifyIndex(name, tableName, columns) &&
             execute(db, "update index_dict set columns = ?, version = ?, tableName = ? where indexName = ?",
                     {columns, version, tableName, name});
    }
    return modifyIndex(name, tableName, columns) &&
           execute(db, "insert into index_dict (indexName, tableName, columns, version) values (?, ?, ?, ?)",
                   {name, tableName, columns, version});
  });
  if (!current) ZXU_LOG_ERROR("index {} on {} was not brought to version {}", name, tableName, version);
  return current;
}

bool VXRDbManager::modifyIndex(const std::string& index, const std::string& table,
                               const std::string& fieldList) {
  const auto queue = getDatabaseQueue();
  const auto indexName = VXRDbUtil::quoteIdentifier(index);
  const auto tableName = VXRDbUtil::quoteIdentifier(table);
  const auto fields = VXRDbUtil::quoteIdentifierList(fieldList);
  if (!queue) return false;
  // Refusing here, before the drop, leaves an existing index in place when the new declaration is
  // malformed.
  if (!indexName || !tableName || !fields) {
    ZXU_LOG_ERROR("refused index {} on {} ({})", index, table, fieldList);
    return false;
  }
  const std::string drop = "drop index if exists " + *indexName;
  const std::string create = "create index " + *indexName + " on " + *tableName + " (" + *fields + ")";
  ZXU_LOG_DEBUG("alter table={}", drop);
  // SQLite cannot change an index's columns in place, so it is dropped and made anew. These are
  // two separate units; when the create fails, the old index returns only through a savepoint held
  // by the caller, as in updateIndexDict.
  if (!queue->inDatabase([&](sqlite::Database& db) { return execute(db, drop); })) return false;
  ZXU_LOG_DEBUG("alter table={}", create);
  return queue->inDatabase([&](sqlite::Database& db) { return execute(db, create); });
}

bool VXRDbManager::tableExists(const std::string& table) {
  const auto queue = getDatabaseQueue();
  if (!queue) return false;
  return queue->inDatabase([&](sqlite::Database& db) {
    const auto rows = db.executeQuery(
        "select count(*) from sqlite_master where type = 'table' and lower(name) = lower(?)", {table});
    // A failed query also reads as "no such table". modifyTableSchema then tries createTable,
    // whose plain create is refused if the table is there after all, so its rows are not touched.
    return rows && !rows->empty() && rows->front()[0].integerValue() > 0;
  });
}

std::string VXRDbManager::getRandomStringWithLength(int n) {
  // Seeded once per thread, so concurrent calls share no generator state and need no lock.
  thread_local std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive. A length of zero or less skips the loop and gives empty text.
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string text;
  for (int i = 0; i < n; ++i)
    text += static_cast<char>(letter(generator));
  return text;
}
