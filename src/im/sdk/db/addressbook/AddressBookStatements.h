#pragma once
// What the address-book access objects share: reaching the manager's queue, and the batch that
// runs one statement per element inside one transaction. A failed statement neither stops the
// batch nor undoes the others; the batch commits whatever happened and answers whether every
// statement succeeded.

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
R onQueue(const std::shared_ptr<DataBaseManager>& source, R fallback, Work&& work) {
  const auto queue = queueOf(source);
  if (!queue) return fallback;
  R result = fallback;
  if (!queue->inDatabase([&](sqlite::Database& db) { result = work(db); })) return fallback;
  return result;
}

// One transaction; `first` (when given) runs before the elements and its success starts the
// answer. An empty list runs no element statement.
template <class Items, class Statement>
bool batch(const std::shared_ptr<DataBaseManager>& source, const Items& items, Statement&& statement,
           bool (*first)(sqlite::Database&) = nullptr) {
  const auto queue = queueOf(source);
  if (!queue) return false;
  bool allSucceeded = true;
  const bool committed = queue->inTransaction([&](sqlite::Database& db, bool&) {
    if (first) allSucceeded = first(db);
    for (const auto& item : items) {
      if (!statement(db, item)) allSucceeded = false;
    }
  });
  return committed && allSucceeded;
}

// One statement inside a transaction of its own.
template <class Statement>
bool single(const std::shared_ptr<DataBaseManager>& source, Statement&& statement) {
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
