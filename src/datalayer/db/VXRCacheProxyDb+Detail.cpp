// The cache store's details, its change notices, deletion by API and the 30-day clean-up.
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRCacheProxyDbSupport.h"
#include "datalayer/db/VXRDatabaseQueue.h"
#include "datalayer/db/VXRDbUtil.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"

using namespace vxr_cache_db;

namespace {

// Detail rows another member stored are not this member's to read.
constexpr const char* kVisibleDetail = " and member_id in (?, 0)";

}  // namespace

// --- Details

bool VXRCacheProxyDb::updateDetailCache(const std::string& request, const VXRApi& api, std::int64_t key,
                                        const std::string& data, std::uint64_t expire, std::int64_t tick) {
  // Taken before the queue block, so time spent waiting for the database counts against the
  // lifetime.
  const std::int64_t expireAt = expireTime(expire);
  const auto queue = currentDatabaseQueue();
  if (!queue) return false;
  return queue->inDatabase([&](sqlite::Database& db) {
    // "insert or replace" removes a row that conflicts on a unique key and writes a whole new one,
    // so data, expire, tick and member are renewed together. The row is stamped with the current
    // member, which later decides through kVisibleDetail who can read it.
    const bool stored = db.executeUpdate(
        "insert or replace into cp_detail_cache (request, entity_id, api_ns, api_name, key, data, expire, "
        "tick, "
        "member_id) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {request, entityId_, api.ns, api.name, key, data, expireAt, tick, memberValue()});
    if (!stored && printlog_) {
      // The answer itself may be personal: only its size goes to the log.
      ZXU_LOG_DEBUG(
          "cacheProxyDb REPLACE failure: set detail cache data=<{} bytes> key={} expire={} for api_ns={} "
          "api_name={}",
          data.size(), key, expireAt, api.ns, api.name);
    }
    return stored;
  });
}

// kVisibleDetail is appended to the statement, so its member value has to be the last argument. A
// failed query or a closed database counts as "does not exist".
bool VXRCacheProxyDb::existDetailRequest(const std::string& request) {
  const auto count =
      scalar(currentDatabaseQueue(),
             std::string("select count(*) from cp_detail_cache where request = ?") + kVisibleDetail,
             {request, memberValue()});
  return count && count->integerValue() > 0;
}

bool VXRCacheProxyDb::detailRequestExpired(const std::string& request) {
  const auto expire = detailCacheField("expire", request);
  // No visible row, a null stamp and a failed read all count as expired, which leads the caller to
  // fetch the data again rather than rely on it.
  if (!expire) return true;
  // detailCacheField hands out text, so the stamp is turned back into a number here: "1500"
  // becomes 1500.
  return isDateExpire(plat::Value(*expire).integerValue());
}

std::optional<std::string> VXRCacheProxyDb::tickForDetailRequest(const std::string& request) {
  return detailCacheField("tick", request);
}

// The expiry stamp is not looked at, so outdated data is still returned; a caller that cares asks
// detailRequestExpired first.
std::optional<std::string> VXRCacheProxyDb::detailCacheForRequest(const std::string& request) {
  return detailCacheField("data", request);
}

std::optional<std::string> VXRCacheProxyDb::detailCache(std::int64_t key, const VXRApi& api) {
  return detailCacheField("data", api, key);
}

std::optional<std::string> VXRCacheProxyDb::detailCacheField(const std::string& column,
                                                             const std::string& request) {
  // With a request given, detailField ignores the API and the key, so an empty API and 0 merely
  // fill the parameters.
  return detailField(column, request, VXRApi(), 0);
}

std::optional<std::string> VXRCacheProxyDb::detailCacheField(const std::string& column, const VXRApi& api,
                                                             std::int64_t key) {
  return detailField(column, std::nullopt, api, key);
}

std::optional<std::string> VXRCacheProxyDb::detailCacheField(const std::string& column,
                                                             const std::optional<std::string>& request,
                                                             const VXRApi& api, std::int64_t key) {
  return detailField(column, request, api, key);
}

// All the single-column reads of details end here. A request, when present, is enough to find the
// row; without one the row is found by entity, API and key. The result is empty for a refused
// column name, a closed database, a failed query, a missing row or a null cell, and the caller
// cannot tell these apart.
std::optional<std::string> VXRCacheProxyDb::detailField(const std::string& column,
                                                        const std::optional<std::string>& request,
                                                        const VXRApi& api, std::int64_t key) {
  // A column name cannot be bound as an argument, so it goes into the SQL text as a quoted
  // identifier.
  const auto quoted = VXRDbUtil::quoteIdentifier(column);
  if (!quoted) return std::nullopt;
  std::optional<plat::Value> value;
  if (request) {
    value = scalar(currentDatabaseQueue(),
                   "select " + *quoted + " from cp_detail_cache where request = ?" + kVisibleDetail,
                   {*request, memberValue()});
  } else {
    // The argument order follows the question marks: four for the entity, API and key, then the
    // one inside kVisibleDetail.
    value =
        scalar(currentDatabaseQueue(),
               "select " + *quoted +
                   " from cp_detail_cache where entity_id = ? and api_ns = ? and api_name = ? and key = ?" +
                   kVisibleDetail,
               {entityId_, api.ns, api.name, key, memberValue()});
  }
  if (!value || value->isNull()) return std::nullopt;
  return value->stringValue();
}

// Counts the new lifetime from now, not from the old stamp, and leaves data and tick as they are.
// A row stored by another member is not touched, because the visibility condition applies to this
// update as well.
void VXRCacheProxyDb::updateExpireForDetailRequest(std::uint64_t seconds, const std::string& request) {
  runUpdate(currentDatabaseQueue(),
            std::string("update cp_detail_cache set expire = ? where request = ?") + kVisibleDetail,
            {expireTime(seconds), request, memberValue()});
}

// --- Expiry and deletion by API

void VXRCacheProxyDb::setExpireForApi(const VXRApi& api) {
  const auto queue = currentDatabaseQueue();
  if (!queue) return;
  queue->inDatabase([&](sqlite::Database& db) {
    const std::vector<plat::Value> args{entityId_, api.ns, api.name};
    // The two updates are chained with "||", so a failure of the first skips the second and the
    // log shows the message of the one that failed.
    if (!db.executeUpdate(
            "update cp_detail_cache set expire = 0 where entity_id = ? and api_ns = ? and api_name = ?",
            args) ||
        !db.executeUpdate(
            "update cp_list_request_mstr set expire = 0 where entity_id = ? and api_ns = ? and api_name = ?",
            args))
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
  });
}

// Covers the details of all members for this entity and API; other entities keep theirs.
void VXRCacheProxyDb::deleteDetailCache(const VXRApi& api) {
  runUpdate(currentDatabaseQueue(),
            "delete from cp_detail_cache where entity_id = ? and api_ns = ? and api_name = ?",
            {entityId_, api.ns, api.name});
}

// Removes this entity's lists of one API from the links inward: first the links between pages and
// rows, then the pages, then the rows, and at last the table if nobody uses it any more. A failed
// statement ends the work there, and what was deleted before it is not restored by this method.
void VXRCacheProxyDb::deleteListCache(const VXRApi& api) {
  const std::string table = tableNameForApi(api);
  const auto queue = currentDatabaseQueue();
  if (!queue) return;
  queue->inDatabase([&](sqlite::Database& db) {
    const std::vector<plat::Value> args{entityId_, api.ns, api.name};
    // The links carry no entity or API of their own and are found through the page table, so they
    // have to go while the pages still exist. Deleting the pages first would make the subselect
    // empty and leave the links behind.
    if (!db.executeUpdate("delete from cp_list_requestd_det where request_seq in (select req from "
                          "cp_list_request_mstr where entity_id = ? and api_ns = ? and api_name = ?)",
                          args) ||
        !db.executeUpdate(
            "delete from cp_list_request_mstr where entity_id = ? and api_ns = ? and api_name = ?", args)) {
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
      return;
    }
    const auto quoted = VXRDbUtil::quoteIdentifier(table);
    // An API whose lists never held a row has no table, since it is made when the first row is
    // stored; there is nothing more to delete then.
    if (!quoted || !tableExists(table)) return;
    if (!db.executeUpdate("delete from " + *quoted + " where _entity_id = ?", {entityId_})) {
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
      return;
    }
    // The count has no entity condition because entities share the table. If entity 5 is cleared
    // while entity 0 still has three rows, the count is 3 and the table stays.
    const auto left = db.executeScalar("select count(*) from " + *quoted);
    if (left && left->integerValue() == 0)
      ZXU_LOG_IF_NOT_WRITTEN(db.executeUpdate("drop table " + *quoted),
                             "the empty table is left for the next clean-up");
  });
}

// Deletes the API's details and lists of this entity whatever their expiry stamps say; the stamps
// are not compared here.
void VXRCacheProxyDb::deleteExpireData(const VXRApi& api) {
  deleteDetailCache(api);
  deleteListCache(api);
}

// Works on the whole namespace for all entities and members, unlike the deletions by API, which
// keep to entityId_. That is why the row tables can be dropped outright instead of being emptied
// by entity.
void VXRCacheProxyDb::deleteCacheForAPINS(const std::string& nameSpace) {
  const auto queue = currentDatabaseQueue();
  if (!queue) return;
  queue->inDatabase([&](sqlite::Database& db) {
    // The table names are derived from the API names in the page table, so they have to be read
    // before the pages are deleted below.
    const auto names =
        db.executeQuery("select distinct api_name from cp_list_request_mstr where api_ns = ?", {nameSpace});
    if (names) {
      for (const auto name : *names) {
        if (const auto table =
                VXRDbUtil::quoteIdentifier(tableNameForApi(VXRApi(nameSpace, name[0].stringValue()))))
          ZXU_LOG_IF_NOT_WRITTEN(db.executeUpdate("drop table if exists " + *table),
                                 "the table is left for the next clean-up");
      }
    }
    // As in deleteListCache, the links go before the pages they are found through.
    if (!db.executeUpdate("delete from cp_list_requestd_det where request_seq in (select req from "
                          "cp_list_request_mstr where api_ns = ?)",
                          {nameSpace}) ||
        !db.executeUpdate("delete from cp_list_request_mstr where api_ns = ?", {nameSpace}) ||
        !db.executeUpdate("delete from cp_detail_cache where api_ns = ?", {nameSpace}))
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
  });
}

// Deletes rows that no page of the API links to any longer. Removing a page only removes its
// links, because another page may show the same row; this step collects the rows that lost their
// last link. The entity is a parameter rather than entityId_ so that the clean-up can handle pages
// of other entities too.
void VXRCacheProxyDb::deleteNotUseListCache(const VXRApi& api, std::int64_t entityId) {
  const std::string table = tableNameForApi(api);
  const auto quoted = VXRDbUtil::quoteIdentifier(table);
  const auto queue = currentDatabaseQueue();
  if (!quoted || !queue) return;
  queue->inDatabase([&](sqlite::Database& db) {
    if (!tableExists(table)) return;
    if (!db.executeUpdate(
            "delete from " + *quoted +
                " where _entity_id = ? and _cache_seq not in (select d.cache_seq from "
                "cp_list_requestd_det d join cp_list_request_mstr m on d.request_seq = m.req where "
                "m.entity_id = ? and m.api_ns = ? and m.api_name = ?)",
            {entityId, entityId, api.ns, api.name}))
      ZXU_LOG_DEBUG("===exception==== : {}", db.lastErrorMessage());
  });
}

// Removes pages that expired longer ago than kTempCacheLifetime, for all entities. With a lifetime
// of 100 and a current time of 1000 the threshold is 900: a page with expire 899 goes, one with
// 900 stays. A page whose stamp was set to 0 falls under the threshold without waiting for the
// lifetime to pass.
void VXRCacheProxyDb::deleteExpiredTempCache() {
  const std::int64_t threshold = nowSeconds() - kTempCacheLifetime;
  const auto queue = currentDatabaseQueue();
  if (!queue) return;
  // Details take no part: nothing marks a detail row as temporary, and the change-notice tick a
  // proxy keeps as a detail must survive.
  queue->inDatabase([&](sqlite::Database& db) {
    const auto pages = db.executeQuery(
        "select req, entity_id, api_ns, api_name from cp_list_request_mstr where expire < ?", {threshold});
    if (!pages) {
      ZXU_LOG_ERROR("===exception==== : {}", db.lastErrorMessage());
      return;
    }
    for (const auto page : *pages) {
      // page[0] is req, page[1] the entity, page[2] the namespace and page[3] the API name, in the
      // order of the select.
      if (!db.executeUpdate("delete from cp_list_requestd_det where request_seq = ?", {page[0]}) ||
          !db.executeUpdate("delete from cp_list_request_mstr where req = ?", {page[0]})) {
        ZXU_LOG_ERROR("===exception==== : {}", db.lastErrorMessage());
        return;
      }
      // Has to follow the deletion of this page's links, or its rows would still count as used.
      // Rows that another remaining page links to survive.
      deleteNotUseListCache(VXRApi(page[2].stringValue(), page[3].stringValue()), page[1].integerValue());
    }
  });
}

// --- Change notices

void VXRCacheProxyDb::addInformFormCache(const VXRApi& api, const std::string& param) {
  const auto queue = currentDatabaseQueue();
  if (!queue) return;
  queue->inDatabase([&](sqlite::Database& db) {
    const std::vector<plat::Value> where{entityId_, api.ns, api.name};
    const auto count = db.executeScalar(
        "select count(*) from cp_inform where entity_id = ? and api_ns = ? and api_name = ?", where);
    bool written = false;
    // A failed count takes neither branch, leaves written false and is logged below like a failed
    // write.
    if (count && count->integerValue() == 0) {
      written =
          db.executeUpdate("insert into cp_inform (entity_id, api_ns, api_name, param) values (?, ?, ?, ?)",
                           {entityId_, api.ns, api.name, param});
    } else if (count) {
      written = db.executeUpdate(
          "update cp_inform set param = ? where entity_id = ? and api_ns = ? and api_name = ?",
          {param, entityId_, api.ns, api.name});
    }
    if (!written) ZXU_LOG_ERROR("===exception==== : {}", db.lastErrorMessage());
  });
}

void VXRCacheProxyDb::deleteInformForCache(const VXRApi& api) {
  runUpdate(currentDatabaseQueue(),
            "delete from cp_inform where entity_id = ? and api_ns = ? and api_name = ?",
            {entityId_, api.ns, api.name});
}

// Each notice is a dictionary keyed by the column names of cp_inform. The list is empty when there
// are no notices and also when the database is closed or the query fails.
plat::Value::Array VXRCacheProxyDb::informList() {
  const auto queue = currentDatabaseQueue();
  if (!queue) return {};
  return queue->inDatabase([&](sqlite::Database& db) {
    plat::Value::Array notices;
    const auto rows = db.executeQuery("select * from cp_inform where entity_id = ?", {entityId_});
    if (!rows) {
      ZXU_LOG_ERROR("===exception==== : {}", db.lastErrorMessage());
      return notices;
    }
    for (const auto row : *rows)
      notices.push_back(row.dictionary());
    return notices;
  });
}
