#pragma once
// A database queue that applies the keyed-mode key when the file turns out to be keyed. On an
// SQLite build without page encryption no file is keyed, and the queue works like a plain one.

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
