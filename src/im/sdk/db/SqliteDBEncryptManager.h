#pragma once
// Keyed mode of the IM databases: whether a file is keyed, applying the key, converting a plain
// file into a keyed one, and the per-user record of converted files in the user defaults. Keyed
// files are read and written through SQLCipher (page encryption); every other file through the
// system SQLite.
//
// The key is a setting supplied at start (never built in) and never logged. While it is set,
// every IM database connection is keyed: a new file is written encrypted and a plain file found
// is converted first; while it is empty, files are opened plain and left as they are.

#include <cstdint>
#include <memory>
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

  // The connection every IM database opens: keyed under the configured key (converting a plain
  // file first), plain without one. A wrong key, or a conversion that fails, gives nullptr with
  // an error saying so (logged, without the key); the file is left as it was. `recovered` (when
  // given) tells whether a damaged plain file was replaced by a fresh one (sqlite::openStore).
  static std::unique_ptr<sqlite::Database> openDatabase(const std::string& path, plat::Error* error = nullptr,
                                                        bool* recovered = nullptr);

  // Applies the key to the connection; false without a key or a connection. Only a connection
  // opened through SQLCipher (sqlite::Database::openKeyed) is changed by it.
  static bool pragmaKey(const std::string& key, sqlite::Database* db);
  // True when the connection is open and cannot read the file (it is keyed). Without a
  // connection: false with an error of kErrorDomain, code 0.
  static bool databaseEncryptedAlreadyWithDatabase(sqlite::Database* db, plat::Error* error = nullptr);
  static bool databaseEncryptedAlreadyWithPath(const std::string& path, plat::Error* error = nullptr);
  // Converts a plain file into a keyed file under `key` through a temporary copy beside it. On
  // failure (no key, a file that is not a plain database) the file is untouched and no temporary
  // file is left.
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
