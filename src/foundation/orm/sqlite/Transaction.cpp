#include "foundation/orm/sqlite/Transaction.h"

#include <utility>

#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Database.h"

namespace sqlite {

namespace {
const char* beginText(Transaction::Mode mode) {
  switch (mode) {
    case Transaction::Mode::Deferred:
      return "begin deferred transaction";
    case Transaction::Mode::Immediate:
      return "begin immediate transaction";
    case Transaction::Mode::Exclusive:
      break;
  }
  return "begin exclusive transaction";
}
}  // namespace

bool Transaction::run(Database& db, Mode mode, const std::function<void(Database&, bool& rollback)>& work) {
  Transaction transaction(db, mode);
  if (!transaction.began()) return false;
  bool rollback = false;
  work(db, rollback);
  if (rollback) {
    transaction.rollback();
    return false;
  }
  return transaction.commit();
}

Transaction::Transaction(Database& db, Mode mode) : db_(db) {
  open_ = db_.executeUpdate(beginText(mode));
}

Transaction::~Transaction() {
  if (open_) rollback();
}

bool Transaction::commit() {
  if (!open_) return false;
  if (db_.executeUpdate("commit transaction")) {
    open_ = false;
    return true;
  }
  rollback();
  return false;
}

bool Transaction::rollback() {
  if (!open_) return false;
  open_ = false;
  // A commit or statement that failed for the disk, memory or an interrupt may have rolled the
  // transaction back already; a rollback then would fail with "no transaction is active" and put
  // that in place of the failure that ended the transaction, which the caller judges by.
  if (!db_.inTransaction()) return true;
  return db_.executeUpdate("rollback transaction");
}

Savepoint::Savepoint(Database& db, std::string name) : db_(db), name_(std::move(name)) {
  open_ = db_.executeUpdate("SAVEPOINT " + name_);
}

Savepoint::~Savepoint() {
  if (open_) rollback();
}

bool Savepoint::release() {
  if (!open_) return false;
  if (db_.executeUpdate("RELEASE " + name_)) {
    open_ = false;
    return true;
  }
  rollback();
  return false;
}

void Savepoint::rollback() {
  if (!open_) return;
  open_ = false;
  // SQLite rolled back the whole transaction, the savepoint with it (see Transaction::rollback).
  if (!db_.inTransaction()) return;
  ZXU_LOG_IF_NOT_WRITTEN(db_.executeUpdate("ROLLBACK TO " + name_),
                         "the work since the savepoint stays in the transaction");
  ZXU_LOG_IF_NOT_WRITTEN(db_.executeUpdate("RELEASE " + name_),
                         "the savepoint stays open until its transaction ends");
}

}  // namespace sqlite
