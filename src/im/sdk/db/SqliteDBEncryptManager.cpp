/*
 * Decides how a database file is opened and turns plain files into keyed ones. openDatabase()
 * takes a copy of the process-wide key, has a plain file converted by encryptExistDatabase(), then
 * opens it through SQLCipher; an empty key leads to sqlite::openStore() instead. The file's own
 * header decides on conversion, not the per-user record in the user defaults, which is read and
 * written separately.
 */
#include "im/sdk/db/SqliteDBEncryptManager.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/StoreFile.h"
#include "platform/files/UserDefaults.h"

namespace fs = std::filesystem;

namespace {
std::mutex keyMutex;
// Built at first use, so it does not depend on the order of static initialisation. Use the
// reference only while holding keyMutex.
std::string& keyStorage() {
  static std::string key;
  return key;
}

// It has to read the schema, which fails on a keyed file opened without its key. On a plain file
// it succeeds and leaves this table behind; IF NOT EXISTS lets it run again.
constexpr const char* kProbe = "CREATE TABLE IF NOT EXISTS testencrypto (column1 integer)";

// The text as one SQL string literal.
std::string quoteLiteral(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

// Whether the file begins like a plain SQLite database (a keyed file begins with random bytes).
bool isPlainDatabaseFile(const std::string& path) {
  // The length is given because the header's 16th byte is a NUL, where a plain literal would end.
  constexpr std::string_view kHeader{"SQLite format 3\0", 16};
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeader.size(), '\0');
  // A missing file or one shorter than 16 bytes fails the read and counts as not plain, so
  // openDatabase() goes straight to the keyed open.
  return in.read(head.data(), static_cast<std::streamsize>(head.size())) && head == kHeader;
}

std::string userEntryKey(std::uint64_t uid) {
  // Ids from 2^63 up are written as negative numbers. Writer and reader both build the entry name
  // here, so they agree; changing the format would orphan stored entries.
  return "UserDatabaseEncrypted_" + std::to_string(static_cast<long long>(uid));
}
}  // namespace

void SqliteDBEncryptManager::setDatabaseKey(std::string key) {
  std::lock_guard lock(keyMutex);
  keyStorage() = std::move(key);
}

std::string SqliteDBEncryptManager::databaseKey() {
  std::lock_guard lock(keyMutex);
  return keyStorage();
}

std::unique_ptr<sqlite::Database> SqliteDBEncryptManager::openDatabase(const std::string& path,
                                                                       plat::Error* error, bool* recovered) {
  if (recovered) *recovered = false;
  // One copy serves both the conversion and the open, so a setDatabaseKey() in between cannot make
  // them use different keys.
  const std::string key = databaseKey();
  if (key.empty()) return sqlite::openStore(path, error, recovered);
  if (isPlainDatabaseFile(path) && !encryptExistDatabase(path, key)) {
    const auto failure = plat::Error::withDescription(
        kErrorDomain, 1, "The plain database " + path + " could not be converted to a keyed one");
    ZXU_LOG_ERROR("[im.core.jw] {}", failure.localizedDescription());
    plat::setError(error, failure);
    return nullptr;
  }
  plat::Error failure;
  auto db = sqlite::Database::openKeyed(path, key, &failure);
  if (!db) {
    ZXU_LOG_ERROR("[im.core.jw] {}", failure.localizedDescription());
    plat::setError(error, failure);
  }
  return db;
}

bool SqliteDBEncryptManager::pragmaKey(const std::string& key, sqlite::Database* db) {
  if (key.empty() || !db) return false;
  // The pragma takes no bound value; the key enters as one quoted literal.
  return db->executeUpdate("pragma key = " + quoteLiteral(key));
}

bool SqliteDBEncryptManager::databaseEncryptedAlreadyWithDatabase(sqlite::Database* db, plat::Error* error) {
  if (!db) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, 0, "no database"));
    return false;
  }
  if (!db->executeUpdate(kProbe)) return true;
  plat::setError(error, db->lastError());
  return false;
}

// False also when the file cannot be opened; `error` then holds the reason from the open.
bool SqliteDBEncryptManager::databaseEncryptedAlreadyWithPath(const std::string& path, plat::Error* error) {
  auto db = sqlite::Database::open(path, error);
  if (!db) return false;
  return databaseEncryptedAlreadyWithDatabase(db.get(), error);
}

bool SqliteDBEncryptManager::encryptExistDatabase(const std::string& path, const std::string& key) {
  const std::string temporary = encryptedDatabaseTemporaryPath(path);
  std::error_code error;
  // A leftover of an interrupted run must go first, or ATTACH would open it and the export would
  // meet its old tables. The error_code form keeps a missing file from throwing.
  fs::remove(temporary, error);
  if (key.empty()) return false;
  bool converted = false;
  {
    // Through SQLCipher without a key: it reads the plain file and has the export function.
    auto db = sqlite::Database::openKeyed(path, "");
    if (!db) return false;
    ZXU_LOG_IF_NOT_WRITTEN(db->executeUpdate("vacuum"), "the file is converted as it is");
    // The order matters: attach creates the keyed copy, the export fills it, and the detach lets
    // go of it before the rename. Path and key are bound as values, so they need no quoting.
    converted = db->executeUpdate("ATTACH DATABASE ? AS encrypted KEY ?", {temporary, key}) &&
                db->executeQuery("SELECT sqlcipher_export('encrypted')").has_value() &&
                db->executeUpdate("DETACH DATABASE encrypted");
    if (!converted)
      ZXU_LOG_IF_NOT_WRITTEN(db->executeUpdate("DETACH DATABASE encrypted"), "the connection closes with it");
  }
  if (converted) {
    // The connection was closed at the end of the block above, before its file is replaced. The
    // copy lies in the same folder, so the rename stays within one file system.
    fs::rename(temporary, path, error);
    return !error;
  }
  fs::remove(temporary, error);
  return false;
}

std::string SqliteDBEncryptManager::encryptedDatabaseTemporaryPath(const std::string& path) {
  const fs::path file(path);
  // "/data/im.db" gives "/data/im_encrypte.db"; without an extension, "/data/im" gives
  // "/data/im_encrypte".
  return (file.parent_path() / (file.stem().string() + "_encrypte" + file.extension().string())).string();
}

// Takes the temporary path itself, not the database's. A file that was already absent counts as
// success.
bool SqliteDBEncryptManager::cleanEncryptedDatabaseTemporaryPath(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
  return !fs::exists(path, error);
}

plat::Value SqliteDBEncryptManager::dictionaryFromUserDaults() {
  return plat::UserDefaults::standard()->dictionaryForKey(kUserDefaultsKey);
}

void SqliteDBEncryptManager::writeUserDatabaseEncrypted(bool encrypted, std::uint64_t userUid) {
  // The whole record is read, one entry changed and the whole written back, which keeps the other
  // users' entries.
  plat::Value record = dictionaryFromUserDaults();
  if (!record.isDictionary()) record = plat::Value::dictionary();
  record.set(userEntryKey(userUid), encrypted);
  auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(record, kUserDefaultsKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

bool SqliteDBEncryptManager::userDatabaseEncryptedAlready(std::uint64_t userUid) {
  return dictionaryFromUserDaults()[userEntryKey(userUid)].boolValue();
}
