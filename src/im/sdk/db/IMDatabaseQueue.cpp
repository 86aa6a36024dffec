#include "im/sdk/db/IMDatabaseQueue.h"

#include <atomic>

#include "foundation/ZXULog.h"
#include "foundation/orm/sqlite/StoreFile.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "foundation/orm/sqlite/UnitDepth.h"
#include "im/sdk/db/SqliteDBEncryptManager.h"

namespace {
std::string nextQueueLabel() {
  static std::atomic<unsigned> counter{0};
  return "im.db.queue." + std::to_string(++counter);
}
}  // namespace

std::shared_ptr<IMDatabaseQueue> IMDatabaseQueue::databaseQueueWithPath(const std::string& path,
                                                                        int openFlags) {
  std::shared_ptr<IMDatabaseQueue> queue(new IMDatabaseQueue(path, openFlags));
  if (!queue->openAtCreation()) return nullptr;
  return queue;
}

IMDatabaseQueue::IMDatabaseQueue(std::string path, int openFlags)
    : path_(std::move(path)), openFlags_(openFlags), queue_(plat::DispatchQueue::serial(nextQueueLabel())) {}

// Every block ran for a caller holding this queue, so none is running any more.
IMDatabaseQueue::~IMDatabaseQueue() = default;

bool IMDatabaseQueue::openAtCreation() {
  db_ = SqliteDBEncryptManager::openDatabase(path_, nullptr, &recoveredAtOpen_);
  return db_ != nullptr;
}

bool IMDatabaseQueue::runOnQueue(const Block& block) {
  bool ran = false;
  queue_->sync([&] {
    if (!db_) db_ = SqliteDBEncryptManager::openDatabase(path_);
    if (!db_) return;
    {
      const sqlite::UnitDepth depth(depth_);
      block(*db_);
    }
    ran = true;
    // A nested block runs in place: the file is checked once the outermost one is over, by a task
    // of the queue of its own rather than on the thread that asked (often the main one); every
    // block asked for after this one waits for the checks.
    if (depth_ == 0 && db_->damageReported()) {
      queue_->async([weak = weak_from_this()] {
        if (const auto self = weak.lock(); self && self->depth_ == 0 && self->db_)
          sqlite::rebuildIfDamaged(self->db_);
      });
    }
  });
  return ran;
}

bool IMDatabaseQueue::inDatabase(const Block& block) {
  if (queue_->isCurrent()) {
    ZXU_LOG_ERROR("[im.core.jw] database queue {} entered again from its own block; the block is not run",
                  path_);
    return false;
  }
  return runOnQueue(block);
}

void IMDatabaseQueue::inDatabaseLater(Block block) {
  // A synchronous run from a task of the serial queue itself runs in place.
  queue_->async([self = shared_from_this(), block = std::move(block)] { self->runOnQueue(block); });
}

bool IMDatabaseQueue::transaction(bool deferred, const TransactionBlock& block) {
  if (queue_->isCurrent()) {
    ZXU_LOG_ERROR("[im.core.jw] transaction on database queue {} started from its own block; not run", path_);
    return false;
  }
  bool committed = false;
  const auto mode = deferred ? sqlite::Transaction::Mode::Deferred : sqlite::Transaction::Mode::Exclusive;
  runOnQueue([&](sqlite::Database& db) { committed = sqlite::Transaction::run(db, mode, block); });
  if (committed) ++commits_;
  return committed;
}

bool IMDatabaseQueue::inTransaction(const TransactionBlock& block) {
  return transaction(false, block);
}

bool IMDatabaseQueue::inDeferredTransaction(const TransactionBlock& block) {
  return transaction(true, block);
}

void IMDatabaseQueue::close() {
  if (queue_->isCurrent()) {
    // The connection is in use by the block that asks.
    ZXU_LOG_ERROR("[im.core.jw] database queue {} closed from its own block; left open", path_);
    return;
  }
  queue_->sync([&] { db_.reset(); });
}

std::shared_ptr<RecursiveDatabaseQueue> RecursiveDatabaseQueue::databaseQueueWithPath(const std::string& path,
                                                                                      int openFlags) {
  std::shared_ptr<RecursiveDatabaseQueue> queue(new RecursiveDatabaseQueue(path, openFlags));
  if (!queue->openAtCreation()) return nullptr;
  return queue;
}

bool RecursiveDatabaseQueue::inDatabase(const Block& block) {
  // The platform's serial queue already runs a nested synchronous task in place.
  return runOnQueue(block);
}
