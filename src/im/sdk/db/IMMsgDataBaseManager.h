#pragma once
// The manager of one user's message database "<docPath>/db/IMMsg.db": the fixed tables
// "RecentConversationInfo" and "inbox", one message table per conversation named
// "Msg_<entity group type>_<conversation id>" (made on first use), and the upgrade chain that
// brings an older file to layout version 3.
//
// Set-up runs once, on the thread that sets up the user's IM service, before any access object
// uses the manager. The table-name list is filled at set-up and grows as conversation tables are
// made; its look-up, creation and append run under one lock, outside the database queue.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMBaseDatabaseManager.h"
#include "im/sdk/db/IMDatabaseUpdater.h"

namespace sqlite {
class Database;
}

class IMMsgDataBaseManager : public IMBaseDatabaseManager, public DataBaseManager {
 public:
  static constexpr const char* kFileName = "IMMsg.db";
  static constexpr const char* kRecentTable = "RecentConversationInfo";
  static constexpr const char* kInboxTable = "inbox";
  static constexpr std::uint16_t kDatabaseVersion = 3;
  // The server id of the message a recent row shows. Added after the chain, at every set-up where
  // it is missing, with 0 as default: files of earlier releases keep their layout version and
  // read as they did.
  static constexpr const char* kRecentMessageIdColumn = "messageId";

  IMMsgDataBaseManager();
  ~IMMsgDataBaseManager() override;

  // The process-wide manager, made on first use; the IM service makes its own per user.
  static std::shared_ptr<IMMsgDataBaseManager> instance();
  static void resetInstanceForTesting();

  // "Msg_<type>_<conversation id>", unquoted.
  static std::string messageTableName(std::uint32_t entityGroupType, const std::string& conversationId);

  // Folder, file, fixed tables and upgrade; each failure is logged and set-up goes on. True when
  // the file opened and its fixed tables are there. A damaged file is replaced by a fresh one
  // holding what could be read of it (sqlite::openStore); the queue's open answers so, and
  // recoveredAtSetup() then tells it.
  bool setupDatabase(const std::string& docPath) override;
  // Whether the last set-up found the file damaged: the history it held must be fetched again.
  bool recoveredAtSetup() const { return recovered_; }
  std::string dataBasePath() override;
  std::shared_ptr<IMDatabaseQueue> dataBaseQueue() override { return databaseQueue(); }
  bool conv_isTableExistInDatabase(const std::string& conversationId, std::uint32_t entityGroupType) override;

  // The plain queue of the file, opened on the first request (and again while opening fails).
  std::shared_ptr<IMDatabaseQueue> databaseQueue();
  // A keyed queue on the file; set-up does not use it.
  std::shared_ptr<IMDatabaseQueue> openUserDatabase();

  [[nodiscard]] bool initDatabase();
  [[nodiscard]] bool creatRecentConversation();
  [[nodiscard]] bool creatInbox();
  // One message table with its indexes and later columns; true when the table is usable.
  [[nodiscard]] bool creatTable(const std::string& tableName);

  // Reads the table list and the stored version, then runs the chain to version 3.
  [[nodiscard]] bool updateDatabase();
  // The chain, in one transaction on the queue; the version is written in that transaction, so
  // it is stored only when every step and the commit succeeded. A file above `to` is left alone.
  [[nodiscard]] bool updateDatabase(const std::string& path, std::uint16_t from, std::uint16_t to);
  // One step each, on the queue's connection; every step may run again harmlessly.
  [[nodiscard]] bool updateDatabaseFrom0To1(sqlite::Database& db);
  [[nodiscard]] bool updateDatabaseFrom1To2(sqlite::Database& db);
  [[nodiscard]] bool updateDatabaseFrom2To3(sqlite::Database& db);
  // After a successful chain: adds kRecentMessageIdColumn to the recent table unless it is there
  // (or the file is of a newer release).
  [[nodiscard]] bool addRecentMessageIdColumn();
  // After the chain: gives every message table that lacks it the index on "messageId" that the
  // duplicate check of an arriving message reads (without it, each arrival scans the whole
  // conversation). Files of a newer release are left alone; a table that cannot take an index
  // (a virtual table) is skipped. True when every table that can have it has it.
  [[nodiscard]] bool addMessageIdIndexes();

  std::vector<std::string> tableList() const;
  const std::shared_ptr<IMDatabaseUpdater>& databaseUpdater() const { return databaseUpdater_; }

 private:
  std::vector<std::string> messageTables() const;

  std::shared_ptr<IMDatabaseUpdater> databaseUpdater_;
  mutable std::mutex queueMutex_;
  std::shared_ptr<IMDatabaseQueue> databaseQueue_;
  std::string databasePath_;
  mutable std::mutex tableMutex_;
  std::vector<std::string> tableList_;
  bool recovered_ = false;
};
