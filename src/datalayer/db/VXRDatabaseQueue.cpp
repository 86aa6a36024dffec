/*
 * Makes a serial database queue re-entrant by keeping a per-thread stack of running units. An
 * outer inDatabase hands its work to the wrapped queue and pushes a marker; a nested call finds
 * that marker and runs directly on the same connection. Transactions go through inDatabase as
 * well, so they take the same two routes.
 */
#include "datalayer/db/VXRDatabaseQueue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "foundation/orm/sqlite/Transaction.h"

namespace {

// The units of work running on this thread, innermost last. A queue finds itself here when a
// running unit calls it again; the entry also carries the connection the nested unit uses.
struct RunningUnit {
  const VXRDatabaseQueue* queue;
  sqlite::Database* db;
};
// Being per thread, the stack needs no lock, and units on other threads do not show up in it.
thread_local std::vector<RunningUnit> runningUnits;

// Searches the whole stack, not just its top: if a unit of queue A enters queue B and that work
// calls A again, A is still found and does not wait for itself.
sqlite::Database* runningDatabase(const VXRDatabaseQueue* queue) {
  const auto it = std::find_if(runningUnits.rbegin(), runningUnits.rend(),
                               [queue](const RunningUnit& unit) { return unit.queue == queue; });
  return it == runningUnits.rend() ? nullptr : it->db;
}

// Keeps the marker for the length of one unit, also when the work throws.
class UnitMarker {
 public:
  UnitMarker(const VXRDatabaseQueue* queue, sqlite::Database* db) { runningUnits.push_back({queue, db}); }
  ~UnitMarker() { runningUnits.pop_back(); }
  UnitMarker(const UnitMarker&) = delete;
  UnitMarker& operator=(const UnitMarker&) = delete;
};

}  // namespace

std::shared_ptr<VXRDatabaseQueue> VXRDatabaseQueue::databaseQueueWithPath(const std::string& path,
                                                                          plat::Error* error) {
  auto queue = sqlite::DatabaseQueue::open(path, "VXRDatabaseQueue", error);
  if (!queue) return nullptr;
  return std::shared_ptr<VXRDatabaseQueue>(new VXRDatabaseQueue(std::move(queue), path));
}

VXRDatabaseQueue::VXRDatabaseQueue(std::shared_ptr<sqlite::DatabaseQueue> queue, std::string path)
    : queue_(std::move(queue)), path_(std::move(path)) {}

VXRDatabaseQueue::~VXRDatabaseQueue() = default;

void VXRDatabaseQueue::inDatabase(const std::function<void(sqlite::Database&)>& work) {
  if (sqlite::Database* db = runningDatabase(this)) {
    work(*db);
    return;
  }
  queue_->inDatabase([&](sqlite::Database& db) {
    // Pushed inside the callback, so the entry lands on the thread that runs the work and exists
    // only while the queue is held.
    const UnitMarker marker(this, &db);
    work(db);
  });
}

bool VXRDatabaseQueue::inTransaction(const std::function<void(sqlite::Database&, bool& rollback)>& work) {
  return transaction(true, work);
}

bool VXRDatabaseQueue::inDeferredTransaction(
    const std::function<void(sqlite::Database&, bool& rollback)>& work) {
  return transaction(false, work);
}

bool VXRDatabaseQueue::transaction(bool exclusive,
                                   const std::function<void(sqlite::Database&, bool& rollback)>& work) {
  const auto mode = exclusive ? sqlite::Transaction::Mode::Exclusive : sqlite::Transaction::Mode::Deferred;
  return inDatabase([&](sqlite::Database& db) { return sqlite::Transaction::run(db, mode, work); });
}

bool VXRDatabaseQueue::isCurrent() const {
  return runningDatabase(this) != nullptr;
}

sqlite::Database* VXRDatabaseQueue::database() const {
  return runningDatabase(this);
}

std::shared_ptr<VXRDatabaseQueue> VXRDatabaseQueue::runningOnThisThread() {
  if (runningUnits.empty()) return nullptr;
  // shared_from_this needs an owning shared_ptr, which databaseQueueWithPath, the only caller of
  // the private constructor, provides.
  return std::const_pointer_cast<VXRDatabaseQueue>(runningUnits.back().queue->shared_from_this());
}
