#pragma once
// One SQLite connection behind one serial queue: every block runs on the queue, one after the
// other, and the caller waits for it. Statements from every thread are serialised this way.
//
// A plain queue must not be entered again from a block already running on it: the nested block
// would wait for the block that waits for it. That programming error is detected: the nested
// call logs it at error level, does not run its block and answers false. RecursiveDatabaseQueue
// runs a nested block in place instead.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/orm/sqlite/Database.h"
#include "platform/dispatch/DispatchQueue.h"

class IMDatabaseQueue : public std::enable_shared_from_this<IMDatabaseQueue> {
 public:
  using Block = std::function<void(sqlite::Database& db)>;
  // A transaction's block sets `rollback` to undo its work.
  using TransactionBlock = std::function<void(sqlite::Database& db, bool& rollback)>;

  // The read-write and create flags with the bit the platform adds (ignored for a main file).
  static constexpr int kDefaultOpenFlags = 0x80006;

  // Opens the file at once (created when missing; its folder must exist); nullptr when it cannot
  // be opened.
  static std::shared_ptr<IMDatabaseQueue> databaseQueueWithPath(const std::string& path,
                                                                int openFlags = kDefaultOpenFlags);
  virtual ~IMDatabaseQueue();
  IMDatabaseQueue(const IMDatabaseQueue&) = delete;
  IMDatabaseQueue& operator=(const IMDatabaseQueue&) = delete;

  const std::string& path() const { return path_; }
  int openFlags() const { return openFlags_; }
  // Whether the file was found damaged when the queue opened it, and replaced by a fresh one
  // holding what still read of it (sqlite::openStore).
  bool recoveredAtOpen() const { return recoveredAtOpen_; }

  // Runs `block` on the queue with the connection, reopening a closed connection first. False
  // when the block did not run: the connection cannot be (re)opened, or the queue was re-entered.
  // A file that a statement of the block found damaged is checked, and rebuilt when it fails, by
  // a task of the queue once the block is over (sqlite::rebuildIfDamaged): the next block finds
  // the fresh file.
  virtual bool inDatabase(const Block& block);
  // Runs `block` inside "begin exclusive transaction" (deferred for the second form); commits
  // unless the block asked for a rollback. True only after a successful commit. Never re-entrant.
  // Runs `block` on the queue later, on a thread of the queue's own rather than the caller's;
  // every block asked for after it runs after it. Not run when the connection cannot be opened.
  void inDatabaseLater(Block block);
  [[nodiscard]] bool inTransaction(const TransactionBlock& block);
  [[nodiscard]] bool inDeferredTransaction(const TransactionBlock& block);

  // How many transactions of this queue have committed: a write that went.
  std::uint64_t commits() const { return commits_.load(); }

  // Closes the connection; the next block opens it again. Refused from a block of this queue.
  void close();
  // Whether the calling code runs in a block of this queue.
  bool isCurrent() const { return queue_->isCurrent(); }

 protected:
  IMDatabaseQueue(std::string path, int openFlags);
  // Opens the connection at creation; false when it cannot be opened.
  bool openAtCreation();
  // Runs `block` on the queue without the re-entry check.
  bool runOnQueue(const Block& block);

 private:
  bool transaction(bool deferred, const TransactionBlock& block);

  std::string path_;
  int openFlags_;
  plat::DispatchQueuePtr queue_;
  std::unique_ptr<sqlite::Database> db_;  // touched only on the queue
  int depth_ = 0;                         // blocks running, nested ones included; on the queue
  bool recoveredAtOpen_ = false;
  std::atomic<std::uint64_t> commits_ = 0;
};

// A database queue whose blocks may run further blocks on it: a nested block runs at once, in
// place, on the current thread. Transactions stay non-re-entrant.
class RecursiveDatabaseQueue : public IMDatabaseQueue {
 public:
  static std::shared_ptr<RecursiveDatabaseQueue> databaseQueueWithPath(const std::string& path,
                                                                       int openFlags = kDefaultOpenFlags);
  bool inDatabase(const Block& block) override;
  // The plain queue's run, on the queue's own serial queue (not on the main thread).
  bool inDatabaseOnMainThread(const Block& block) { return IMDatabaseQueue::inDatabase(block); }

 private:
  using IMDatabaseQueue::IMDatabaseQueue;
};
