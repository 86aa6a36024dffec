#pragma once
// The one serial queue through which every statement on basic.db runs. Unlike the plain
// database queue it may be entered again from a unit of work that is already running on it: the
// nested unit runs at once, on the caller's stack, inside the outer one, so that a migration or
// a cache write can call helpers that each take the queue themselves. Calls from other threads
// wait until the queue is free.
//
// Transactions do not nest; work that must be all-or-nothing inside a running unit uses a
// savepoint (sqlite::Savepoint) instead.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/orm/sqlite/Database.h"
#include "platform/base/Error.h"

namespace sqlite {
class DatabaseQueue;
}

class VXRDatabaseQueue : public std::enable_shared_from_this<VXRDatabaseQueue> {
 public:
  // Opens (or creates) the file behind a new queue; nullptr with the error when it cannot be
  // opened.
  static std::shared_ptr<VXRDatabaseQueue> databaseQueueWithPath(const std::string& path,
                                                                 plat::Error* error = nullptr);
  ~VXRDatabaseQueue();
  VXRDatabaseQueue(const VXRDatabaseQueue&) = delete;
  VXRDatabaseQueue& operator=(const VXRDatabaseQueue&) = delete;

  const std::string& path() const { return path_; }

  // Runs the work with the open database and returns after it has run.
  void inDatabase(const std::function<void(sqlite::Database&)>& work);
  // The same, answering what the work answers.
  template <class F, class R = std::invoke_result_t<F, sqlite::Database&>>
  requires(!std::is_void_v<R>) R inDatabase(F&& work) {
    std::optional<R> result;
    inDatabase([&](sqlite::Database& db) { result.emplace(work(db)); });
    return std::move(*result);
  }

  // Exclusive and deferred transactions: committed unless the work sets `rollback` or throws.
  // Answer whether the work was committed; when the transaction cannot begin (as inside a
  // running unit that already holds one) the work is not run and the answer is false.
  bool inTransaction(const std::function<void(sqlite::Database&, bool& rollback)>& work);
  bool inDeferredTransaction(const std::function<void(sqlite::Database&, bool& rollback)>& work);

  // Whether the calling code runs inside a unit of work of this queue.
  bool isCurrent() const;
  // The connection, for code running inside a unit of work of this queue; else nullptr.
  sqlite::Database* database() const;
  // The queue whose unit of work runs on this thread (the innermost one); else nullptr.
  static std::shared_ptr<VXRDatabaseQueue> runningOnThisThread();

 private:
  VXRDatabaseQueue(std::shared_ptr<sqlite::DatabaseQueue> queue, std::string path);
  bool transaction(bool exclusive, const std::function<void(sqlite::Database&, bool& rollback)>& work);

  std::shared_ptr<sqlite::DatabaseQueue> queue_;
  std::string path_;
};
