#pragma once
// Keyed mode of the IM databases: whether a file is keyed, applying the key, converting a plain
// file into a keyed one, and the per-user record of converted files in the user defaults. Keys
// take effect only on an SQLite build with page encryption; on a plain build no file is keyed
// and a conversion fails, leaving the plain file as it was.
//
// The key is a setting supplied at start (never built in) and never logged.

#include <cstdint>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace sqlite {
class Database;
}

class SqliteDBEncryptManager {
 public:
  static constexpr const char* kErrorDomain = "SqliteDBEncryptManager.domain";
  static constexpr const char* kUserDefaultsKey = "UserDatabaseEncryptedKey";

  // The keyed-mode key; empty until set.
  static void setDatabaseKey(std::string key);
  static std::string databaseKey();

  // Applies the key to the connection; false without a key or a connection.
  static bool pragmaKey(const std::string& key, sqlite::Database* db);
  // True when the connection is open and cannot read the file (it is keyed). Without a
  // connection: false with an error of kErrorDomain, code 0.
  static bool databaseEncryptedAlreadyWithDatabase(sqlite::Database* db, plat::Error* error = nullptr);
  static bool databaseEncryptedAlreadyWithPath(const std::string& path, plat::Error* error = nullptr);
  // Converts a plain file into a keyed file through a temporary copy beside it. On failure the
  // plain file is untouched and no temporary file is left.
  static bool encryptExistDatabase(const std::string& path, const std::string& key);
  // "<folder>/<name>_encrypte.<extension>" beside `path`.
  static std::string encryptedDatabaseTemporaryPath(const std::string& path);
  // True when nothing is left at the temporary path.
  static bool cleanEncryptedDatabaseTemporaryPath(const std::string& path);

  // The record under kUserDefaultsKey, or null.
  static plat::Value dictionaryFromUserDaults();
  static void writeUserDatabaseEncrypted(bool encrypted, std::uint64_t userUid);
  static bool userDatabaseEncryptedAlready(std::uint64_t userUid);
};
