#pragma once
// What the address-book access objects share: reaching the manager's queue, the batch that runs
// one statement per element inside one transaction, and the replace that empties tables and
// fills them again. A failed statement of a batch neither stops it nor undoes the others; the
// batch commits whatever happened and answers whether every statement succeeded. A replace is
// all or nothing: committing its emptying without its rows would lose the whole list.

#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMDatabaseQueue.h"

namespace addressbook {

inline std::shared_ptr<IMDatabaseQueue> queueOf(const std::shared_ptr<DataBaseManager>& source) {
  return source ? source->dataBaseQueue() : nullptr;
}

// Runs `work` on the queue and answers what it set; `fallback` when there is no queue or the
// block could not run.
template <class R, class Work>
[[nodiscard]] R onQueue(const std::shared_ptr<DataBaseManager>& source, R fallback, Work&& work) {
  const auto queue = queueOf(source);
  if (!queue) return fallback;
  R result = fallback;
  if (!queue->inDatabase([&](sqlite::Database& db) { result = work(db); })) return fallback;
  return result;
}

// One transaction; an empty list runs no statement.
template <class Items, class Statement>
[[nodiscard]] bool batch(const std::shared_ptr<DataBaseManager>& source, const Items& items,
                         Statement&& statement) {
  const auto queue = queueOf(source);
  if (!queue) return false;
  bool allSucceeded = true;
  const bool committed = queue->inTransaction([&](sqlite::Database& db, bool&) {
    for (const auto& item : items) {
      if (!statement(db, item)) allSucceeded = false;
    }
  });
  return committed && allSucceeded;
}

// Runs `clear` (it empties what the list replaces) and then one statement per element, in one
// transaction that is committed only when every statement succeeded; otherwise it is rolled back
// and the tables hold what they held. Answers whether the replace was committed.
template <class Clear, class Items, class Statement>
[[nodiscard]] bool replaceWith(const std::shared_ptr<DataBaseManager>& source, Clear&& clear,
                               const Items& items, Statement&& statement) {
  const auto queue = queueOf(source);
  if (!queue) return false;
  return queue->inTransaction([&](sqlite::Database& db, bool& rollback) {
    if (!clear(db)) {
      rollback = true;
      return;
    }
    for (const auto& item : items) {
      if (!statement(db, item)) {
        rollback = true;
        return;
      }
    }
  });
}

// The same with `clears`, statements without parameters that each empty a table.
template <class Items, class Statement>
[[nodiscard]] bool replace(const std::shared_ptr<DataBaseManager>& source,
                           std::initializer_list<const char*> clears, const Items& items,
                           Statement&& statement) {
  const std::vector<const char*> emptying(clears);
  return replaceWith(
      source,
      [&](sqlite::Database& db) {
        for (const char* clear : emptying) {
          if (!db.executeUpdate(clear)) return false;
        }
        return true;
      },
      items, std::forward<Statement>(statement));
}

// One statement inside a transaction of its own.
template <class Statement>
[[nodiscard]] bool single(const std::shared_ptr<DataBaseManager>& source, Statement&& statement) {
  const auto queue = queueOf(source);
  if (!queue) return false;
  bool succeeded = false;
  const bool committed =
      queue->inTransaction([&](sqlite::Database& db, bool&) { succeeded = statement(db); });
  return committed && succeeded;
}

// Integer columns read back as 32-bit values; NULL reads as 0.
inline std::int32_t int32Column(const plat::Value& cell) {
  return static_cast<std::int32_t>(cell.integerValue());
}
inline std::uint32_t uint32Column(const plat::Value& cell) {
  return static_cast<std::uint32_t>(cell.integerValue());
}
// 64-bit ids keep every bit, also above the signed range.
inline std::uint64_t uint64Column(const plat::Value& cell) {
  return static_cast<std::uint64_t>(cell.integerValue());
}

}  // namespace addressbook
