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
  // Whether the conversation's message table can be read: it is at the current layout, or it is
  // one of an older layout that could not be brought up to date yet (a disk that takes no write),
  // whose rows read with the columns it has.
  virtual bool conv_isTableReadable(const std::string& conversationId, std::uint32_t entityGroupType) {
    return conv_isTableExistInDatabase(conversationId, entityGroupType);
  }
};
