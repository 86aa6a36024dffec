/*
 * Stores users as JSON rows in a SQLite table, one database file per owner. The constructor
 * settles the path, which also brings a store from the older folder into place, then opens the
 * queue and makes the table. Reads go through one query helper that hands back the raw JSON text,
 * and the save time travels inside that JSON. When no path or queue can be had, the store pointer
 * stays null and later calls return early.
 */
#include "usercenter/sdk/UCEUserDb.h"

#include <filesystem>

#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "platform/base/Value.h"
#include "usercenter/sdk/UCUser.h"

namespace fs = std::filesystem;

namespace {

// Seconds between 1970-01-01 and 2001-01-01, the reference date of stored save times.
constexpr double kReferenceDateOffset = 978307200;

// Wall-clock based: 978307260 seconds since 1970 gives 60.
double secondsSinceReferenceDate() {
  return plat::Date::now().secondsSince1970 - kReferenceDateOffset;
}

}  // namespace

UCEUserDb::UCEUserDb(std::uint64_t ownerUid) : ownerUid_(ownerUid) {
  path_ = createDBPathDirectoryWithName(kFileName);
  if (path_.empty()) return;
  plat::Error error;
  store_ = sqlite::DatabaseQueue::open(path_, "com.jw.UCEUserDb", &error);
  if (!store_) {
    ZXU_LOG_ERROR("cannot open the user store {}: {}", path_, error.localizedDescription());
    return;
  }
  store_->inDatabase([](sqlite::Database& db) {
    if (!db.executeStatements(
            std::string("CREATE TABLE IF NOT EXISTS ") + kTableName +
            " (id TEXT NOT NULL PRIMARY KEY, json TEXT NOT NULL, createdTime TEXT NOT NULL)"))
      ZXU_LOG_ERROR("cannot create the user table: {}", db.lastErrorMessage());
  });
}

UCEUserDb::~UCEUserDb() = default;

std::string UCEUserDb::createDBPathDirectoryWithName(const std::string& name) const {
  const auto sandbox = ZXUSandbox::sandboxWithDomain(std::string(kDomain), std::to_string(ownerUid_));
  if (!sandbox) return {};
  // The sandbox's Documents path already ends in <domain>/<user>.
  const std::string folder = sandbox->docPath();
  if (folder.empty()) return {};
  const std::string path = folder + "/" + name;
  // Must run before the constructor opens the store, because a file already at `path` stops the
  // move.
  moveFromDoubledFolder(folder + "/" + kDomain + "/" + std::to_string(ownerUid_) + "/" + name, path);
  return path;
}

void UCEUserDb::moveFromDoubledFolder(const std::string& doubled, const std::string& path) {
  // Earlier builds put the store under <domain>/<user> twice; a store found there moves to its
  // place, with its journal files, unless one is already in place.
  std::error_code error;
  if (doubled == path || !fs::is_regular_file(doubled, error) || fs::exists(path, error)) return;
  // The empty suffix is the database itself. SQLite finds the other files by the database's name,
  // so they have to take the new path as their prefix.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const std::string from = doubled + suffix;
    if (!fs::exists(from, error)) continue;
    fs::rename(from, path + suffix, error);
    if (error) {
      ZXU_LOG_ERROR("cannot move the user store from {}: {}", from, error.message());
      return;
    }
  }
  // The doubled folders are left behind empty: take them away.
  auto folder = fs::path(doubled).parent_path();
  // Level 0 is the inner <user> folder, level 1 the <domain> folder above it. A folder that still
  // holds something ends the loop and stays.
  for (int level = 0; level < 2 && fs::is_empty(folder, error) && !error; ++level) {
    fs::remove(folder, error);
    folder = folder.parent_path();
  }
}

std::optional<std::string> UCEUserDb::jsonOf(std::uint64_t uid) {
  if (!store_) return std::nullopt;
  return store_->inDatabase([&](sqlite::Database& db) -> std::optional<std::string> {
    const auto value = db.executeScalar(
        std::string("SELECT json FROM ") + kTableName + " WHERE id = ? LIMIT 1", {std::to_string(uid)});
    if (!value || !value->isString()) return std::nullopt;
    return value->stringValue();
  });
}

// The record's age plays no part here; a caller that cares asks isOverdueWithUid.
std::shared_ptr<UCUser> UCEUserDb::getUserInfoWithUid(std::optional<std::uint64_t> uid) {
  if (!uid) return nullptr;
  const auto text = jsonOf(*uid);
  if (!text) return nullptr;
  plat::Error error;
  const auto json = plat::Value::fromJSON(*text, &error);
  if (error || !json.isDictionary()) return nullptr;
  return UCUser::fromJSONDictionary(json);
}

void UCEUserDb::saveUserInfo(const std::shared_ptr<UCUser>& user) {
  if (!user || !store_) return;
  plat::Value json = user->JSONDictionary();
  if (!json.isDictionary()) return;
  // isOverdueWithUid reads this value, not the createdTime column.
  json[kUpdateTimeKey] = secondsSinceReferenceDate();
  const std::string text = json.toJSON();
  const std::string created = std::to_string(secondsSinceReferenceDate());
  store_->inDatabase([&](sqlite::Database& db) {
    // The key is the record's own uid. As id is the primary key, REPLACE drops the earlier row,
    // leaving one per user.
    if (!db.executeUpdate(
            std::string("REPLACE INTO ") + kTableName + " (id, json, createdTime) VALUES (?, ?, ?)",
            {std::to_string(user->uid()), text, created}))
      ZXU_LOG_ERROR("cannot save user {}: {}", user->uid(), db.lastErrorMessage());
  });
}

void UCEUserDb::removeUserInfoWithUid(std::optional<std::uint64_t> uid) {
  if (!uid || !store_) return;
  store_->inDatabase([&](sqlite::Database& db) {
    if (!db.executeUpdate(std::string("DELETE FROM ") + kTableName + " WHERE id = ?", {std::to_string(*uid)}))
      ZXU_LOG_ERROR("cannot remove user {}: {}", *uid, db.lastErrorMessage());
  });
}

// False also covers no uid, no record and unreadable JSON, so it does not prove that a fresh
// record exists.
bool UCEUserDb::isOverdueWithUid(std::optional<std::uint64_t> uid) {
  if (!uid) return false;
  const auto text = jsonOf(*uid);
  if (!text) return false;
  const auto json = plat::Value::fromJSON(*text);
  if (!json.isDictionary()) return false;
  const double saved = json[kUpdateTimeKey].doubleValue();
  // Saved at 1000 and asked at 4600 the difference is 3600, not yet overdue; at 4601 it is.
  return secondsSinceReferenceDate() - saved > kOverdueSeconds;
}
