#pragma once
// What the table access objects ask of the manager of their database file.

#include <cstdint>
#include <memory>
#include <string>

class IMDatabaseQueue;
namespace sqlite {
class Database;
}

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
  // True only when the file is known to hold no message table of the conversation: a read of it
  // finds nothing, and needs no table made for that.
  virtual bool conv_isTableMissing(const std::string& /*conversationId*/, std::uint32_t /*entityGroupType*/) {
    return false;
  }

  // For a write that makes the tables it needs inside its own transaction, so that a first
  // message costs no commit of its own: whether the table is still to be made (or brought up to
  // date) by conv_makeTableIn, run in that transaction on the queue; once the transaction
  // committed, the writer reports it with conv_tableMade. A manager that cannot, makes the table
  // at once and answers false.
  virtual bool conv_tableNeedsMaking(const std::string& conversationId, std::uint32_t entityGroupType) {
    return !conv_isTableExistInDatabase(conversationId, entityGroupType);
  }
  virtual bool conv_makeTableIn(sqlite::Database& /*db*/, const std::string& /*conversationId*/,
                                std::uint32_t /*entityGroupType*/) {
    return false;
  }
  virtual void conv_tableMade(const std::string& /*conversationId*/, std::uint32_t /*entityGroupType*/) {}
};
