#include "im/sdk/db/IMMsgDataBaseManager.h"

#include <algorithm>
#include <chrono>

#include "foundation/ZXULog.h"
#include "foundation/orm/sqlite/Database.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "im/sdk/db/IMDatabaseQueue.h"
#include "im/sdk/db/IMSQL.h"
#include "im/sdk/db/JWEncryptoDatabaseQueue.h"
#include "platform/base/SharedInstance.h"

using IMSQL::quoteIdentifier;

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string indexName(const std::string& table, const char* suffix) {
  return quoteIdentifier("idx_" + table + "_" + suffix);
}

std::string createIndex(const std::string& table, const char* suffix, const char* column) {
  return "CREATE INDEX IF NOT EXISTS " + indexName(table, suffix) + " ON " + quoteIdentifier(table) + " ([" +
         column + "]);";
}

// The index the duplicate check of an arriving message reads ("sender=? and messageId=?").
constexpr const char* kMessageIdIndexSuffix = "messageId";

// The newest-message columns the upgrade adds to the recent-conversation table, in file order.
constexpr std::pair<const char*, const char*> kRecentMessageColumns[] = {
    {"messageDbId", "integer"}, {"time", "integer"}, {"content", "xmlText"},    {"isRecall", "boolean"},
    {"status", "integer"},      {"sender", "TEXT"},  {"messageext", "xmlText"},
};

// "Msg_<type>_<conversation id>" split at its first two "_": the id may hold "_" itself.
bool conversationIdOfTable(const std::string& table, std::string& conversationId) {
  constexpr std::string_view prefix = "Msg_";
  if (table.rfind(prefix, 0) != 0) return false;
  const auto second = table.find('_', prefix.size());
  if (second == std::string::npos || second == prefix.size()) return false;
  conversationId = table.substr(second + 1);
  return true;
}

}  // namespace

IMMsgDataBaseManager::IMMsgDataBaseManager() : databaseUpdater_(std::make_shared<IMDatabaseUpdater>()) {}

IMMsgDataBaseManager::~IMMsgDataBaseManager() = default;

std::shared_ptr<IMMsgDataBaseManager> IMMsgDataBaseManager::instance() {
  return plat::SharedInstance<IMMsgDataBaseManager>::get();
}

void IMMsgDataBaseManager::resetInstanceForTesting() {
  plat::SharedInstance<IMMsgDataBaseManager>::reset();
}

std::string IMMsgDataBaseManager::messageTableName(std::uint32_t entityGroupType,
                                                   const std::string& conversationId) {
  return "Msg_" + std::to_string(entityGroupType) + "_" + conversationId;
}

bool IMMsgDataBaseManager::setupDatabase(const std::string& docPath) {
  const auto start = std::chrono::steady_clock::now();
  if (!createUserDirectory(docPath)) ZXU_LOG_INFO("[im.core.jw] 创建数据库目录失败");
  {
    std::lock_guard lock(queueMutex_);
    databasePath_ = databaseDirectory(docPath) + "/" + kFileName;
  }
  bool opened = false;
  {
    // The open answers whether it found the file damaged; a queue already open found nothing now.
    std::lock_guard lock(queueMutex_);
    const bool opening = !databaseQueue_;
    if (opening) databaseQueue_ = openDatabaseWithPath(databasePath_);
    opened = databaseQueue_ != nullptr;
    recovered_ = opening && opened && databaseQueue_->recoveredAtOpen();
  }
  if (!opened) ZXU_LOG_INFO("[im.core.jw] 打开数据库失败");
  const bool initialised = initDatabase();
  if (!initialised) ZXU_LOG_INFO("[im.core.jw] 初始化数据库失败");
  if (!updateDatabase() || !addRecentMessageIdColumn()) ZXU_LOG_INFO("[im.core.jw] 升级数据库失败");
  if (!addMessageIdIndexes())
    ZXU_LOG_WARN("[im.core.jw] a message table could not be given its messageId index");
  ZXU_LOG_INFO("[im.core.jw] setupDatabase {:f}", secondsSince(start));
  return opened && initialised;
}

std::string IMMsgDataBaseManager::dataBasePath() {
  std::lock_guard lock(queueMutex_);
  return databasePath_;
}

std::shared_ptr<IMDatabaseQueue> IMMsgDataBaseManager::databaseQueue() {
  std::lock_guard lock(queueMutex_);
  if (!databaseQueue_ && !databasePath_.empty()) databaseQueue_ = openDatabaseWithPath(databasePath_);
  return databaseQueue_;
}

std::shared_ptr<IMDatabaseQueue> IMMsgDataBaseManager::openUserDatabase() {
  return openEncryptedDatabaseWithPath(dataBasePath());
}

bool IMMsgDataBaseManager::initDatabase() {
  const bool recent = creatRecentConversation();
  const bool inbox = creatInbox();
  return recent && inbox;
}

bool IMMsgDataBaseManager::creatRecentConversation() {
  const std::string table = kRecentTable;
  return databaseUpdater_->creatTableInQueue(
      databaseQueue(),
      {"CREATE TABLE if not exists " + quoteIdentifier(table) +
           " ([conversationID] xmlText,[entityGroupType] integer,[groupId] integer,[contactUri] "
           "xmlText,[contactName] xmlText,[unreadMessageAmount] integer,[ext] xmlText,[dbId] integer "
           "PRIMARY KEY)",
       createIndex(table, "conversationID", "conversationID")});
}

bool IMMsgDataBaseManager::creatInbox() {
  const std::string table = kInboxTable;
  return databaseUpdater_->creatTableInQueue(databaseQueue(),
                                             {"CREATE TABLE if not exists " + quoteIdentifier(table) +
                                                  " ([inboxMessageId] integer PRIMARY KEY,[time] integer)",
                                              createIndex(table, "inboxMessageId", "inboxMessageId")});
}

bool IMMsgDataBaseManager::creatTable(const std::string& tableName) {
  const auto queue = databaseQueue();
  if (!queue) return false;
  const std::string quoted = quoteIdentifier(tableName);
  const std::vector<std::string> statements = {
      "CREATE TABLE if not exists " + quoted +
          " ([sender] xmlText,[time] integer,[isRead] boolean,[isAck] boolean,[isListen] boolean,[status] "
          "integer,[content] xmlText,[ext] xmlText,[messageType] integer,[messageId] "
          "integer,[inboxMessageId] "
          "integer,[dbId] integer PRIMARY KEY)",
      createIndex(tableName, "ack", "isAck"),
      createIndex(tableName, "time", "time"),
      createIndex(tableName, "read", "isRead"),
      createIndex(tableName, kMessageIdIndexSuffix, "messageId"),
  };
  // All or nothing: a table that could not be made whole stays out of the list and is tried again.
  return queue->inTransaction([&](sqlite::Database& db, bool& rollback) {
    for (const auto& statement : statements) {
      if (!db.executeUpdate(statement)) {
        ZXU_LOG_ERROR("error:{} {}", statement, db.lastErrorMessage());
        rollback = true;
        return;
      }
    }
    rollback = !IMSQL::addColumnIfMissing(db, tableName, "replaceId", "TEXT") ||
               !db.executeUpdate(createIndex(tableName, "replaceId", "replaceId")) ||
               !IMSQL::addColumnIfMissing(db, tableName, "isRecall", "boolean");
    if (rollback) ZXU_LOG_ERROR("error:{} {}", tableName, db.lastErrorMessage());
  });
}

bool IMMsgDataBaseManager::conv_isTableExistInDatabase(const std::string& conversationId,
                                                       std::uint32_t entityGroupType) {
  const std::string name = messageTableName(entityGroupType, conversationId);
  std::lock_guard lock(tableMutex_);
  if (std::find(tableList_.begin(), tableList_.end(), name) != tableList_.end()) return true;
  if (!creatTable(name)) return false;
  tableList_.push_back(name);
  return true;
}

std::vector<std::string> IMMsgDataBaseManager::tableList() const {
  std::lock_guard lock(tableMutex_);
  return tableList_;
}

std::vector<std::string> IMMsgDataBaseManager::messageTables() const {
  std::vector<std::string> tables;
  std::string id;
  for (const auto& name : tableList()) {
    if (conversationIdOfTable(name, id)) tables.push_back(name);
  }
  return tables;
}

bool IMMsgDataBaseManager::updateDatabase() {
  const std::string path = dataBasePath();
  auto tables =
      databaseUpdater_->getDatabaseTableList(path, "SELECT name FROM sqlite_master WHERE type='table'");
  {
    std::lock_guard lock(tableMutex_);
    tableList_ = std::move(tables);
  }
  const std::uint16_t version = databaseUpdater_->getDatabeseVersion(path);
  return updateDatabase(path, version, kDatabaseVersion);
}

bool IMMsgDataBaseManager::updateDatabase(const std::string& /*path*/, std::uint16_t from, std::uint16_t to) {
  if (from == to) return true;
  if (from > to) {
    // Written by a newer release: its layout is unknown here, so nothing is touched.
    ZXU_LOG_WARN("[im.core.jw] 聊天数据库版本 {} 高于 {}，不升级", from, to);
    return true;
  }
  const auto queue = databaseQueue();
  if (!queue) return false;
  bool result = false;
  queue->inDatabase([&](sqlite::Database& db) {
    const auto start = std::chrono::steady_clock::now();
    sqlite::Transaction transaction(db);
    if (!transaction.began()) return;
    bool ok = true;
    if (from < 1 && to >= 1) ok = updateDatabaseFrom0To1(db) && ok;
    ZXU_LOG_INFO("[im.core.jw] 升级聊天数据库v0_v1 {:f},result={}", secondsSince(start), ok ? 1 : 0);
    if (from < 2 && to >= 2) ok = updateDatabaseFrom1To2(db) && ok;
    ZXU_LOG_INFO("[im.core.jw] 升级聊天数据库v1_v2 {:f},result={}", secondsSince(start), ok ? 1 : 0);
    if (from < 3 && to >= 3) ok = updateDatabaseFrom2To3(db) && ok;
    ZXU_LOG_INFO("[im.core.jw] 升级最近聊天数据库v2_v3 {:f},result={}", secondsSince(start), ok ? 1 : 0);
    // The version is part of the transaction: it is stored exactly when the steps are.
    ok = ok && db.executeUpdate("PRAGMA user_version=" + std::to_string(to));
    if (ok) {
      result = transaction.commit();
    } else {
      transaction.rollback();
    }
    ZXU_LOG_INFO("[im.core.jw] 升级聊天数据库结束 {:f}", secondsSince(start));
  });
  return result;
}

bool IMMsgDataBaseManager::addRecentMessageIdColumn() {
  const auto queue = databaseQueue();
  if (!queue) return false;
  // A file of a newer release keeps the layout it has.
  if (databaseUpdater_->getDatabeseVersion(dataBasePath()) > kDatabaseVersion) return true;
  bool added = false;
  queue->inDatabase([&](sqlite::Database& db) {
    added = IMSQL::addColumnIfMissing(db, kRecentTable, kRecentMessageIdColumn, "integer DEFAULT 0");
  });
  return added;
}

bool IMMsgDataBaseManager::addMessageIdIndexes() {
  const auto queue = databaseQueue();
  if (!queue) return false;
  if (databaseUpdater_->getDatabeseVersion(dataBasePath()) > kDatabaseVersion) return true;
  const auto tables = messageTables();
  bool ok = true;
  queue->inDatabase([&](sqlite::Database& db) {
    const auto present = db.executeQuery("SELECT name FROM sqlite_master WHERE type='index'");
    if (!present) {
      ok = false;
      return;
    }
    std::vector<std::string> names;
    for (const auto row : *present)
      names.push_back(row["name"].stringValue());
    std::vector<std::string> missing;
    for (const auto& table : tables) {
      const std::string name = "idx_" + table + "_" + kMessageIdIndexSuffix;
      if (std::find(names.begin(), names.end(), name) == names.end()) missing.push_back(table);
    }
    if (missing.empty()) return;
    // One commit for all; a table that cannot be indexed fails only its own statement.
    sqlite::Transaction transaction(db);
    if (!transaction.began()) {
      ok = false;
      return;
    }
    for (const auto& table : missing) {
      if (!db.executeUpdate(createIndex(table, kMessageIdIndexSuffix, "messageId"))) {
        ZXU_LOG_WARN("[im.core.jw] index on {}: {}", table, db.lastErrorMessage());
        ok = false;
      }
    }
    ok = transaction.commit() && ok;
  });
  return ok;
}

bool IMMsgDataBaseManager::updateDatabaseFrom0To1(sqlite::Database& db) {
  bool ok = true;
  for (const auto& table : messageTables()) {
    ok = IMSQL::addColumnIfMissing(db, table, "replaceId", "TEXT") && ok;
    ok = db.executeUpdate(createIndex(table, "replaceId", "replaceId")) && ok;
  }
  return ok;
}

bool IMMsgDataBaseManager::updateDatabaseFrom1To2(sqlite::Database& db) {
  bool ok = true;
  for (const auto& table : messageTables())
    ok = IMSQL::addColumnIfMissing(db, table, "isRecall", "boolean") && ok;
  return ok;
}

bool IMMsgDataBaseManager::updateDatabaseFrom2To3(sqlite::Database& db) {
  bool ok = true;
  for (const auto& [column, type] : kRecentMessageColumns)
    ok = IMSQL::addColumnIfMissing(db, kRecentTable, column, type) && ok;
  std::string conversationId;
  for (const auto& table : messageTables()) {
    conversationIdOfTable(table, conversationId);
    const std::string quoted = quoteIdentifier(table);
    const auto unread = db.executeScalar("select count(*) from " + quoted + " where isRead=0");
    const auto newest = IMSQL::newestRow(db, quoted);
    if (!unread || !newest) {
      ok = false;
      continue;
    }
    if (newest->empty()) continue;
    const auto row = newest->front();
    ok =
        db.executeUpdate(
            "UPDATE RecentConversationInfo set unreadMessageAmount=?, "
            "messageDbId=?,content=?,isRecall=?,status=?,time=?,sender=?,messageext=? where conversationID=?",
            {unread->integerValue(), row["dbId"], row["content"], row["isRecall"], row["status"], row["time"],
             row["sender"], row["ext"], conversationId}) &&
        ok;
  }
  return ok;
}
