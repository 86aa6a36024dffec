#include "foundation/orm/sqlite/DatabaseQueue.h"

#include "foundation/orm/sqlite/StoreFile.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "foundation/orm/sqlite/UnitDepth.h"

namespace sqlite {

std::shared_ptr<DatabaseQueue> DatabaseQueue::open(const std::string& path, const std::string& label,
                                                   plat::Error* error) {
  auto db = openStore(path, error);
  if (!db) return nullptr;
  return std::shared_ptr<DatabaseQueue>(new DatabaseQueue(std::move(db), plat::DispatchQueue::serial(label)));
}

DatabaseQueue::DatabaseQueue(std::unique_ptr<Database> db, plat::DispatchQueuePtr queue)
    : db_(std::move(db)), queue_(std::move(queue)), path_(db_->path()) {}

// Every unit of work is run for a caller holding this queue, so none is running any more: the
// connection closes here, without a trip to the queue (which may be gone at process exit).
DatabaseQueue::~DatabaseQueue() = default;

void DatabaseQueue::run(const std::function<void(Database&)>& work) {
  queue_->sync([&] {
    // A nested unit of work runs in place: the file is checked once the outermost one is over.
    {
      const sqlite::UnitDepth depth(depth_);
      work(*db_);
    }
    // The checks read the whole file: they run as a task of the queue of their own, not on the
    // thread that asked (often the main one); every unit asked for after this one waits for them.
    if (depth_ == 0 && db_->damageReported()) {
      queue_->async([weak = weak_from_this()] {
        if (const auto self = weak.lock(); self && self->depth_ == 0) rebuildIfDamaged(self->db_);
      });
    }
  });
}

bool DatabaseQueue::inTransaction(const std::function<void(Database&, bool& rollback)>& work) {
  return inDatabase([&](Database& db) { return Transaction::run(db, Transaction::Mode::Exclusive, work); });
}

}  // namespace sqlite
