#pragma once
// A database queue that applies the keyed-mode key when the file turns out to be keyed. Every IM
// queue already opens keyed while a key is configured (SqliteDBEncryptManager::openDatabase), so
// this one differs from a plain queue only for a keyed file met without a configured key, which
// stays unreadable.

#include <memory>
#include <string>

#include "im/sdk/db/IMDatabaseQueue.h"

class JWEncryptoDatabaseQueue : public IMDatabaseQueue {
 public:
  static std::shared_ptr<JWEncryptoDatabaseQueue> databaseQueueWithPath(const std::string& path,
                                                                        int openFlags = kDefaultOpenFlags);

 private:
  using IMDatabaseQueue::IMDatabaseQueue;
};
