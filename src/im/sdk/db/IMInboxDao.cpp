#include "im/sdk/db/IMInboxDao.h"

#include "foundation/ZXULog.h"
#include "foundation/orm/sqlite/Database.h"
#include "im/sdk/db/DataBaseManager.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMSMessage+DB.h"
#include "platform/base/SharedInstance.h"

namespace {
plat::Value bits(std::uint64_t value) {
  return static_cast<long long>(value);
}
}  // namespace

std::shared_ptr<IMInboxDao> IMInboxDao::instance() {
  return plat::SharedInstance<IMInboxDao>::get();
}

void IMInboxDao::resetInstanceForTesting() {
  plat::SharedInstance<IMInboxDao>::reset();
}

std::uint64_t IMInboxDao::storedTime(std::uint64_t messageTime) {
  return messageTime > 0xFFFFFFFFull ? messageTime >> 32 : messageTime;
}

bool IMInboxDao::inbox_addMessage(const plat::Value& arrivalContent) {
  return inbox_addMessage(IMSInboxMessage{arrivalContent[kInboxIdKey].unsignedLongLongValue(),
                                          arrivalContent[kMessageTimeKey].unsignedLongLongValue()});
}

bool IMInboxDao::inbox_addMessage(const IMSInboxMessage& message) {
  if (message.inboxId == 0) return false;
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return false;
  const std::uint64_t time = storedTime(message.time);
  bool inserted = false;
  queue->inDatabase([&](sqlite::Database& db) {
    inserted = db.executeUpdate("INSERT INTO inbox (inboxMessageId, time) values (?,?)",
                                {bits(message.inboxId), bits(time)});
  });
  if (!inserted) ZXU_LOG_DEBUG("insert error: {} {}", message.inboxId, time);
  return inserted;
}

bool IMInboxDao::inbox_isMessageExist(std::uint64_t inboxId) {
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return false;
  bool exists = false;
  queue->inDatabase([&](sqlite::Database& db) {
    const auto rows = db.executeQuery("select * from inbox where inboxMessageId=?", {bits(inboxId)});
    exists = rows && !rows->empty();
  });
  return exists;
}

bool IMInboxDao::update(const char* sql, std::uint64_t value) {
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return false;
  bool done = false;
  queue->inDatabase([&](sqlite::Database& db) { done = db.executeUpdate(sql, {bits(value)}); });
  return done;
}

bool IMInboxDao::inbox_deleteLessThanTime(std::uint64_t time) {
  return update("delete from inbox WHERE time < ?", time);
}

bool IMInboxDao::inbox_deleteLessThanInboxId(std::uint64_t inboxId) {
  return update("delete from inbox WHERE inboxMessageId <= ?", inboxId);
}

bool IMInboxDao::inbox_deleteMoreThanInboxId(std::uint64_t inboxId) {
  return update("delete from inbox WHERE inboxMessageId > ?", inboxId);
}

std::vector<IMSInboxMessage> IMInboxDao::inbox_getAllMessage() {
  std::vector<IMSInboxMessage> records;
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return records;
  queue->inDatabase([&](sqlite::Database& db) {
    const auto rows = db.executeQuery("select * from inbox order by inboxMessageId desc");
    if (!rows) return;
    for (const auto row : *rows)
      records.push_back(
          {IMSMessageDB::unsignedColumn(row["inboxMessageId"]), IMSMessageDB::unsignedColumn(row["time"])});
  });
  return records;
}

IMSInboxMessage IMInboxDao::inbox_getInboxMessage(std::uint64_t inboxId) {
  IMSInboxMessage record;
  const auto queue = databaseSource_ ? databaseSource_->dataBaseQueue() : nullptr;
  if (!queue) return record;
  queue->inDatabase([&](sqlite::Database& db) {
    const auto rows = db.executeQuery("select * from inbox WHERE inboxMessageId=?", {bits(inboxId)});
    if (!rows || rows->empty()) return;
    record = {IMSMessageDB::unsignedColumn(rows->front()["inboxMessageId"]),
              IMSMessageDB::unsignedColumn(rows->front()["time"])};
  });
  return record;
}
