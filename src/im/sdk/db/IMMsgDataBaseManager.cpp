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
#include "platform/dispatch/Clock.h"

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

// A message table with every column of the current layout. A column added to a table makes SQLite
// read the whole schema again, so a new table is never made short and completed.
std::string createMessageTable(const std::string& table) {
  return "CREATE TABLE if not exists " + quoteIdentifier(table) +
         " ([sender] xmlText,[time] integer,[isRead] boolean,[isAck] boolean,[isListen] boolean,[status] "
         "integer,[content] xmlText,[ext] xmlText,[messageType] integer,[messageId] integer,[inboxMessageId] "
         "integer,[dbId] integer PRIMARY KEY,[replaceId] TEXT,[isRecall] boolean)";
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

// What the disk, a lock or memory refused, as opposed to what the file holds: the chain may pass
// once it is gone. A block that did not run (no code) is of the same kind. The codes are SQLite's
// primary result codes, the low byte of an extended one.
bool isPassingFailure(int code) {
  enum : int {
    Ok = 0,
    Busy = 5,
    Locked = 6,
    NoMemory = 7,
    ReadOnly = 8,
    IoError = 10,
    Full = 13,
    CantOpen = 14
  };
  switch (code & 0xff) {
    case Ok:
    case Busy:
    case Locked:
    case NoMemory:
    case ReadOnly:
    case IoError:
    case Full:
    case CantOpen:
      return true;
    default:
      return false;
  }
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
  const bool upgraded = updateDatabase();
  if (!upgraded) ZXU_LOG_INFO("[im.core.jw] 升级数据库失败");
  ZXU_LOG_INFO("[im.core.jw] setupDatabase {:f}", secondsSince(start));
  return opened && initialised && upgraded;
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

std::shared_ptr<IMDatabaseQueue> IMMsgDataBaseManager::dataBaseQueue() {
  auto queue = databaseQueue();
  // A chain the disk refused runs before the next block of the store: the recent table needs its
  // columns before any row of it is written. Not asked for from a block of the queue itself.
  if (queue && retryUpgrade_.load() && !queue->isCurrent() && upgradeRetryDue(*queue)) {
    // On the queue's own thread, not the caller's (often the main one): the caller's block, and
    // every other asked for after this, runs after it.
    queue->inDatabaseLater([weak = weak_from_this(), queue = queue.get()](sqlite::Database& db) {
      const auto self = weak.lock();
      if (self && !self->upgradeIn(db, *queue)) ZXU_LOG_INFO("[im.core.jw] 升级数据库失败");
    });
  }
  return queue;
}

bool IMMsgDataBaseManager::upgradeRetryDue(const IMDatabaseQueue& queue) {
  std::lock_guard lock(retryMutex_);
  // While the disk stays full every access would run the whole chain again for nothing.
  if (queue.commits() == commitsAtUpgradeAttempt_ && plat::Clock::current().monotonic() < nextUpgradeRetry_)
    return false;
  nextUpgradeRetry_ = plat::Clock::current().monotonic() + kUpgradeRetryInterval;
  commitsAtUpgradeAttempt_ = queue.commits();
  return true;
}

void IMMsgDataBaseManager::noteUpgradeAttempt(const IMDatabaseQueue& queue) {
  std::lock_guard lock(retryMutex_);
  nextUpgradeRetry_ = plat::Clock::current().monotonic() + kUpgradeRetryInterval;
  commitsAtUpgradeAttempt_ = queue.commits();
}

std::shared_ptr<IMDatabaseQueue> IMMsgDataBaseManager::openUserDatabase() {
  return openEncryptedDatabaseWithPath(dataBasePath());
}

bool IMMsgDataBaseManager::initDatabase() {
  const bool recent = creatRecentConversation();
  const bool inbox = creatInbox();
  // The probe table of a keyed opening: a file made here has it as one made by an opening would.
  const bool probe = databaseUpdater_->creatTableInQueue(
      databaseQueue(), {"CREATE TABLE IF NOT EXISTS testencrypto (column1 integer)"});
  return recent && inbox && probe;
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
  // All or nothing: a table that could not be made whole stays out of the list and is tried again.
  return queue->inTransaction(
      [&](sqlite::Database& db, bool& rollback) { rollback = !makeTableIn(db, tableName); });
}

bool IMMsgDataBaseManager::makeTableIn(sqlite::Database& db, const std::string& tableName) {
  const std::vector<std::string> statements = {
      createMessageTable(tableName),
      createIndex(tableName, "ack", "isAck"),
      createIndex(tableName, "time", "time"),
      createIndex(tableName, "read", "isRead"),
      // The duplicate check of an arriving message reads "sender=? and messageId=?".
      createIndex(tableName, kMessageIdIndexSuffix, "messageId"),
  };
  // The additions below are for a table an older release made (the columns of layouts 1 and 2 are
  // what the upgrade steps from version 0 and 1 gave it).
  for (const auto& statement : statements) {
    if (!db.executeUpdate(statement)) {
      ZXU_LOG_ERROR("error:{} {}", statement, db.lastErrorMessage());
      return false;
    }
  }
  const bool ok = IMSQL::addColumnIfMissing(db, tableName, "replaceId", "TEXT") &&
                  db.executeUpdate(createIndex(tableName, "replaceId", "replaceId")) &&
                  IMSQL::addColumnIfMissing(db, tableName, "isRecall", "boolean");
  if (!ok) ZXU_LOG_ERROR("error:{} {}", tableName, db.lastErrorMessage());
  return ok;
}

bool IMMsgDataBaseManager::conv_isTableExistInDatabase(const std::string& conversationId,
                                                       std::uint32_t entityGroupType) {
  const std::string name = messageTableName(entityGroupType, conversationId);
  // Taken first: a chain still to run is asked for before the table lock is held.
  const auto queue = dataBaseQueue();
  std::lock_guard lock(tableMutex_);
  takeFoundTables();
  if (currentTables_.contains(name)) return true;
  const bool listed = listedNames_.contains(name);
  // A later release's table has a layout unknown here: it is used as it is.
  if (!(listed && newerRelease_)) {
    if (!queue || !creatTable(name)) return false;
  }
  currentTables_.insert(name);
  unindexedTables_.erase(name);
  if (!listed) listTable(name);
  return true;
}

bool IMMsgDataBaseManager::conv_isTableReadable(const std::string& conversationId,
                                                std::uint32_t entityGroupType) {
  {
    // A read needs no index: a table a batch made holds that batch alone until its next batch or
    // its first write makes them.
    std::lock_guard lock(tableMutex_);
    if (unindexedTables_.contains(messageTableName(entityGroupType, conversationId))) return true;
  }
  if (conv_isTableExistInDatabase(conversationId, entityGroupType)) return true;
  // A table of an older layout that could not be brought up to date (the disk took no write) is
  // read as it is: its conversation shows its rows rather than none.
  const std::string name = messageTableName(entityGroupType, conversationId);
  std::lock_guard lock(tableMutex_);
  takeFoundTables();
  return listedNames_.contains(name);
}

bool IMMsgDataBaseManager::conv_isTableMissing(const std::string& conversationId,
                                               std::uint32_t entityGroupType) {
  const std::string name = messageTableName(entityGroupType, conversationId);
  std::lock_guard lock(tableMutex_);
  takeFoundTables();
  return listRead_ && !currentTables_.contains(name) && !listedNames_.contains(name);
}

bool IMMsgDataBaseManager::conv_tableNeedsMaking(const std::string& conversationId,
                                                 std::uint32_t entityGroupType) {
  const std::string name = messageTableName(entityGroupType, conversationId);
  std::lock_guard lock(tableMutex_);
  takeFoundTables();
  if (currentTables_.contains(name)) return false;
  const bool listed = listedNames_.contains(name);
  if (listed && newerRelease_) {
    currentTables_.insert(name);
    return false;
  }
  // A batch makes a table the file never held with only the index an arrival's duplicate check
  // reads: every CREATE INDEX, like every CREATE TABLE, makes SQLite search the whole schema, so a
  // first sign-in's catch-up of many new conversations would cost more with each one made. The
  // table's next batch, or its first write (conv_isTableExistInDatabase), makes the others, as it
  // brings an older table up to date: a bare table never holds more than the one batch that made
  // it, so no page read or count scans more than that, however long the conversation grows. Decided here,
  // outside the batch's transaction: the block on the queue must not wait for the table lock, which a first
  // use holds while it waits for the queue.
  std::lock_guard bare(bareMutex_);
  if (listRead_ && !listed)
    madeWithoutIndexes_.insert(name);
  else
    madeWithoutIndexes_.erase(name);
  return true;
}

bool IMMsgDataBaseManager::conv_makeTableIn(sqlite::Database& db, const std::string& conversationId,
                                            std::uint32_t entityGroupType) {
  const std::string name = messageTableName(entityGroupType, conversationId);
  bool bare = false;
  {
    std::lock_guard lock(bareMutex_);
    bare = madeWithoutIndexes_.contains(name);
  }
  if (!bare) return makeTableIn(db, name);
  // The one index the table's next batch reads at once, arrival by arrival, before it makes the
  // others: the duplicate check never scans the rows.
  if (db.executeUpdate(createMessageTable(name)) &&
      db.executeUpdate(createIndex(name, kMessageIdIndexSuffix, "messageId")))
    return true;
  ZXU_LOG_ERROR("error:{} {}", name, db.lastErrorMessage());
  return false;
}

void IMMsgDataBaseManager::conv_tableMade(const std::string& conversationId, std::uint32_t entityGroupType) {
  const std::string name = messageTableName(entityGroupType, conversationId);
  std::lock_guard lock(tableMutex_);
  takeFoundTables();
  bool bare = false;
  {
    std::lock_guard lockBare(bareMutex_);
    bare = madeWithoutIndexes_.erase(name) > 0;
  }
  if (bare) {
    unindexedTables_.insert(name);
  } else {
    unindexedTables_.erase(name);
    currentTables_.insert(name);
  }
  if (!listedNames_.contains(name)) listTable(name);
}

std::vector<std::string> IMMsgDataBaseManager::tableList() const {
  std::lock_guard lock(tableMutex_);
  takeFoundTables();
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
  const auto queue = databaseQueue();
  if (!queue) return false;
  bool result = false;
  queue->inDatabase([&](sqlite::Database& db) { result = upgradeIn(db, *queue); });
  std::lock_guard lock(tableMutex_);
  takeFoundTables();
  return result;
}

bool IMMsgDataBaseManager::upgradeIn(sqlite::Database& db, const IMDatabaseQueue& queue) {
  std::optional<std::vector<std::string>> tables;
  std::uint16_t version = 0;
  bool result = false;
  int failure = 0;
  [&] {
    // The list and the version are read on this connection, in the chain's own transaction: a
    // read needs no write, so a disk that takes none still answers it truly, and a list that
    // cannot be read fails the chain instead of reading as a store without conversations.
    sqlite::Transaction transaction(db);
    if (!transaction.began()) return;
    tables = std::nullopt;
    if (const auto rows = db.executeQuery("SELECT name FROM sqlite_master WHERE type='table'")) {
      tables.emplace();
      for (const auto row : *rows)
        tables->push_back(row["name"].stringValue());
    }
    const auto stored = db.executeScalar("PRAGMA user_version");
    if (!tables || !stored) {
      failure = db.lastErrorCode();
      ZXU_LOG_ERROR("[im.core.jw] 读取数据库表失败 {}", db.lastErrorMessage());
      tables = std::nullopt;
      return;
    }
    version = static_cast<std::uint16_t>(stored->integerValue());
    if (version > kDatabaseVersion) {
      // Written by a newer release: its layout is unknown here, so nothing is touched.
      ZXU_LOG_WARN("[im.core.jw] 聊天数据库版本 {} 高于 {}，不升级", version, kDatabaseVersion);
      result = true;
      return;
    }
    std::vector<std::string> messages;
    std::string id;
    for (const auto& name : *tables) {
      if (conversationIdOfTable(name, id)) messages.push_back(name);
    }
    bool ok = runChain(db, version, kDatabaseVersion, messages);
    // Added after the chain wherever it is missing, also on a file an earlier release stamped 3.
    ok = ok && IMSQL::addColumnIfMissing(db, kRecentTable, kRecentMessageIdColumn, "integer DEFAULT 0");
    if (!ok) {
      failure = db.lastErrorCode();
      ZXU_LOG_ERROR("[im.core.jw] 升级聊天数据库失败 {}", db.lastErrorMessage());
      return;  // rolled back: the file stays as it was, version and all
    }
    result = transaction.commit();
    if (!result) failure = db.lastErrorCode();
  }();
  if (tables) {
    // Run on the queue, this may not take the table lock: a first use holds it while it waits
    // for the queue. The list takes these names when the lock is next taken.
    std::lock_guard lock(foundMutex_);
    found_ = Found{std::move(*tables), version > kDatabaseVersion};
  }
  upgraded_.store(result);
  // A disk or lock that refused it may take it later; a file whose content refuses it (a table
  // that cannot be read) would refuse it again at every use.
  retryUpgrade_.store(!result && isPassingFailure(failure));
  noteUpgradeAttempt(queue);
  return result;
}

void IMMsgDataBaseManager::listTable(const std::string& name) const {
  tableList_.push_back(name);
  listedNames_.insert(name);
}

void IMMsgDataBaseManager::takeFoundTables() const {
  std::lock_guard lock(foundMutex_);
  if (!found_) return;
  // Tables made in this session while the chain could not run are in the list already.
  for (auto& name : found_->tables) {
    if (!listedNames_.contains(name)) listTable(name);
  }
  newerRelease_ = found_->newerRelease;
  listRead_ = true;
  found_.reset();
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
  const auto tables = messageTables();
  bool result = false;
  queue->inDatabase([&](sqlite::Database& db) {
    sqlite::Transaction transaction(db);
    if (!transaction.began()) return;
    if (runChain(db, from, to, tables)) result = transaction.commit();
  });
  return result;
}

bool IMMsgDataBaseManager::runChain(sqlite::Database& db, std::uint16_t from, std::uint16_t to,
                                    const std::vector<std::string>& tables) {
  if (from >= to) return true;
  const auto start = std::chrono::steady_clock::now();
  // Steps 0 to 1 and 1 to 2 change only message tables, which creatTable brings up to date
  // at their first use; their lines stay for the timing they report. The version does not say a
  // message table has its indexes: a batch makes a new one without them (conv_tableNeedsMaking),
  // at any version, and a launch may end before its next batch or first write. A step reads such a
  // table as any other and touches an index only as one that may be missing (IF EXISTS, IF NOT
  // EXISTS).
  bool ok = true;
  ZXU_LOG_INFO("[im.core.jw] 升级聊天数据库v0_v1 {:f},result={}", secondsSince(start), ok ? 1 : 0);
  ZXU_LOG_INFO("[im.core.jw] 升级聊天数据库v1_v2 {:f},result={}", secondsSince(start), ok ? 1 : 0);
  if (from < 3 && to >= 3) ok = updateDatabaseFrom2To3(db, tables);
  ZXU_LOG_INFO("[im.core.jw] 升级最近聊天数据库v2_v3 {:f},result={}", secondsSince(start), ok ? 1 : 0);
  // The version is part of the transaction: it is stored exactly when the steps are.
  ok = ok && db.executeUpdate("PRAGMA user_version=" + std::to_string(to));
  ZXU_LOG_INFO("[im.core.jw] 升级聊天数据库结束 {:f}", secondsSince(start));
  return ok;
}

bool IMMsgDataBaseManager::updateDatabaseFrom2To3(sqlite::Database& db,
                                                  const std::vector<std::string>& tables) {
  for (const auto& [column, type] : kRecentMessageColumns) {
    if (!IMSQL::addColumnIfMissing(db, kRecentTable, column, type)) return false;
  }
  std::string conversationId;
  for (const auto& table : tables) {
    if (!conversationIdOfTable(table, conversationId)) continue;
    const std::string quoted = quoteIdentifier(table);
    const auto unread = db.executeScalar("select count(*) from " + quoted + " where isRead=0");
    const auto newest = IMSQL::newestRow(db, quoted);
    if (!unread || !newest) return false;
    if (newest->empty()) continue;
    // A table not yet at layout 2 has no isRecall: its cell reads null, as the column's would.
    const auto row = newest->front();
    if (!db.executeUpdate(
            "UPDATE RecentConversationInfo set unreadMessageAmount=?, "
            "messageDbId=?,content=?,isRecall=?,status=?,time=?,sender=?,messageext=? where conversationID=?",
            {unread->integerValue(), row["dbId"], row["content"], row["isRecall"], row["status"], row["time"],
             row["sender"], row["ext"], conversationId}))
      return false;
  }
  return true;
}
