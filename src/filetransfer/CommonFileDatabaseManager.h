#pragma once
// One user's records database "IMCommonFile.db", in the "db" folder of the user's IM sandbox:
// the open database behind its serial queue, the action queue every statement goes through
// first, and the schema upgrade that runs once right after opening.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dispatch/DispatchQueue.h"

namespace sqlite {
class Database;
class DatabaseQueue;
}  // namespace sqlite

class ICommonFileDbDataSource {
 public:
  virtual ~ICommonFileDbDataSource() = default;
  virtual std::shared_ptr<sqlite::DatabaseQueue> dataBaseQueue() const = 0;
  virtual void setDataBaseQueue(std::shared_ptr<sqlite::DatabaseQueue> queue) = 0;
  virtual plat::DispatchQueuePtr dbActionQueue() const = 0;
  virtual void setDbActionQueue(plat::DispatchQueuePtr queue) = 0;
};

class CommonFileDatabaseManager : public ICommonFileDbDataSource,
                                  public std::enable_shared_from_this<CommonFileDatabaseManager> {
 public:
  static constexpr const char* kFileName = "IMCommonFile.db";
  static constexpr const char* kActionQueueLabel = "CommonFileDbQueue";

  explicit CommonFileDatabaseManager(std::uint64_t userId) : currentUserId_(userId) {}

  // Opens the database and starts the schema upgrade on the action queue; false when the file
  // could not be opened (the action queue exists all the same).
  [[nodiscard]] bool setupDatabase();

  // <documents>/<IM sandbox folder>/<uid>/db/IMCommonFile.db; creates the "db" folder.
  std::string getDataBasePathWithUid(std::uint64_t uid);
  [[nodiscard]] static bool touch(const std::string& folder);
  std::shared_ptr<sqlite::DatabaseQueue> openDatabaseWithPath(const std::string& path);
  static std::int64_t getCurrentDatabaseUserVersionWithDb(sqlite::Database& db);
  [[nodiscard]] static bool setCurrentDatabaseUserVersion(std::int64_t version, sqlite::Database& db);

  std::shared_ptr<sqlite::DatabaseQueue> dataBaseQueue() const override { return dataBaseQueue_; }
  void setDataBaseQueue(std::shared_ptr<sqlite::DatabaseQueue> queue) override {
    dataBaseQueue_ = std::move(queue);
  }
  plat::DispatchQueuePtr dbActionQueue() const override { return dbActionQueue_; }
  void setDbActionQueue(plat::DispatchQueuePtr queue) override { dbActionQueue_ = std::move(queue); }
  const std::string& databasePath() const { return databasePath_; }
  std::uint64_t currentUserId() const { return currentUserId_; }

 private:
  void upgrade();

  std::shared_ptr<sqlite::DatabaseQueue> dataBaseQueue_;
  plat::DispatchQueuePtr dbActionQueue_;
  std::string databasePath_;
  std::uint64_t currentUserId_ = 0;
};
