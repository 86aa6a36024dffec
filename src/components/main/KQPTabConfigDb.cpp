/*
 * Keeps each tab list as one JSON text in its own SQLite row. The constructor opens the file and
 * prepares the table; the public getters and savers then go through read and write, which run
 * their statements on the shared queue object. When opening fails store_ stays null, and each of
 * these paths checks for that before touching the database.
 */
#include "components/main/KQPTabConfigDb.h"

#include <filesystem>

#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"

KQPTabConfigDb::KQPTabConfigDb() {
  plat::Error error;
  store_ =
      sqlite::DatabaseQueue::open(createDBPathDirectoryWithName(kFileName), "com.vqj.kqp.tabconfig", &error);
  if (!store_) {
    ZXU_LOG_ERROR("tab store cannot open: {}", error.localizedDescription());
    return;
  }
  store_->inDatabase([](sqlite::Database& db) {
    // Every service holds its own connection to the one file: a writer waits for another
    // rather than failing at once.
    ZXU_LOG_IF_NOT_WRITTEN(db.executeStatements("PRAGMA busy_timeout = 5000"),
                           "a statement meeting another writer fails at once");
    // Runs at every opening; IF NOT EXISTS leaves a table that is already there, and its rows,
    // untouched.
    return db.executeStatements(
        std::string("CREATE TABLE IF NOT EXISTS ") + kTableName +
        " (id TEXT NOT NULL PRIMARY KEY, json TEXT NOT NULL, createdTime TEXT NOT NULL)");
  });
}

KQPTabConfigDb::~KQPTabConfigDb() = default;

std::string KQPTabConfigDb::createDBPathDirectoryWithName(const std::string& name) {
  auto sandbox = ZXUSandbox::sandboxWithDomain(std::string("com.vqj.kqpmaincomponment"), std::string("0"));
  // Without a sandbox the file goes into the current working directory.
  const std::filesystem::path folder = sandbox ? sandbox->docPath() : std::string(".");
  std::error_code ec;
  // The error code overload does not throw for a file system error, and the code is not looked at
  // here.
  std::filesystem::create_directories(folder, ec);
  return (folder / name).string();
}

std::optional<std::vector<KQPTabItemInfo>> KQPTabConfigDb::getSelectedItem() {
  return read(kSelectedItemId);
}

bool KQPTabConfigDb::saveSelectedItemWithItemArray(const std::vector<KQPTabItemInfo>& items) {
  return write(kSelectedItemId, items);
}

std::optional<std::vector<KQPTabItemInfo>> KQPTabConfigDb::getOptionalItem() {
  return read(kOptionalItemId);
}

bool KQPTabConfigDb::saveOptionalItemWithItemArray(const std::vector<KQPTabItemInfo>& items) {
  return write(kOptionalItemId, items);
}

std::optional<std::vector<KQPTabItemInfo>> KQPTabConfigDb::read(const std::string& id) {
  if (!store_) return std::nullopt;
  const auto text = store_->inDatabase([&](sqlite::Database& db) {
    return db.executeScalar(std::string("SELECT json FROM ") + kTableName + " WHERE id = ? LIMIT 1", {id});
  });
  // An absent row and a value that is not text both end here, before any parsing.
  if (!text || !text->isString()) return std::nullopt;
  const auto json = plat::Value::fromJSON(text->stringValue());
  if (!json.isArray()) return std::nullopt;
  std::vector<KQPTabItemInfo> items;
  for (const auto& entry : json.arrayItems()) {
    auto item = KQPTabItemInfo::fromJSON(entry);
    // One bad entry voids the whole list instead of shortening it. KQPTabBarService then treats
    // the row as empty, so for the selected tabs the user gets the shipped items.
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

// Enters the queue for a single row. The overload taking a database expects to be inside a queue
// call already, which lets saveItems use it twice within one transaction.
bool KQPTabConfigDb::write(const std::string& id, const std::vector<KQPTabItemInfo>& items) {
  if (!store_) return false;
  return store_->inDatabase([&](sqlite::Database& db) { return write(db, id, items); });
}

bool KQPTabConfigDb::write(sqlite::Database& db, const std::string& id,
                           const std::vector<KQPTabItemInfo>& items) {
  auto json = plat::Value::array();
  for (const auto& item : items)
    json.push_back(item.toJSON());
  const auto created = std::to_string(plat::Date::now().secondsSince1970);
  // `id` is the primary key, so REPLACE removes the old row before inserting the new one: there is
  // one row per id, and createdTime is the time of the last write. The id and the JSON are bound
  // as parameters, so quotes in a title cannot break the statement.
  const bool ok = db.executeUpdate(
      std::string("REPLACE INTO ") + kTableName + " (id, json, createdTime) VALUES (?, ?, ?)",
      {id, json.toJSON(), created});
  if (!ok) ZXU_LOG_ERROR("tab store cannot write {}: {}", id, db.lastErrorMessage());
  return ok;
}

bool KQPTabConfigDb::saveItems(const std::vector<KQPTabItemInfo>& selected,
                               const std::vector<KQPTabItemInfo>& optional) {
  if (!store_) return false;
  return store_->inTransaction([&](sqlite::Database& db, bool& rollback) {
    // The || stops at the first failure: if the selected tabs cannot be written, the optional row
    // is not tried and the transaction is rolled back.
    rollback = !write(db, kSelectedItemId, selected) || !write(db, kOptionalItemId, optional);
  });
}
