#pragma once
// Batch runners and the table-list and version readers and writers shared by the IM database
// managers. The path operations work on short-lived connections of their own (closed when the
// operation ends, 2 seconds of busy retry); the queue operation runs on the given queue.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IMDatabaseQueue;
namespace sqlite {
class Database;
}

class IMDatabaseUpdater {
 public:
  // A connection opened with the defaults (read-write, create), keyed while a key is configured
  // (SqliteDBEncryptManager::openDatabase), on which the probe table "testencrypto" exists;
  // nullptr when the file cannot be opened or read (a keyed file without its key).
  static std::unique_ptr<sqlite::Database> openMaybeEncrypto(const std::string& path);

  // On the queue, in one transaction: every statement in order, each even after a failure (a
  // failure is logged with the connection's error); committed in every case. True when every
  // statement succeeded. Without a queue nothing runs and the answer is true.
  [[nodiscard]] bool creatTableInQueue(const std::shared_ptr<IMDatabaseQueue>& queue,
                                       const std::vector<std::string>& statements);
  // On a connection of its own, in one transaction: every statement in order; committed only when
  // all succeeded (else rolled back). True after a successful commit.
  [[nodiscard]] bool updateDatabaseWithPath(const std::string& path,
                                            const std::vector<std::string>& statements);
  // The "name" column of every row the query answers; nothing when the file cannot be opened or
  // read. The readers write nothing (no probe table), so a disk that takes no writes still
  // answers them, and a failed read is never mistaken for an empty file.
  std::optional<std::vector<std::string>> getDatabaseTableList(const std::string& path,
                                                               const std::string& query);
  // "PRAGMA user_version"; nothing when the file cannot be opened or read.
  std::optional<std::uint16_t> getDatabeseVersion(const std::string& path);
  // "PRAGMA user_version=<version>"; false when the file cannot be opened or the write fails.
  [[nodiscard]] bool setDatabaseVersion(const std::string& path, std::uint16_t version);
};
