#pragma once
// The manager of one user's address-book database "<docPath>/db/IMAddressBookV1.db": it makes the
// folder, opens the one serial queue every address-book access object runs on, and creates the
// nine tables when they are missing. The file carries no layout version: tables are only ever
// created ("if not exists"), never altered, so a second set-up changes nothing.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMBaseDatabaseManager.h"
#include "im/sdk/db/IMDatabaseUpdater.h"

class IMGroupDataBaseManager : public IMBaseDatabaseManager, public DataBaseManager {
 public:
  static constexpr const char* kFileName = "IMAddressBookV1.db";

  IMGroupDataBaseManager();
  ~IMGroupDataBaseManager() override;

  // The creation batches in file order, one batch per table (groupmember's carries its index).
  static const std::vector<std::vector<std::string>>& creationBatches();

  // Folder, path, queue, then table creation. True when the folder exists and the queue is open;
  // the outcome of table creation does not enter the answer. Runs once, before any access object
  // reaches the manager.
  bool setupDatabase(const std::string& docPath) override;
  std::string dataBasePath() override { return databasePath_; }
  std::shared_ptr<IMDatabaseQueue> dataBaseQueue() override { return databaseQueue_; }

  // Sets the path and the queue and runs the table creation, ignoring its answer.
  void databaseUpdate(const std::string& docPath);
  // Table creation for each listed file (name to path): a missing file is dropped from the list
  // and ends the walk; false when the creation for an existing file committed no batch.
  [[nodiscard]] bool databaseUpdateWithPath(std::unordered_map<std::string, std::string>& files);
  // Every creation batch, each on a connection of its own; true when at least one committed.
  [[nodiscard]] bool creatNewDBTables();

  const std::string& databasePath() const { return databasePath_; }
  const std::shared_ptr<IMDatabaseQueue>& databaseQueue() const { return databaseQueue_; }
  const std::shared_ptr<IMDatabaseUpdater>& databaseUpdater() const { return databaseUpdater_; }

 private:
  std::shared_ptr<IMDatabaseUpdater> databaseUpdater_;
  std::string databasePath_;
  std::shared_ptr<IMDatabaseQueue> databaseQueue_;
};
