/*
 * Finds or opens database handles by path and passes their SQL to a queue. The public static calls
 * take the registry's lock once and then use the helpers ending in Locked, which expect it held:
 * first a path is worked out, then it is turned into a handle. The execute calls copy the queue
 * pointer and work in a lambda on that queue, answering a failure value when there is no queue.
 * The statement builders touch neither registry nor queue; they produce text and a matching list
 * of values to bind.
 */
#include "foundation/orm/ZXUSQLiteORM.h"

#include <filesystem>
#include <map>

#include "foundation/orm/ZXUSQLIdentifier.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/Sandbox.h"

namespace {

// The registry of handles and the default file name, under one class-wide lock.
struct Registry {
  // Not recursive: code that holds it must call the Locked helpers, since a public static call or
  // ormPath would lock it again.
  std::mutex mutex;
  // Keyed by the path text as given, so two spellings of one file get two handles. The map shares
  // ownership, which keeps a handle open when no caller holds it.
  std::map<std::string, std::shared_ptr<ZXUSQLiteORM>> handles;
  std::string defaultFileName = ZXUSQLiteORM::kDefaultFileName;
  // The last default path made, for the sandbox root it was made under: every model object asks
  // for the default database when it is created, and the folder is made only once.
  std::string madeForRoot;
  std::string madeForName;
  std::string madePath;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Called with the registry lock held.
std::optional<std::string> defaultPathLocked() {
  namespace fs = std::filesystem;
  Registry& r = registry();
  const std::string root = plat::Sandbox::root();
  // The stored path holds only for the same root and file name: after the name changes from
  // "default.db" to "b.db", madeForName differs and the path is built again.
  if (!r.madePath.empty() && r.madeForRoot == root && r.madeForName == r.defaultFileName) return r.madePath;
  const fs::path folder = fs::path(plat::Sandbox::documents()) / ZXUSQLiteORM::kFolderName;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    // The folder itself is checked, not the result of create_directories, which is also false when
    // the folder already exists, for example because another process has just made it.
    if (!fs::is_directory(folder, ec)) return std::nullopt;
  }
  // Recorded only once the folder exists, so a failed attempt is tried afresh on the next call.
  r.madeForRoot = root;
  r.madeForName = r.defaultFileName;
  r.madePath = (folder / r.defaultFileName).string();
  return r.madePath;
}

// Called with the registry lock held.
std::shared_ptr<ZXUSQLiteORM> handleLocked(const std::string& path) {
  auto& handles = registry().handles;
  if (const auto it = handles.find(path); it != handles.end()) return it->second;
  // Opened with the registry lock still held, so two threads asking for one new path cannot both
  // open it.
  auto queue = sqlite::DatabaseQueue::open(path, ZXUSQLiteORM::kQueueLabel);
  if (!queue) return nullptr;  // nothing registered: a later call tries again
  auto handle = std::make_shared<ZXUSQLiteORM>(std::move(queue));
  handles.emplace(path, handle);
  plat::ResetRegistry::addOnce<&ZXUSQLiteORM::resetForTesting>();
  return handle;
}

}  // namespace

std::optional<std::string> ZXUSQLiteORM::defaultORMPath() {
  std::lock_guard lock(registry().mutex);
  return defaultPathLocked();
}

// A refused name is dropped silently: "a/b.db" changes nothing. The explicit length 2 keeps the
// NUL in the set of refused characters. Handles already open stay registered; only later requests
// for the default see the new name.
void ZXUSQLiteORM::setDefaultORMPath(const std::string& fileName) {
  // The name stays inside the default folder.
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    return;
  }
  std::lock_guard lock(registry().mutex);
  registry().defaultFileName = fileName;
  plat::ResetRegistry::addOnce<&ZXUSQLiteORM::resetForTesting>();
}

// Path and handle are worked out under one lock, so the default name cannot change between the two
// steps.
std::shared_ptr<ZXUSQLiteORM> ZXUSQLiteORM::defaultORM() {
  std::lock_guard lock(registry().mutex);
  const auto path = defaultPathLocked();
  return path ? handleLocked(*path) : nullptr;
}

std::shared_ptr<ZXUSQLiteORM> ZXUSQLiteORM::ormWithPath(const std::string& path) {
  if (path.empty()) return nullptr;
  std::lock_guard lock(registry().mutex);
  return handleLocked(path);
}

void ZXUSQLiteORM::resetForTesting() {
  // Declared outside the inner block so that it is destroyed after the lock is released. A handle
  // still held elsewhere lives on, but its ormPath then answers nothing.
  std::map<std::string, std::shared_ptr<ZXUSQLiteORM>> dropped;
  {
    std::lock_guard lock(registry().mutex);
    dropped.swap(registry().handles);
    registry().defaultFileName = kDefaultFileName;
    // Enough to void the whole stored path, because defaultPathLocked tests madePath for emptiness
    // first.
    registry().madePath.clear();
  }
  // The handles close their files here, outside the lock.
}

ZXUSQLiteORM::ZXUSQLiteORM(std::shared_ptr<sqlite::DatabaseQueue> database)
    : database_(std::move(database)) {}

ZXUSQLiteORM::~ZXUSQLiteORM() = default;

// A handle does not know its own path, so the registry is searched for this very object.
std::optional<std::string> ZXUSQLiteORM::ormPath() const {
  std::lock_guard lock(registry().mutex);
  for (const auto& [path, handle] : registry().handles) {
    if (handle.get() == this) return path;
  }
  return std::nullopt;
}

// Answers a shared pointer of the caller's own, so a queue replaced by setDatabase stays alive
// until the calls already using it are done.
std::shared_ptr<sqlite::DatabaseQueue> ZXUSQLiteORM::database() const {
  return database_.get();
}

void ZXUSQLiteORM::setDatabase(std::shared_ptr<sqlite::DatabaseQueue> database) {
  database_.set(std::move(database));
}

// Without a queue the work is skipped and the caller is not told.
void ZXUSQLiteORM::inDatabase(const std::function<void(sqlite::Database&)>& work) {
  if (const auto queue = database()) queue->inDatabase(work);
}

bool ZXUSQLiteORM::executeUpdate(const std::string& sql, const std::vector<plat::Value>& arguments) {
  const auto queue = database();
  if (!queue) return false;
  // Capturing by reference relies on the queue finishing the work before it returns.
  return queue->inDatabase([&](sqlite::Database& db) { return db.executeUpdate(sql, arguments); });
}

std::optional<sqlite::Rows> ZXUSQLiteORM::executeQuery(const std::string& sql,
                                                       const std::vector<plat::Value>& arguments) {
  const auto queue = database();
  if (!queue) return std::nullopt;
  return queue->inDatabase([&](sqlite::Database& db) { return db.executeQuery(sql, arguments); });
}

// The block's statements fetch the queue again through database(), so the block must not call
// setDatabase, or they would run outside this transaction.
bool ZXUSQLiteORM::inTransaction(const std::function<void(ZXUSQLiteORM&, bool&)>& block) {
  const auto queue = database();
  if (!queue) return false;
  return queue->inTransaction([&](sqlite::Database&, bool& rollback) { block(*this, rollback); });
}

// Reads the error when the queue reaches this call, so another thread's statement may have run
// since the failing one. Ask inside the same inDatabase or inTransaction work to tie the two
// together.
plat::Error ZXUSQLiteORM::lastError() const {
  const auto queue = database();
  if (!queue) return plat::Error::withDescription(sqlite::kErrorDomain, 0, "no database");
  return queue->inDatabase([](sqlite::Database& db) { return db.lastError(); });
}

// --- Statement builders ---

namespace {

// Appends one "<separator><before><quoted column><after>" per column; false when a name is refused.
bool appendColumns(std::string& sql, const ZXUColumnValues& columns, std::string_view separator,
                   std::string_view before, std::string_view after, std::vector<plat::Value>& values) {
  bool first = true;
  for (const auto& [column, value] : columns) {
    const auto name = ZXUSQLIdentifier::quoted(column);
    // Columns before the refused one have already added their text and values, so a caller that
    // gets an empty statement must discard the values too.
    if (!name) return false;
    if (!first) sql += separator;
    first = false;
    sql += before;
    sql += *name;
    sql += after;
    // Values are appended, never cleared: pass an empty list, or the placeholders and values will
    // not line up.
    values.push_back(value);
  }
  return true;
}

}  // namespace

// Columns a and b give, apart from quoting and line breaks, INSERT INTO t (a, b) VALUES (?, ?).
// The row needs at least one column to make a valid statement.
std::string ZXUSQLiteORM::assembleInsertSql(const ZXUColumnValues& row, const std::string& table,
                                            std::vector<plat::Value>& values) {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!name) return {};
  std::string sql = "INSERT INTO " + *name + " (";
  if (!appendColumns(sql, row, ", ", "\n", "", values)) return {};
  sql += ") VALUES (";
  for (std::size_t i = 0; i < row.size(); ++i)
    sql += i ? ", \n?" : "\n?";
  sql += ")";
  return sql;
}

// The count comes back as one row even when nothing matches, with numrows 0. A key bound as null
// matches no row, since = is never true for NULL in SQL.
std::string ZXUSQLiteORM::assembleExistSqlWithDictionary(const ZXUColumnValues& keys,
                                                         const std::string& table,
                                                         std::vector<plat::Value>& allValues) {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!name) return {};
  std::string sql = "SELECT COUNT(*) AS numrows From " + *name + " WHERE  ";
  if (!appendColumns(sql, keys, " AND ", "\n", " = (?)", allValues)) return {};
  return sql;
}

std::string ZXUSQLiteORM::assembelDeleteSqlWithDictionary(const ZXUColumnValues& keys,
                                                          const std::string& table,
                                                          std::vector<plat::Value>& allValues) {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!name) return {};
  // With no keys the text ends at "where", which SQLite rejects as incomplete instead of deleting
  // every row.
  std::string sql = "delete from " + *name + " where";
  if (!appendColumns(sql, keys, " and ", "\n", " = (?)", allValues)) return {};
  return sql;
}

// Both lists fill allValues, new values first and then keys, as their placeholders stand in the
// text: setting a to 1 and b to 2 where id is 7 gives 1, 2, 7.
std::string ZXUSQLiteORM::assembleUpdateSqlWithDictionary(const ZXUColumnValues& values,
                                                          const ZXUColumnValues& where,
                                                          const std::string& table,
                                                          std::vector<plat::Value>& allValues) {
  const auto name = ZXUSQLIdentifier::quoted(table);
  if (!name) return {};
  std::string sql = "update " + *name + "  set";
  if (!appendColumns(sql, values, " , ", "\n", " = (?)", allValues)) return {};
  sql += "\n where";
  if (!appendColumns(sql, where, " AND ", "\n", " = (?)", allValues)) return {};
  return sql;
}
