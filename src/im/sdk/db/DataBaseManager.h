#pragma once
// What the table access objects ask of the manager of their database file.

#include <cstdint>
#include <memory>
#include <string>

class IMDatabaseQueue;

class DataBaseManager {
 public:
  virtual ~DataBaseManager() = default;

  // Creates or opens the database under the user's IM documents folder (`docPath`).
  virtual bool setupDatabase(const std::string& /*docPath*/) { return false; }
  virtual std::string dataBasePath() { return {}; }
  // The queue every table operation runs on; nullptr while the file cannot be opened.
  virtual std::shared_ptr<IMDatabaseQueue> dataBaseQueue() { return nullptr; }
  // Whether the conversation's message table exists, creating it when missing.
  virtual bool conv_isTableExistInDatabase(const std::string& /*conversationId*/,
                                           std::uint32_t /*entityGroupType*/) {
    return false;
  }
};
