#include "usercenter/sdk/UCKeyValueStore.h"

#include "foundation/ZXULog.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"

namespace {

bool isTableName(const std::string& table) {
  if (table.empty()) return false;
  for (const char c : table) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<UCKeyValueStore> UCKeyValueStore::open(const std::string& path, plat::Error* error) {
  auto queue = sqlite::DatabaseQueue::open(path, "com.vqj.uc.keyvaluestore", error);
  if (!queue) return nullptr;
  return std::shared_ptr<UCKeyValueStore>(new UCKeyValueStore(std::move(queue), path));
}

UCKeyValueStore::UCKeyValueStore(std::shared_ptr<sqlite::DatabaseQueue> queue, std::string path)
    : queue_(std::move(queue)), path_(std::move(path)) {}

UCKeyValueStore::~UCKeyValueStore() = default;

bool UCKeyValueStore::createTableWithName(const std::string& table) {
  if (!isTableName(table)) return false;
  return queue_->inDatabase([&](sqlite::Database& db) {
    const bool ok = db.executeStatements("CREATE TABLE IF NOT EXISTS \"" + table +
                                         "\" (id TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL)");
    if (!ok) ZXU_LOG_ERROR("failed to create table {}: {}", table, db.lastErrorMessage());
    return ok;
  });
}

bool UCKeyValueStore::putString(const std::string& value, const std::string& id, const std::string& table) {
  if (!isTableName(table)) return false;
  return queue_->inDatabase([&](sqlite::Database& db) {
    const bool ok = db.executeUpdate("REPLACE INTO \"" + table + "\" (id, value) VALUES (?, ?)", {id, value});
    if (!ok) ZXU_LOG_ERROR("failed to write into table {}: {}", table, db.lastErrorMessage());
    return ok;
  });
}

bool UCKeyValueStore::putStrings(const std::vector<std::pair<std::string, std::string>>& rows,
                                 const std::string& table) {
  if (!isTableName(table)) return false;
  const bool committed = queue_->inTransaction([&](sqlite::Database& db, bool& rollback) {
    for (const auto& [id, value] : rows) {
      if (db.executeUpdate("REPLACE INTO \"" + table + "\" (id, value) VALUES (?, ?)", {id, value})) continue;
      ZXU_LOG_ERROR("failed to write into table {}: {}", table, db.lastErrorMessage());
      rollback = true;
      return;
    }
  });
  return committed;
}

std::optional<std::string> UCKeyValueStore::getString(const std::string& id, const std::string& table) {
  if (!isTableName(table)) return std::nullopt;
  return queue_->inDatabase([&](sqlite::Database& db) -> std::optional<std::string> {
    const auto value = db.executeScalar("SELECT value FROM \"" + table + "\" WHERE id = ? LIMIT 1", {id});
    if (!value || value->isNull()) return std::nullopt;
    return value->stringValue();
  });
}

bool UCKeyValueStore::deleteObject(const std::string& id, const std::string& table) {
  if (!isTableName(table)) return false;
  return queue_->inDatabase([&](sqlite::Database& db) {
    return db.executeUpdate("DELETE FROM \"" + table + "\" WHERE id = ?", {id});
  });
}
