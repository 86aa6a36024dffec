// The cache store's objects, its row tables and its list pages.
#include "datalayer/db/VXRCacheProxyDb.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "datalayer/VXRMemberWrapper.h"
#include "datalayer/db/VXRCacheProxyDbSupport.h"
#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbManager.h"
#include "datalayer/db/VXRDbUtil.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/orm/sqlite/Transaction.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/Clock.h"

using namespace vxr_cache_db;

namespace {

// checkKeyField opens its savepoint while updateListCache still has its own open, so the nested
// one gets a name of its own.
constexpr const char* kPageSavepoint = "vxr_list_page";
constexpr const char* kKeyFieldSavepoint = "vxr_key_field";

// The store's own columns of every row table; row fields of these names are not written, so the
// store's bookkeeping always wins.
constexpr std::array<const char*, 6> kFixedColumns = {"_cache_seq",   "_entity_id", "_key",
                                                      "_last_update", "_tick",      "_member_id"};

// SQLite compares column names without regard to case, so a row field "_TICK" would name the
// store's _tick column a second time in one statement.
bool isFixedColumn(const std::string& name) {
  return std::any_of(kFixedColumns.begin(), kFixedColumns.end(),
                     [&](const char* fixed) { return equalsIgnoringCase(name, fixed); });
}

// Guards the manager pointer against creation and reset at the same time. The stores made by the
// manager are guarded by its own factoryLocker_.
std::mutex managerMutex;
std::shared_ptr<VXRCacheProxyDb> manager;

}  // namespace

// --- Store objects

std::shared_ptr<VXRCacheProxyDb> VXRCacheProxyDb::managerInstance() {
  const std::lock_guard lock(managerMutex);
  if (!manager) manager = std::make_shared<VXRCacheProxyDb>(0);
  plat::ResetRegistry::addOnce<&VXRCacheProxyDb::resetManagerInstance>();
  return manager;
}

std::shared_ptr<VXRCacheProxyDb> VXRCacheProxyDb::cacheDbWithEntityId(std::int64_t entityId) {
  return managerInstance()->makeCacheDb(entityId);
}

// Returns the store for entity 0 from the manager's map, which is another object than the manager
// itself.
std::shared_ptr<VXRCacheProxyDb> VXRCacheProxyDb::currentCacheDb() {
  return cacheDbWithEntityId(0);
}

void VXRCacheProxyDb::resetManagerInstance() {
  const std::lock_guard lock(managerMutex);
  manager.reset();
}

VXRCacheProxyDb::VXRCacheProxyDb(std::int64_t entityId) : entityId_(entityId) {}

// The same entity gets the same store for as long as this manager lives. The reference into the
// map is used under the lock only; what leaves is a shared pointer.
std::shared_ptr<VXRCacheProxyDb> VXRCacheProxyDb::makeCacheDb(std::int64_t entityId) {
  const std::lock_guard lock(factoryLocker_);
  auto& store = cacheDbMap_[entityId];
  if (!store) store = std::make_shared<VXRCacheProxyDb>(entityId);
  return store;
}

// Asked for on each operation instead of being kept, so a store follows the manager when the
// database is opened, closed or exchanged. The result can be null, and the callers check for it.
std::shared_ptr<VXRDatabaseQueue> VXRCacheProxyDb::currentDatabaseQueue() const {
  return VXRDbManager::sharedInstance()->getDatabaseQueue();
}

std::string VXRCacheProxyDb::memberSeqString() {
  const std::string seq = VXRMemberWrapper::sharedInstance().memberSeq();
  // Without a signed-in member the answer is "0", the member number that the read conditions "in
  // (?, 0)" accept for everyone.
  return isBlank(seq) ? std::string("0") : seq;
}

plat::Value VXRCacheProxyDb::memberValue() {
  return keyValue(memberSeqString());
}

// Gives each member separate pages for the same request: "r" becomes "r#7" for member 7 and stays
// "r" for member "0". The page methods have to go through this on both writing and reading, or
// they would miss each other's pages. Details use the plain request and a member column instead.
std::string VXRCacheProxyDb::pageRequest(const std::string& request) {
  const std::string member = memberSeqString();
  return member == "0" ? request : request + "#" + member;
}

// Turns a lifetime into a point in time. The cap is applied while the number is still unsigned;
// 18446744073709551615 cast without it would become -1 and give a stamp one second in the past.
std::int64_t VXRCacheProxyDb::expireTime(std::uint64_t seconds) {
  return nowSeconds() + static_cast<std::int64_t>(std::min<std::uint64_t>(seconds, kMaxSpan));
}

bool VXRCacheProxyDb::isDateExpire(std::int64_t expireTime) const {
  const double now = plat::Clock::current().secondsSince1970();
  // The stamp itself already counts as expired: with expire 100, a time of 99.9 is still valid and
  // 100.0 is not.
  const bool expired = !(static_cast<double>(expireTime) > now);
  if (printlog_)
    ZXU_LOG_DEBUG("now={} expire={} expire={}", static_cast<std::int64_t>(now), expireTime, expired);
  return expired;
}

// --- Row tables

std::string VXRCacheProxyDb::tableNameForApi(const VXRApi& api) {
  return "cache_" + api.ns + "_" + api.name;
}

plat::Value VXRCacheProxyDb::guessDict(const plat::Value& row) {
  plat::Value types = plat::Value::dictionary();
  for (const auto& [field, value] : row.dictionaryItems()) {
    const char* type = "varchar";
    if (value.isInteger() || value.isBool()) {
      type = "int";
    } else if (value.type() == plat::Value::Type::Double) {
      const double d = value.doubleValue();
      // Integral doubles within the 64-bit range are integers too: an INTEGER column keeps them
      // exact, a REAL one would round every later integer above 2^53.
      const bool integral = std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18;
      type = integral ? "int" : "double";
    }
    types.set(field, type);
  }
  return types;
}

// Compares in lower case because SQLite treats table names that differ only in case as the same
// table. False also stands for a closed database or a failed query.
bool VXRCacheProxyDb::tableExists(const std::string& name) {
  const auto queue = currentDatabaseQueue();
  if (!queue) return false;
  return queue->inDatabase([&](sqlite::Database& db) {
    const auto count = db.executeScalar(
        "select count(*) from sqlite_master where type = 'table' and lower(name) = lower(?)", {name});
    return count && count->integerValue() > 0;
  });
}

// Makes sure that the API's table exists and has a column for each field of the row, and returns
// its unquoted name. A missing table is created with the row's fields; an existing one only gains
// columns, and the types of those present stay. For an existing table the key field is not checked
// here, so updateListCache calls checkKeyField itself.
std::optional<std::string> VXRCacheProxyDb::checkTableFieldForApi(const VXRApi& api, const plat::Value& row,
                                                                  const std::string& keyField) {
  const std::string table = tableNameForApi(api);
  const auto quotedTable = VXRDbUtil::quoteIdentifier(table);
  const auto queue = currentDatabaseQueue();
  if (!quotedTable || !queue) return std::nullopt;
  if (!tableExists(table)) return cacheTableForApi(api, row, keyField);
  const plat::Value types = guessDict(row);
  const bool grown = queue->inDatabase([&](sqlite::Database& db) {
    const auto info = db.executeQuery("pragma table_info(" + *quotedTable + ")");
    if (!info) return false;
    std::set<std::string> columns;
    for (const auto column : *info)
      columns.insert(lowercased(column["name"].stringValue()));
    // Fields are compared in lower case against the lowercased column names, since adding "Name"
    // beside "name" would fail in SQLite.
    for (const auto& [field, type] : types.dictionaryItems()) {
      if (isFixedColumn(field) || columns.count(lowercased(field))) continue;
      const auto column = VXRDbUtil::quoteIdentifier(field);
      if (!column) {
        ZXU_LOG_ERROR("refused field name for table {}", table);
        return false;
      }
      // Rows stored earlier read null in the new column, and reads that go through stringValue or
      // skip nulls treat it as absent.
      if (!db.executeUpdate("alter table " + *quotedTable + " add column " + *column + " " +
                            type.stringValue() + " default null")) {
        ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
        return false;
      }
    }
    return true;
  });
  if (!grown) return std::nullopt;
  return table;
}

// Creates the table from the sample row, with the store's own columns first, then sets up the key
// field. Empty means that a name was refused, the database is closed or a statement failed.
std::optional<std::string> VXRCacheProxyDb::cacheTableForApi(const VXRApi& api, const plat::Value& row,
                                                             const std::string& keyField) {
  const std::string table = tableNameForApi(api);
  const auto quotedTable = VXRDbUtil::quoteIdentifier(table);
  const auto indexName = VXRDbUtil::quoteIdentifier(table + "_key");
  const auto queue = currentDatabaseQueue();
  if (!quotedTable || !indexName || !queue) {
    ZXU_LOG_ERROR("refused cache table name for api {}/{}", api.ns, api.name);
    return std::nullopt;
  }
  const bool made = queue->inDatabase([&](sqlite::Database& db) {
    // Tested again inside the queue block, because the table may have been created after the
    // caller's own test. An existing table then only has its key field checked.
    if (!tableExists(table)) {
      // AUTOINCREMENT keeps SQLite from giving the _cache_seq of a deleted row to a new one, so a
      // link left over in cp_list_requestd_det cannot point at an unrelated later row.
      std::string sql =
          "create table " + *quotedTable +
          " (_cache_seq INTEGER PRIMARY KEY AUTOINCREMENT, _entity_id int not null default 0, _key "
          "int not null default 0, _last_update timestamp not null default (datetime('now', "
          "'localtime')), _tick int not null default 0, _member_id int not null default 0";
      const plat::Value types = guessDict(row);
      for (const auto& [field, type] : types.dictionaryItems()) {
        if (isFixedColumn(field)) continue;
        const auto column = VXRDbUtil::quoteIdentifier(field);
        if (!column) {
          ZXU_LOG_ERROR("refused field name for table {}", table);
          return false;
        }
        sql += ", " + *column + " " + type.stringValue() + " default null";
      }
      sql += ")";
      ZXU_LOG_DEBUG("sql={}", sql);
      // The index serves the lookups by _entity_id and _key in dataForListRequest and in the
      // deletion by key list. It is not unique, because rows stored without a key field share the
      // same empty _key.
      if (!db.executeUpdate(sql) || !db.executeUpdate("create index if not exists " + *indexName + " on " +
                                                      *quotedTable + " (_entity_id,_key)")) {
        ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
        return false;
      }
    }
    return checkKeyField(api, keyField);
  });
  if (!made) return std::nullopt;
  return table;
}

// Reads the key field recorded for the API. checkKeyField takes an empty answer as "none recorded
// yet" and then has no old index to drop.
std::string VXRCacheProxyDb::getKeyField(const VXRApi& api) {
  const auto queue = currentDatabaseQueue();
  if (!queue) return {};
  return queue->inDatabase([&](sqlite::Database& db) {
    const auto value = db.executeScalar("select key_field from cp_req_dict where api_ns = ? and api_name = ?",
                                        {api.ns, api.name});
    return value ? value->stringValue() : std::string();
  });
}

// Makes keyField the field that identifies the API's rows, with a unique index on entity and
// field. When the field differs from the recorded one, the whole table is emptied for all
// entities, because rows stored under the old field could repeat a value in the new one and
// prevent the index. keepPage is the page being filled, whose fresh stamps must not be reset.
bool VXRCacheProxyDb::checkKeyField(const VXRApi& api, const std::string& keyField, std::int64_t keepPage) {
  // Without a key field there is nothing to index, and a field recorded earlier stays in force.
  if (isBlank(keyField)) return true;
  const std::string table = tableNameForApi(api);
  const auto quotedTable = VXRDbUtil::quoteIdentifier(table);
  const auto column = VXRDbUtil::quoteIdentifier(keyField);
  const auto index = VXRDbUtil::quoteIdentifier(table + "_i_" + keyField);
  const auto queue = currentDatabaseQueue();
  if (!quotedTable || !column || !index || !queue) {
    ZXU_LOG_ERROR("refused key field for table {}", table);
    return false;
  }
  return queue->inDatabase([&](sqlite::Database& db) {
    // Groups the index, row, page and dictionary changes, so that release is reached only after
    // all of them went through; the early returns leave the savepoint unreleased.
    sqlite::Savepoint savepoint(db, kKeyFieldSavepoint);
    if (!savepoint.began()) return false;
    const std::string old = getKeyField(api);
    if (old != keyField) {
      if (!old.empty()) {
        // The index name holds the field name: changing from "id" to "code" on table T drops
        // T_i_id and later creates T_i_code. A leftover unique index on the old field could
        // otherwise reject rows that are distinct under the new one.
        if (const auto oldIndex = VXRDbUtil::quoteIdentifier(table + "_i_" + old))
          ZXU_LOG_IF_NOT_WRITTEN(db.executeUpdate("drop index if exists " + *oldIndex),
                                 "the old index is left beside the new one");
      }
      // Pages that held rows lose them here: they must not read as valid lists without rows.
      const std::vector<plat::Value> pages{api.ns, api.name, keepPage};
      // The order matters. The update finds the pages that held rows through their links, so it
      // has to run before the links are deleted. Pages without links were empty lists before and
      // stay valid. The dictionary entry comes last and records the new field once the old
      // contents are gone.
      if (!db.executeUpdate("delete from " + *quotedTable) ||
          !db.executeUpdate("update cp_list_request_mstr set expire = 0, tick = 0 where api_ns = ? and "
                            "api_name = ? and req <> ? and req in (select request_seq from "
                            "cp_list_requestd_det)",
                            pages) ||
          !db.executeUpdate("delete from cp_list_requestd_det where request_seq in (select req from "
                            "cp_list_request_mstr where api_ns = ? and api_name = ? and req <> ?)",
                            pages) ||
          !db.executeUpdate("replace into cp_req_dict (api_ns, api_name, key_field) values (?, ?, ?)",
                            {api.ns, api.name, keyField})) {
        ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
        return false;
      }
    }
    // Also when the key field is unchanged: a table made again after it was dropped needs it.
    if (!db.executeUpdate("create unique index if not exists " + *index + " on " + *quotedTable +
                          " (_entity_id, " + *column + ")")) {
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
      return false;
    }
    return savepoint.release();
  });
}

// --- Rows

VXRCacheProxyDb::RowWrite VXRCacheProxyDb::tryUpdateListRow(sqlite::Database& db, const plat::Value& row,
                                                            std::int64_t tick, const std::string& table,
                                                            const std::string& keyField) {
  const auto quotedTable = VXRDbUtil::quoteIdentifier(table);
  if (!quotedTable) return {};
  // columns and values are filled side by side, so columns[i] belongs to values[i] in both the
  // update and the insert below.
  std::vector<std::string> columns;
  std::vector<plat::Value> values;
  for (const auto& [field, value] : row.dictionaryItems()) {
    if (isFixedColumn(field)) continue;
    const auto column = VXRDbUtil::quoteIdentifier(field);
    if (!column) {
      ZXU_LOG_ERROR("refused field name for table {}", table);
      return {};
    }
    columns.push_back(*column);
    values.push_back(storedValue(value));
  }
  const std::string member = memberSeqString();
  const plat::Value memberCell = keyValue(member);
  // _key is declared not null, so a row without a usable key value gets empty text instead of a
  // null.
  plat::Value key("");
  if (!isBlank(keyField)) {
    const auto keyColumn = VXRDbUtil::quoteIdentifier(keyField);
    if (!keyColumn) return {};
    if (!row[keyField].isNull()) key = storedValue(row[keyField]);
    // Looks in the key field's own column rather than in _key; the unique index made by
    // checkKeyField allows one hit per entity and value.
    const auto found = db.executeQuery(
        "select _cache_seq from " + *quotedTable + " where _entity_id = ? and " + *keyColumn + " = ?",
        {entityId_, key});
    if (!found) return {0, true};
    if (!found->empty()) {
      const std::int64_t seq = found->front()[0].integerValue();
      // A known row is updated in place and keeps its _cache_seq, so the pages already linked to
      // it show the new values. Deleting and inserting it would break those links. Columns that
      // the row does not mention keep their old contents.
      std::string sql = "update " + *quotedTable + " set _member_id = ?, _key = ?";
      std::vector<plat::Value> args{memberCell, key};
      for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += ", " + columns[i] + " = ?";
        args.push_back(values[i]);
      }
      sql += ", _last_update = datetime('now','localtime'), _tick = ? where _cache_seq = ?";
      args.push_back(tick);
      args.push_back(seq);
      if (printlog_)
        ZXU_LOG_DEBUG("cacheProxyDb: set list request record : table={}, row={} , key={}  ", table, seq,
                      key.stringValue());
      if (!db.executeUpdate(sql, args)) return {0, true};
      return {seq, false};
    }
  }
  // Reached when there is no key field or no row with this key. Without a key field each call adds
  // a row, even for data stored before. The names, marks and args are extended in step and must
  // stay in the same order.
  std::string names = "_entity_id, _member_id, _key";
  std::string marks = "?, ?, ?";
  std::vector<plat::Value> args{entityId_, memberCell, key};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    names += ", " + columns[i];
    marks += ", ?";
    args.push_back(values[i]);
  }
  names += ", _tick";
  marks += ", ?";
  args.push_back(tick);
  const std::string sql = "insert into " + *quotedTable + " (" + names + ") values (" + marks + ")";
  if (printlog_) ZXU_LOG_DEBUG("sql={}", sql);
  if (!db.executeUpdate(sql, args)) return {0, true};
  const std::int64_t seq = db.lastInsertRowId();
  if (seq == 0) ZXU_LOG_ERROR("no rowid found");
  return {seq, false};
}

// Stores one row and returns its _cache_seq, or 0 on failure. The write is tried first and the
// table examined only if a statement fails, which spares the column check for rows that fit. The
// second attempt is the last one.
std::int64_t VXRCacheProxyDb::updateListCacheRow(const plat::Value& row, const VXRApi& api,
                                                 const std::string& keyField, std::int64_t tick) {
  const std::string table = tableNameForApi(api);
  const auto queue = currentDatabaseQueue();
  if (!queue) return 0;
  return queue->inDatabase([&](sqlite::Database& db) -> std::int64_t {
    RowWrite write = tryUpdateListRow(db, row, tick, table, keyField);
    if (write.statementFailed) {
      // Typically a field the table has no column for yet.
      if (checkTableFieldForApi(api, row, keyField)) write = tryUpdateListRow(db, row, tick, table, keyField);
      if (write.cacheSeq == 0)
        ZXU_LOG_ERROR("Error found when insert row :{} {}", table, db.lastErrorMessage());
    }
    return write.cacheSeq;
  });
}

// --- List pages

std::optional<std::int64_t> VXRCacheProxyDb::pageSeq(sqlite::Database& db, const std::string& pageKey,
                                                     const std::string& lastSeq, std::int32_t page) {
  const auto seq =
      db.executeScalar("select req from cp_list_request_mstr where request = ? and last_seq = ? and page = ?",
                       {pageKey, lastSeq, page});
  if (!seq) return std::nullopt;
  return seq->isNull() ? -1 : seq->integerValue();
}

// Stores one page of a list: the page record, its rows and the links that give their order. A
// normal page replaces what was stored under its position, while increment mode merges rows into a
// single page. The result is the cursor for the next page. It is empty on failure but also for an
// empty list or a blank sort field, so success has to be read from error.
std::string VXRCacheProxyDb::updateListCache(const std::string& request, const VXRApi& api,
                                             const plat::Value& rows, const plat::Value& globalVar,
                                             const plat::Value& reqInfo, plat::Error* error) {
  const std::uint64_t span = reqInfo["expire"].unsignedLongLongValue();
  std::int64_t tick = reqInfo["tick"].integerValue();
  std::int32_t page = reqInfo["page"].intValue();
  std::string lastSeq = reqInfo["last_seq"].stringValue();
  const bool increment = reqInfo["increment_mode"].boolValue();
  const std::string keyField = reqInfo["key_field"].stringValue();
  const std::string sortField = reqInfo["sort_field"].stringValue();
  // An incremental list has one page, stored under an empty cursor and page 0, whatever position
  // reqInfo names.
  if (increment) {
    lastSeq.clear();
    page = 0;
  }
  const plat::Value::Array& items = rows.arrayItems();
  std::string cursor;
  // The cursor is the sort field of the last row: rows ending with id 40 and sort field "id" give
  // "40".
  if (!items.empty() && !isBlank(sortField)) cursor = textOf(items.back()[sortField]);
  plat::Value global = globalVar.isDictionary() ? globalVar : plat::Value::dictionary();
  // Overwrites a "_last_seq" the caller may have supplied, so that globalVarForListRequest returns
  // the cursor along with the page's other data.
  global.set("_last_seq", cursor);
  const std::string globalText = global.toJSON(true);
  std::int64_t expire = expireTime(span);
  const std::string pageKey = pageRequest(request);

  const auto queue = currentDatabaseQueue();
  if (!queue) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, kErrorNoDatabase, "basic.db is not open"));
    return {};
  }
  plat::Error failure;
  queue->inDatabase([&](sqlite::Database& db) {
    // Records the error and ends the block early, with the savepoint unreleased. Logging and
    // handing the error to the caller wait until the queue block is over.
    const auto fail = [&](long long code, const std::string& what) {
      failure = plat::Error::withDescription(kErrorDomain, code, what);
    };
    sqlite::Savepoint savepoint(db, kPageSavepoint);
    if (!savepoint.began()) return fail(kErrorStatement, db.lastErrorMessage());
    // A refreshed list keeps no stale later pages.
    if (page == 0 && !increment && !deletePages(db, pageKey))
      return fail(kErrorStatement, db.lastErrorMessage());
    auto req = pageSeq(db, pageKey, lastSeq, page);
    if (!req) return fail(kErrorStatement, db.lastErrorMessage());
    if (*req == -1) {
      // A list that follows the server starts from nothing and counts as expired until a run has
      // stored its last page, so an interrupted first run is taken up again.
      if (increment) {
        // The rows below are written with this tick as well, so those of a first incremental run
        // carry _tick 0.
        tick = 0;
        expire = 0;
      }
      if (!db.executeUpdate(
              "insert into cp_list_request_mstr (request, entity_id, api_ns, api_name, expire, tick, "
              "global, last_seq, page) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {pageKey, entityId_, api.ns, api.name, expire, tick, globalText, lastSeq, page}))
        return fail(kErrorStatement, db.lastErrorMessage());
      // Read back because the links need the number that the database gave the new page.
      req = pageSeq(db, pageKey, lastSeq, page);
      if (!req || *req == -1) return fail(kErrorStatement, db.lastErrorMessage());
    } else if (!increment) {
      if (!db.executeUpdate(
              "update cp_list_request_mstr set api_ns = ?, api_name = ?, expire = ?, tick = ?, global = "
              "? where request = ? and last_seq = ? and page = ?",
              {api.ns, api.name, expire, tick, globalText, pageKey, lastSeq, page}) ||
          !db.executeUpdate("delete from cp_list_requestd_det where request_seq = ?", {*req}))
        return fail(kErrorStatement, db.lastErrorMessage());
    }
    if (printlog_)
      ZXU_LOG_DEBUG("cacheProxyDb: set list request result : expire={} api_ns={} api_name={}", expire, api.ns,
                    api.name);
    for (std::size_t i = 0; i < items.size(); ++i) {
      // An item that is not a dictionary is stored as a row without fields, so the items after it
      // keep their positions.
      const plat::Value row = items[i].isDictionary() ? items[i] : plat::Value::dictionary();
      // Done once, before any row is written, because checkKeyField may empty the table. Later
      // rows with additional fields are handled by the retry in updateListCacheRow. An empty list
      // skips this and leaves a page without rows, which still exists for existListRequest.
      if (i == 0) {
        if (!checkTableFieldForApi(api, row, keyField) || !checkKeyField(api, keyField, *req))
          return fail(kErrorRefusedIdentifier, "the rows cannot be stored in " + tableNameForApi(api));
      }
      const std::int64_t seq = updateListCacheRow(row, api, keyField, tick);
      if (seq == 0) return fail(kErrorStatement, "row " + std::to_string(i) + " cannot be stored");
      // A key that occurs twice leads to the same stored row. For keys A, B, A the third item
      // updates row A but adds no link, so the list shows A with the newest values at position 0,
      // then B at position 1.
      const auto member = db.executeScalar(
          "select count(*) from cp_list_requestd_det where request_seq = ? and cache_seq = ?", {*req, seq});
      if (!member) return fail(kErrorStatement, db.lastErrorMessage());
      if (member->integerValue() > 0) continue;
      if (!db.executeUpdate(
              "insert into cp_list_requestd_det (request_seq, cache_seq, list_order) values (?, ?, ?)",
              {*req, seq, static_cast<std::int64_t>(i)}))
        return fail(kErrorStatement, db.lastErrorMessage());
    }
    if (!savepoint.release()) return fail(kErrorStatement, db.lastErrorMessage());
  });
  if (failure) {
    ZXU_LOG_ERROR("list page of {}/{} not stored: {}", api.ns, api.name, failure.localizedDescription());
    plat::setError(error, failure);
    return {};
  }
  return cursor;
}

// Expects a key already passed through pageRequest. The links go first, since they are found
// through the page records. The rows stay in their table, as other pages may link to them;
// deleteNotUseListCache removes those left without a link.
bool VXRCacheProxyDb::deletePages(sqlite::Database& db, const std::string& pageKey) {
  const char* members =
      "delete from cp_list_requestd_det where request_seq in (select req from cp_list_request_mstr where "
      "request = ?)";
  const char* pages = "delete from cp_list_request_mstr where request = ?";
  ZXU_LOG_DEBUG("delete expire list cache : {}", members);
  if (!db.executeUpdate(members, {pageKey})) return false;
  ZXU_LOG_DEBUG("delete expire list cache : {}", pages);
  return db.executeUpdate(pages, {pageKey});
}

// Removes all pages of the request for the current member; pages that other members stored have a
// different key and remain.
void VXRCacheProxyDb::deleteListCacheWithRequest(const std::string& request) {
  const auto queue = currentDatabaseQueue();
  if (!queue) return;
  queue->inDatabase([&](sqlite::Database& db) {
    if (!deletePages(db, pageRequest(request))) ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
  });
}

// Sets the tick on all pages of the request, not only the first. The _tick of the rows is left
// alone.
void VXRCacheProxyDb::updateTick(std::int64_t tick, const std::string& request) {
  runUpdate(currentDatabaseQueue(), "update cp_list_request_mstr set tick = ? where request = ?",
            {tick, pageRequest(request)});
}

// All pages of the request get the same new stamp, counted from now; listRequestExpired reads it
// from the first page.
void VXRCacheProxyDb::updateExpireForListRequest(std::uint64_t seconds, const std::string& request) {
  runUpdate(currentDatabaseQueue(), "update cp_list_request_mstr set expire = ? where request = ?",
            {expireTime(seconds), pageRequest(request)});
}

void VXRCacheProxyDb::deleteListCache(const std::string& keyList, const std::string& request,
                                      const VXRApi& api) {
  const auto table = VXRDbUtil::quoteIdentifier(tableNameForApi(api));
  const auto queue = currentDatabaseQueue();
  if (!table || !queue) return;
  std::vector<plat::Value> keys;
  std::string marks;
  for (const auto& key : splitList(keyList)) {
    // One mark per key, so three keys give "?, ?, ?" and the keys themselves are bound as
    // arguments.
    keys.push_back(keyValue(key));
    marks += marks.empty() ? "?" : ", ?";
  }
  if (keys.empty()) return;
  queue->inDatabase([&](sqlite::Database& db) {
    const auto first =
        db.executeScalar("select req from cp_list_request_mstr where request = ? order by req limit 1",
                         {pageRequest(request)});
    // The entity precedes the keys, as in the conditions below; the link deletion needs the same
    // arguments with the page number put in front.
    std::vector<plat::Value> args{entityId_};
    args.insert(args.end(), keys.begin(), keys.end());
    if (first && !first->isNull()) {
      std::vector<plat::Value> memberArgs{*first};
      memberArgs.insert(memberArgs.end(), args.begin(), args.end());
      // The links are found through the rows' keys, so they are deleted while the rows still
      // exist. If this fails, the rows are kept as well.
      if (!db.executeUpdate("delete from cp_list_requestd_det where request_seq = ? and cache_seq in (select "
                            "_cache_seq from " +
                                *table + " where _entity_id = ? and _key in (" + marks + "))",
                            memberArgs)) {
        ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
        return;
      }
    }
    if (!db.executeUpdate("delete from " + *table + " where _entity_id = ? and _key in (" + marks + ")",
                          args))
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
  });
}

// --- List reads

bool VXRCacheProxyDb::existListRequest(const std::string& request) {
  const auto count =
      scalar(currentDatabaseQueue(), "select count(*) from cp_list_request_mstr where request = ?",
             {pageRequest(request)});
  return count && count->integerValue() > 0;
}

bool VXRCacheProxyDb::existListRequest(const std::string& request, const std::string& lastSeq,
                                       std::int32_t page) {
  const auto count =
      scalar(currentDatabaseQueue(),
             "select count(*) from cp_list_request_mstr where request = ? and last_seq = ? and page = ?",
             {pageRequest(request), lastSeq, page});
  return count && count->integerValue() > 0;
}

// Reads one column of exactly one page as text. A null cell, a missing page, a refused column name
// and a failed query all give an empty result.
std::optional<std::string> VXRCacheProxyDb::listCacheField(const std::string& column,
                                                           const std::string& request,
                                                           const std::string& lastSeq, std::int32_t page) {
  const auto quoted = VXRDbUtil::quoteIdentifier(column);
  if (!quoted) return std::nullopt;
  const auto value = scalar(
      currentDatabaseQueue(),
      "select " + *quoted + " from cp_list_request_mstr where request = ? and last_seq = ? and page = ?",
      {pageRequest(request), lastSeq, page});
  if (!value || value->isNull()) return std::nullopt;
  return value->stringValue();
}

bool VXRCacheProxyDb::listRequestExpired(const std::string& request) {
  // The first page, with an empty cursor and number 0, stands for the whole list. Without it the
  // list counts as expired.
  const auto expire = listCacheField("expire", request, "", 0);
  if (!expire) return true;
  return isDateExpire(plat::Value(*expire).integerValue());
}

std::optional<std::string> VXRCacheProxyDb::tickForListRequest(const std::string& request) {
  return listCacheField("tick", request, "", 0);
}

// Gives a null value when the page is missing or has no text; otherwise the dictionary that
// updateListCache stored, with the cursor under "_last_seq".
plat::Value VXRCacheProxyDb::globalVarForListRequest(const std::string& request, const std::string& lastSeq,
                                                     std::int32_t page) {
  const auto text = listCacheField("global", request, lastSeq, page);
  if (!text || isBlank(*text)) return {};
  return plat::Value::fromJSON(*text);
}

// Returns a page's rows in the order they were received. The list is empty for a missing page, an
// empty page and a failed query alike, so existListRequest is needed to tell a stored empty list
// from none.
plat::Value::Array VXRCacheProxyDb::arrayOfListRequest(const std::string& request, const std::string& lastSeq,
                                                       std::int32_t page, const VXRApi& api) {
  const auto table = VXRDbUtil::quoteIdentifier(tableNameForApi(api));
  const auto queue = currentDatabaseQueue();
  if (!table || !queue) return {};
  // A cursor of blanks only is looked up as the empty text that marks the first page.
  const std::string cursor = isBlank(lastSeq) ? std::string() : lastSeq;
  return queue->inDatabase([&](sqlite::Database& db) {
    plat::Value::Array rows;
    const auto req = pageSeq(db, pageRequest(request), cursor, page);
    if (!req || *req == -1) return rows;
    // The inner join skips links whose row has been deleted, and the member condition leaves out
    // rows last written by another member. The order comes from the links, because a row updated
    // in place keeps its old _cache_seq.
    auto found = db.executeQueryDictionaries(
        "select t.* from " + *table +
            " t join cp_list_requestd_det d on d.cache_seq = t._cache_seq where "
            "t._entity_id = ? and d.request_seq = ? and t._member_id in (?, 0) order "
            "by d.list_order",
        {entityId_, *req, memberValue()});
    if (!found) {
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
      return rows;
    }
    for (auto& row : *found)
      rows.push_back(restoredRow(std::move(row)));
    return rows;
  });
}

// Finds one row by its _key and returns it with text values: a stored 5 comes back as "5". Null
// columns are left out, and the store's own columns are included. A null value means that nothing
// was found.
plat::Value VXRCacheProxyDb::dataForListRequest(std::int64_t key, const VXRApi& api) {
  const auto table = VXRDbUtil::quoteIdentifier(tableNameForApi(api));
  const auto queue = currentDatabaseQueue();
  if (!table || !queue) return {};
  return queue->inDatabase([&](sqlite::Database& db) {
    const auto found = db.executeQuery(
        "select * from " + *table + " where _entity_id = ? and _key = ? and _member_id in (?, 0) limit 1",
        {entityId_, key, memberValue()});
    if (!found || found->empty()) return plat::Value();
    plat::Value row = plat::Value::dictionary();
    const auto first = found->front();
    for (std::size_t i = 0; i < found->columns().size(); ++i) {
      if (first[i].isNull()) continue;
      // A blob holds JSON and is copied as text without being parsed, unlike in the list reads,
      // which pass rows through restoredRow.
      const plat::Data* json = first[i].asData();
      row.set(found->columns()[i], json ? std::string(json->begin(), json->end()) : first[i].stringValue());
    }
    return row;
  });
}

// Queries the row table directly, without regard to pages and their order. The arguments are added
// in the order in which their marks appear: entity, member, condition values, limit, offset. A new
// condition has to keep to that order.
plat::Value::Array VXRCacheProxyDb::listResultWithCondition(const VXRSqlCondition& condition,
                                                            const VXRApi& api, bool memberRestrict,
                                                            std::int32_t page, std::int32_t pageSize) {
  const auto table = VXRDbUtil::quoteIdentifier(tableNameForApi(api));
  const auto queue = currentDatabaseQueue();
  if (!table || !queue) return {};
  std::string sql = "select * from " + *table + " where _entity_id = ?";
  std::vector<plat::Value> args{entityId_};
  if (memberRestrict) {
    sql += " and _member_id in (?, 0)";
    args.push_back(memberValue());
  }
  // In parentheses, so that an "or" in the condition cannot widen the entity and member limits.
  if (!isBlank(condition.sql)) {
    sql += " and (" + condition.sql + ")";
    args.insert(args.end(), condition.values.begin(), condition.values.end());
  }
  // A page size of 0 or less returns all matches and ignores page. Pages count from 0, so size 20
  // and page 2 skip 40 rows.
  if (pageSize > 0) {
    sql += " limit ? offset ?";
    args.push_back(pageSize);
    // Widened before multiplying: size 100000 times page 30000 is 3000000000, which does not fit
    // in 32 bits.
    args.push_back(static_cast<std::int64_t>(pageSize) * page);
  }
  return queue->inDatabase([&](sqlite::Database& db) {
    plat::Value::Array rows;
    const auto found = db.executeQuery(sql, args);
    if (!found) {
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
      return rows;
    }
    for (const auto row : *found)
      rows.push_back(restoredRow(row.dictionary()));
    return rows;
  });
}

// Returns the first matching value as text, empty if there is none. The field goes into the
// statement as an SQL expression and is not quoted as a name, which is what lets
// listResultCountWithCondition pass "count(*)".
std::string VXRCacheProxyDb::listResultFieldWithCondition(const std::string& field,
                                                          const VXRSqlCondition& condition, const VXRApi& api,
                                                          bool memberRestrict) {
  const auto table = VXRDbUtil::quoteIdentifier(tableNameForApi(api));
  if (!table || isBlank(field)) return {};
  std::string sql = "select " + field + " from " + *table + " where (" +
                    (isBlank(condition.sql) ? std::string("1") : condition.sql) + ")";
  // The condition stands before the member limit in this statement, so its values come first here,
  // the other way round than in listResultWithCondition.
  std::vector<plat::Value> args = condition.values;
  if (memberRestrict) {
    sql += " and _member_id in (?, 0)";
    args.push_back(memberValue());
  }
  const auto value = scalar(currentDatabaseQueue(), sql + " limit 1", args);
  if (!value || value->isNull()) return {};
  return value->stringValue();
}

std::int64_t VXRCacheProxyDb::listResultCountWithCondition(const VXRSqlCondition& condition,
                                                           const VXRApi& api, bool memberRestrict) {
  // The "limit 1" added by the field query applies to the single row that count(*) yields, so it
  // does not cap the count.
  return plat::Value(listResultFieldWithCondition("count(*)", condition, api, memberRestrict)).integerValue();
}
