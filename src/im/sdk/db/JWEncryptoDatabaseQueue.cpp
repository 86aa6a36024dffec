#include "im/sdk/db/JWEncryptoDatabaseQueue.h"

#include "im/sdk/db/SqliteDBEncryptManager.h"

std::shared_ptr<JWEncryptoDatabaseQueue> JWEncryptoDatabaseQueue::databaseQueueWithPath(
    const std::string& path, int openFlags) {
  std::shared_ptr<JWEncryptoDatabaseQueue> queue(new JWEncryptoDatabaseQueue(path, openFlags));
  if (!queue->openAtCreation()) return nullptr;
  bool keyed = false;
  queue->inDatabase([&](sqlite::Database& db) {
    keyed = SqliteDBEncryptManager::databaseEncryptedAlreadyWithDatabase(&db);
  });
  if (keyed) {
    queue->close();
    queue->inDatabase([](sqlite::Database& db) {
      SqliteDBEncryptManager::pragmaKey(SqliteDBEncryptManager::databaseKey(), &db);
    });
  }
  return queue;
}
