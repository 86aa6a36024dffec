#pragma once
// The manager of one user's message database "<docPath>/db/IMMsg.db": the fixed tables
// "RecentConversationInfo" and "inbox", one message table per conversation named
// "Msg_<entity group type>_<conversation id>" (made on first use), and the upgrade chain that
// brings an older file to layout version 3.
//
// Set-up runs once, on the thread that sets up the user's IM service, before any access object
// uses the manager. The table-name list is filled at set-up and grows as conversation tables are
// made; its look-up, creation and append run under one lock, outside the database queue.
//
// An old file's message tables are brought to the current layout one by one, each at its first
// use in the session, not all at set-up: every schema change makes SQLite read the whole schema
// again, so changing every table at once would cost the square of the number of conversations.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMBaseDatabaseManager.h"
#include "im/sdk/db/IMDatabaseUpdater.h"

namespace sqlite {
class Database;
}

class IMMsgDataBaseManager : public IMBaseDatabaseManager,
                             public DataBaseManager,
                             public std::enable_shared_from_this<IMMsgDataBaseManager> {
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
  // the file opened, its fixed tables are there and the upgrade chain finished; after a chain
  // that could not finish (a disk that takes no writes), the next use of the store tries it
  // again. A damaged file is replaced by a fresh one holding what could be read of it
  // (sqlite::openStore); the queue's open answers so, and recoveredAtSetup() then tells it.
  bool setupDatabase(const std::string& docPath) override;
  // Whether the last set-up found the file damaged: the history it held must be fetched again.
  bool recoveredAtSetup() const { return recovered_; }
  // Whether the file is at the current layout (the chain finished in this session).
  bool upgraded() const { return upgraded_.load(); }
  std::string dataBasePath() override;
  // The queue for the access objects; while a chain the disk refused has not finished, it is
  // tried again first, at most once per kUpgradeRetryInterval or after a write that went.
  std::shared_ptr<IMDatabaseQueue> dataBaseQueue() override;
  // The message table exists and has the current layout. Its first use in a session makes it, or
  // brings a table of an older layout up to date (creatTable); later uses do no database work.
  bool conv_isTableExistInDatabase(const std::string& conversationId, std::uint32_t entityGroupType) override;
  // Also a table the file holds that its first use could not bring up to date, and one a batch made
  // whose indexes its first write makes.
  bool conv_isTableReadable(const std::string& conversationId, std::uint32_t entityGroupType) override;
  // Missing: the file's list of tables has been read and holds no such table.
  bool conv_isTableMissing(const std::string& conversationId, std::uint32_t entityGroupType) override;
  bool conv_tableNeedsMaking(const std::string& conversationId, std::uint32_t entityGroupType) override;
  bool conv_makeTableIn(sqlite::Database& db, const std::string& conversationId,
                        std::uint32_t entityGroupType) override;
  void conv_tableMade(const std::string& conversationId, std::uint32_t entityGroupType) override;

  // How long a chain the disk refused waits before a store access tries it again, unless a write
  // of the store went meanwhile (then the next access tries it at once).
  static constexpr std::chrono::seconds kUpgradeRetryInterval{30};

  // The plain queue of the file, opened on the first request (and again while opening fails).
  std::shared_ptr<IMDatabaseQueue> databaseQueue();
  // A keyed queue on the file; set-up does not use it.
  std::shared_ptr<IMDatabaseQueue> openUserDatabase();

  [[nodiscard]] bool initDatabase();
  [[nodiscard]] bool creatRecentConversation();
  [[nodiscard]] bool creatInbox();
  // One message table with its indexes and the columns of the current layout, in one transaction:
  // made when missing, completed when an older release made it. True when the table is usable.
  [[nodiscard]] bool creatTable(const std::string& tableName);

  // In one transaction on the queue's own connection: reads the table list and the stored
  // version, runs the chain to version 3 and gives the recent table kRecentMessageIdColumn. A
  // list or version that cannot be read fails it; nothing of it is kept unless all of it is.
  [[nodiscard]] bool updateDatabase();
  // The chain, in one transaction on the queue; the version is written in that transaction, so
  // it is stored only when every step and the commit succeeded. A file above `to` is left alone.
  // The message tables' own changes are not part of it: each table gets them at its first use
  // (creatTable), so the chain costs a few statements per conversation and no schema change.
  [[nodiscard]] bool updateDatabase(const std::string& path, std::uint16_t from, std::uint16_t to);
  // The recent table's columns and its rows filled from the listed message tables' newest rows;
  // stops at the first failure. Runs again harmlessly.
  [[nodiscard]] bool updateDatabaseFrom2To3(sqlite::Database& db, const std::vector<std::string>& tables);

  std::vector<std::string> tableList() const;
  const std::shared_ptr<IMDatabaseUpdater>& databaseUpdater() const { return databaseUpdater_; }

 private:
  std::vector<std::string> messageTables() const;
  // creatTable's statements inside the caller's transaction.
  bool makeTableIn(sqlite::Database& db, const std::string& tableName);
  // The chain on the queue's connection, in a block of the queue; its list of tables waits in
  // found_ until the table lock is next taken (takeFoundTables).
  bool upgradeIn(sqlite::Database& db, const IMDatabaseQueue& queue);
  // With the table lock held.
  void takeFoundTables() const;
  void listTable(const std::string& name) const;
  // Whether a refused chain is to be tried again now; notes the attempt when it is.
  bool upgradeRetryDue(const IMDatabaseQueue& queue);
  void noteUpgradeAttempt(const IMDatabaseQueue& queue);
  // Steps and version stamp inside the caller's transaction.
  bool runChain(sqlite::Database& db, std::uint16_t from, std::uint16_t to,
                const std::vector<std::string>& tables);

  std::shared_ptr<IMDatabaseUpdater> databaseUpdater_;
  mutable std::mutex queueMutex_;
  std::shared_ptr<IMDatabaseQueue> databaseQueue_;
  std::string databasePath_;
  mutable std::mutex tableMutex_;
  mutable std::vector<std::string> tableList_;  // every table the file holds, as far as known
  // The same names, looked up once per arrival: a list scanned would cost more with every
  // conversation the store holds.
  mutable std::unordered_set<std::string> listedNames_;
  std::set<std::string> currentTables_;  // message tables at the current layout
  // Tables a batch made in this session with their columns and only the index of the duplicate
  // check (their next batch or their first write makes the others).
  std::unordered_set<std::string> unindexedTables_;
  // Those a batch is to make so, until its commit is known; under their own lock, the only one a
  // block on the queue takes (taken alone, or inside the table lock).
  mutable std::mutex bareMutex_;
  std::unordered_set<std::string> madeWithoutIndexes_;
  mutable bool newerRelease_ = false;  // the file's layout is of a later release: left alone
  mutable bool listRead_ = false;      // the list holds every table the file held at set-up
  struct Found {
    std::vector<std::string> tables;
    bool newerRelease = false;
  };
  mutable std::mutex foundMutex_;  // taken alone, or inside the table lock
  mutable std::optional<Found> found_;
  bool recovered_ = false;
  std::atomic<bool> upgraded_ = false;
  std::atomic<bool> retryUpgrade_ = false;  // the chain failed for a reason that may pass
  std::mutex retryMutex_;
  std::chrono::nanoseconds nextUpgradeRetry_{0};  // on the platform's monotonic clock
  std::uint64_t commitsAtUpgradeAttempt_ = 0;     // the queue's commits when it was last tried
};
