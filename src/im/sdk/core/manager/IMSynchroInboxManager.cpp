/*
 * Works out which inbox ids up to the server's highest are not held, requests them, and closes the
 * catch-up once no fetch is in flight. start computes the gaps from the trimmed table and the
 * cursor; after that each ended fetch drives the next step through handleReceiveInboxMessage,
 * which waits, pages further back or ends. seqArray_ decides between these, so a fetch's number
 * must be removed before its result is handed in. The recursive mutex lets methods that hold it
 * call each other, while dispatcher calls are made after it is released.
 */
#include "im/sdk/core/manager/IMSynchroInboxManager.h"

#include <algorithm>

#include <fmt/core.h>

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMSocketClientBase.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/manager/IMCoreServiceManager.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/shared/IMInboxFetchHandle.h"
#include "platform/files/UserDefaults.h"

namespace {

// Splits the missing ids, counted down from top, into requests of at most 100: top 250 with 250
// missing gives {250, 100}, {150, 100} and {50, 50}. With nothing missing no item is added.
void appendGap(std::vector<IMSynchroInboxItem>& items, std::uint64_t top, std::uint64_t missing) {
  const std::uint64_t limit = IMSynchroInboxManager::kFetchLimit;
  for (std::uint64_t k = 0; k * limit < missing; ++k) {
    const std::uint64_t left = missing - k * limit;
    items.push_back({top - k * limit, static_cast<std::uint32_t>(std::min(left, limit))});
  }
}

std::uint64_t uidOf(const std::weak_ptr<IMCoreServiceManager>& serviceManager) {
  auto manager = serviceManager.lock();
  return manager ? manager->uid() : 0;
}

}  // namespace

std::string IMSynchroInboxManager::cursorKey(std::uint64_t uid) {
  return fmt::format("{}_LastSynchroInbox_InboxIndex", uid);
}

std::vector<IMSynchroInboxItem> IMSynchroInboxManager::fetchItems(
    const std::vector<IMSInboxMessage>& rows, std::uint64_t maxInboxId,
    const std::optional<IMSInboxMessage>& cursor, std::uint64_t* lowestPoint) {
  std::vector<IMSInboxMessage> points = rows;
  // The cursor goes last, as the lowest point, so the loop also finds the gap between the lowest
  // row and the cursor.
  if (cursor) points.push_back(*cursor);
  std::vector<IMSynchroInboxItem> items;
  std::uint64_t upper = maxInboxId;
  bool first = true;
  for (const IMSInboxMessage& point : points) {
    // The maximum itself may be missing, so the first gap includes it; afterwards upper is a held
    // id and a gap starts one below it. Maximum 500, rows 498, 497 and 300 and cursor 290 give
    // {500, 2}, {496, 100}, {396, 96} and {299, 9}.
    if (first) {
      if (upper > point.inboxId) appendGap(items, upper, upper - point.inboxId);
    } else if (upper > point.inboxId + 1) {
      appendGap(items, upper - 1, upper - 1 - point.inboxId);
    }
    first = false;
    upper = point.inboxId;
  }
  // Here upper is the lowest row, or the maximum when there are no rows. The last fetch includes
  // that id, and its limit is capped so it cannot count below id 1: 40 gives {40, 40}.
  if (!cursor) {
    if (lowestPoint) *lowestPoint = upper;
    if (upper > 0)
      items.push_back({upper, static_cast<std::uint32_t>(std::min<std::uint64_t>(upper, kFetchLimit))});
  }
  return items;
}

// uid_ is computed from the member because the parameter has already been moved from, which relies
// on serviceManager_ being declared before uid_. It is 0 when the manager is gone.
IMSynchroInboxManager::IMSynchroInboxManager(std::weak_ptr<IMCoreServiceManager> serviceManager,
                                             std::weak_ptr<IMInboxDB> inboxDb)
    : serviceManager_(std::move(serviceManager)),
      inboxDb_(std::move(inboxDb)),
      uid_(uidOf(serviceManager_)) {}

void IMSynchroInboxManager::start(std::uint64_t maxInboxId) {
  bool report = false;
  {
    std::lock_guard lock(mutex_);
    maxInboxId_ = maxInboxId;
    // A failure belongs to the catch-up it happened in; this one may save the cursor again.
    hasSynchroFailed_ = false;
    // Needs maxInboxId_ to be set, and must run before the rows are read, because it trims the
    // table.
    prepare();
    const std::uint64_t cursorId = lastSynInboxMsg_ ? lastSynInboxMsg_->inboxId : 0;
    if (maxInboxId != 0 && maxInboxId != cursorId) {
      auto db = inboxDb_.lock();
      const auto rows = db ? db->inbox_getAllMessage() : std::vector<IMSInboxMessage>();
      std::uint64_t lowest = 0;
      auto items = fetchItems(rows, maxInboxId, lastSynInboxMsg_, &lowest);
      if (!lastSynInboxMsg_) {
        // Stamped with the current time, the starting point counts as recent. Only a record with a
        // lower id can replace it and allow paging back.
        minInboxIdMsg_ = {lowest, ServerTime::time()};
        minInboxIdMoved_ = false;
      }
      IM_CORE_LOG_INFO("inbox catch-up to {} from {}: {} fetches", maxInboxId, cursorId, items.size());
      if (!items.empty()) {
        // Once the fetches are out, the last answer reports the connection. The other paths have
        // no answer to wait for and report below.
        if (send(items)) return;
        hasSynchroFailed_ = true;
      } else {
        saveCursor();
      }
    }
    report = true;
  }
  if (report) reportConnection();
}

void IMSynchroInboxManager::prepare() {
  const std::uint64_t now = ServerTime::time();
  // The check keeps the unsigned subtraction from wrapping. The limit must be set before the
  // cursor is read, since lastSynInboxMsg compares against it.
  appointTime_ = now > kAgeLimitSeconds ? now - kAgeLimitSeconds : 0;
  lastSynInboxMsg_ = lastSynInboxMsg();
  if (lastSynInboxMsg_) {
    // Notices that arrived unreadable were never taken in: the inbox is complete only below them.
    if (auto serviceManager = serviceManager_.lock()) {
      if (auto core = serviceManager->coreManager()) {
        const auto missed = core->context()->missedInboxIds();
        // With cursor 500 and first missed id 480 the cursor becomes 479, so 480 is fetched again.
        // Only the copy in memory is lowered.
        if (!missed.empty() && missed.front() <= lastSynInboxMsg_->inboxId)
          lastSynInboxMsg_->inboxId = missed.front() - 1;
      }
    }
  }
  auto db = inboxDb_.lock();
  if (!db) return;
  if (lastSynInboxMsg_)
    db->inbox_deleteLessThanInboxId(lastSynInboxMsg_->inboxId);
  else
    db->inbox_deleteLessThanTime(appointTime_);
  db->inbox_deleteMoreThanInboxId(maxInboxId_);
}

std::optional<IMSInboxMessage> IMSynchroInboxManager::lastSynInboxMsg() const {
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(cursorKey(uid_));
  if (!stored.isArray() || stored.size() != 2) return std::nullopt;
  IMSInboxMessage cursor{stored[0].unsignedLongLongValue(), stored[1].unsignedLongLongValue()};
  std::lock_guard lock(mutex_);
  // A time exactly at the limit is already too old, and a stored time of 0 never passes.
  if (cursor.time <= appointTime_) return std::nullopt;
  return cursor;
}

bool IMSynchroInboxManager::send(const std::vector<IMSynchroInboxItem>& items) {
  auto serviceManager = serviceManager_.lock();
  auto handle = serviceManager ? serviceManager->inboxFetchHandle() : nullptr;
  if (!handle) {
    IM_CORE_LOG_WARN("inbox catch-up cannot fetch: no fetch handle");
    return false;
  }
  // The lock is held across all sends: no answer is taken before every fetch is registered.
  std::lock_guard lock(mutex_);
  for (const IMSynchroInboxItem& item : items)
    handle->getInboxMessage(item.inbox_msgId, item.limit);
  return true;
}

void IMSynchroInboxManager::handleReceiveInboxMessage(const std::vector<IMSInboxMessage>& records,
                                                      const IMMessageDispatcher::Messages& messages) {
  Next next = Next::End;
  std::uint64_t pageFrom = 0;
  std::uint64_t maxInboxId = 0;
  {
    std::lock_guard lock(mutex_);
    maxInboxId = maxInboxId_;
    // The records also cover messages past the age limit, so their times can show that paging back
    // has gone far enough. Their order is not relied on.
    if (!records.empty()) {
      const auto oldest = std::min_element(
          records.begin(), records.end(), [](const auto& a, const auto& b) { return a.inboxId < b.inboxId; });
      if (oldest->inboxId < minInboxIdMsg_.inboxId) {
        minInboxIdMsg_ = *oldest;
        minInboxIdMoved_ = true;
      }
    }
    // Other fetches are still out; the answer that finds the list empty decides how to go on.
    if (!seqArray_.empty()) {
      next = Next::Deliver;
    } else if (!lastSynInboxMsg_ && minInboxIdMoved_ && minInboxIdMsg_.time > appointTime_ &&
               minInboxIdMsg_.inboxId > 1 && coreStatus() == IMSocketClientBase::kStatusConnected) {
      next = Next::PageBack;
      pageFrom = minInboxIdMsg_.inboxId - 1;
      // Cleared so that a page which brings no lower id ends the catch-up instead of being
      // requested again.
      minInboxIdMoved_ = false;
    } else if (!hasSynchroFailed_) {
      saveCursor();
    }
  }
  auto dispatcher = serviceManager_.lock();
  // Remain 1 tells observers that more follows, 0 that this was the last batch.
  if (dispatcher) dispatcher->postInboxMessageReceive(messages, next == Next::End ? 0 : 1);
  if (next == Next::PageBack &&
      !send({{pageFrom, static_cast<std::uint32_t>(std::min<std::uint64_t>(pageFrom, kFetchLimit))}})) {
    setHasSynchroFailed(true);
    // The batch above went out with remain 1, so an empty one with 0 closes the sequence.
    if (dispatcher) dispatcher->postInboxMessageReceive({}, 0);
    next = Next::End;
  }
  if (next == Next::End) {
    IM_CORE_LOG_INFO("inbox catch-up to {} ended{}", maxInboxId, hasSynchroFailed() ? " with failures" : "");
    reportConnection();
  }
}

// Called with mutex_ held. The cursor takes its id and time from the table row of the maximum.
// Missed ids are cleared afterwards, as prepare would otherwise lower the next cursor for them
// again.
void IMSynchroInboxManager::saveCursor() {
  auto db = inboxDb_.lock();
  const IMSInboxMessage row = db ? db->inbox_getInboxMessage(maxInboxId_) : IMSInboxMessage{};
  auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value::array({static_cast<unsigned long long>(row.inboxId),
                                                               static_cast<unsigned long long>(row.time)}),
                                           cursorKey(uid_)));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
  if (auto serviceManager = serviceManager_.lock())
    if (auto core = serviceManager->coreManager()) core->context()->removeMissedInboxIds(maxInboxId_);
}

// Does nothing if the connection was lost during the catch-up.
void IMSynchroInboxManager::reportConnection() {
  if (coreStatus() != IMSocketClientBase::kStatusConnected) return;
  if (auto dispatcher = serviceManager_.lock())
    dispatcher->postConnectionStatusChange(IMSocketClientBase::kStatusConnected);
}

// A missing manager or core counts as disconnected, which also stops paging back.
std::int64_t IMSynchroInboxManager::coreStatus() const {
  auto serviceManager = serviceManager_.lock();
  auto core = serviceManager ? serviceManager->coreManager() : nullptr;
  return core ? core->imstatus() : IMSocketClientBase::kStatusDisconnected;
}

std::vector<std::int32_t> IMSynchroInboxManager::seqArray() const {
  std::lock_guard lock(mutex_);
  return seqArray_;
}

void IMSynchroInboxManager::addSeq(std::int32_t seq) {
  std::lock_guard lock(mutex_);
  seqArray_.push_back(seq);
}

void IMSynchroInboxManager::removeSeq(std::int32_t seq) {
  std::lock_guard lock(mutex_);
  std::erase(seqArray_, seq);
}

std::uint64_t IMSynchroInboxManager::appointTime() const {
  std::lock_guard lock(mutex_);
  return appointTime_;
}

// A failure set here keeps the cursor where it is until the next start clears it.
void IMSynchroInboxManager::setHasSynchroFailed(bool failed) {
  std::lock_guard lock(mutex_);
  hasSynchroFailed_ = failed;
}

bool IMSynchroInboxManager::hasSynchroFailed() const {
  std::lock_guard lock(mutex_);
  return hasSynchroFailed_;
}
