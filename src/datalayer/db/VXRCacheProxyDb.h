#pragma once
// The SQL side of the cache proxy: it keeps the server's answers in basic.db and reads them back.
//
// Lists: one row table per API ("cache_<ns>_<name>", shared by every list of that API and every
// entity) holds the rows; a page row in cp_list_request_mstr per (request key, cursor, page)
// points at its rows in server order through cp_list_requestd_det, and carries the list's
// global part, tick and expiry. Details: one cp_detail_cache row per request key. Change
// notices: one cp_inform row per API. Every statement runs on basic.db's database queue,
// fetched anew for each operation.
//
// Values are always bound. Identifiers written into statements (table names from the API, column
// names from row fields, the key field) must be [A-Za-z0-9_$] and are quoted; anything else is
// refused and the write fails. Conditions and field expressions of the searches are SQL and must
// come from program constants or shipped definitions, never from a server answer or a page
// script; their values are bound.
//
// Cached personal data stays with the member who fetched it: pages are kept per signed-in
// member, and page, row and detail reads see only rows of the current member and rows stored
// while nobody was signed in (member "0"). A row that two members' lists share by its key field
// belongs to the member who stored it last; the other member's page skips it until refreshed.
//
// Times are whole seconds since 1970 on the current clock; ticks, keys and integer fields are
// 64-bit integers.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "datalayer/VXRApi.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class VXRDatabaseQueue;
namespace sqlite {
class Database;
}

// An SQL condition over a row table's columns with the values of its "?" markers, in order.
struct VXRSqlCondition {
  std::string sql;
  std::vector<plat::Value> values;

  VXRSqlCondition() = default;
  VXRSqlCondition(const char* text) : sql(text) {}
  VXRSqlCondition(std::string text, std::vector<plat::Value> args = {})
      : sql(std::move(text)), values(std::move(args)) {}
};

class VXRCacheProxyDb {
 public:
  static constexpr const char* kErrorDomain = "com.jw.vxr.cacheproxydb";
  enum ErrorCode : long long {
    kErrorNoDatabase = 1,         // basic.db could not be opened
    kErrorRefusedIdentifier = 2,  // an API, field or key-field name outside [A-Za-z0-9_$]
    kErrorStatement = 3,          // a statement failed; the page was not written
  };
  // List pages whose expiry lies further back than this are removed by the clean-up.
  static constexpr std::int64_t kTempCacheLifetime = 2'592'000;

  // --- Store objects
  // The factory object, made once per process.
  static std::shared_ptr<VXRCacheProxyDb> managerInstance();
  static std::shared_ptr<VXRCacheProxyDb> cacheDbWithEntityId(std::int64_t entityId);
  // The store of entity 0, which every part of the system uses.
  static std::shared_ptr<VXRCacheProxyDb> currentCacheDb();
  // Forgets the factory and its stores. For tests.
  static void resetManagerInstance();

  explicit VXRCacheProxyDb(std::int64_t entityId = 0);
  VXRCacheProxyDb(const VXRCacheProxyDb&) = delete;
  VXRCacheProxyDb& operator=(const VXRCacheProxyDb&) = delete;

  // The stored store for the id, or a new one (factory object).
  std::shared_ptr<VXRCacheProxyDb> makeCacheDb(std::int64_t entityId);

  std::int64_t entityId() const { return entityId_; }
  std::shared_ptr<VXRDatabaseQueue> currentDatabaseQueue() const;
  // The signed-in member's sequence, or "0" when nobody is signed in.
  static std::string memberSeqString();
  // Now (whole seconds) plus the span.
  static std::int64_t expireTime(std::uint64_t seconds);
  // Whether the expiry moment is not later than now.
  bool isDateExpire(std::int64_t expireTime) const;
  bool printlog() const { return printlog_; }
  void setPrintlog(bool printlog) { printlog_ = printlog; }

  // --- Row tables
  static std::string tableNameForApi(const VXRApi& api);
  // Field -> "int" (integers and booleans, also integral doubles), "double" or "varchar".
  static plat::Value guessDict(const plat::Value& row);
  // Makes the row table, or adds the columns the row brings; the table name, nothing on failure.
  std::optional<std::string> checkTableFieldForApi(const VXRApi& api, const plat::Value& row,
                                                   const std::string& keyField);
  // Makes the row table when it does not exist; the table name, nothing on failure.
  std::optional<std::string> cacheTableForApi(const VXRApi& api, const plat::Value& row,
                                              const std::string& keyField);
  // Records a new key field: the table's rows (of all entities) are dropped and a unique index on
  // (_entity_id, key field) made. The API's list pages that held rows lose them, so each one but
  // `keepPage` (the page being written, by its "req") is emptied and expired, its tick back at 0.
  // Answers whether the key field is in force.
  bool checkKeyField(const VXRApi& api, const std::string& keyField, std::int64_t keepPage = -1);
  // The recorded key field; "" when there is none.
  std::string getKeyField(const VXRApi& api);
  bool tableExists(const std::string& name);

  // --- List writes
  // Stores one answer page from `reqInfo` {"expire", "tick", "page", "last_seq",
  // "increment_mode", "key_field", "sort_field"}; answers the next cursor (the last row's sort
  // field as text, "" without one). The page is written whole or not at all: on failure the
  // previous state stays, the error is set and the answer is "".
  std::string updateListCache(const std::string& request, const VXRApi& api, const plat::Value& rows,
                              const plat::Value& globalVar, const plat::Value& reqInfo,
                              plat::Error* error = nullptr);
  // Stores one row, growing the table once when it lacks a column; the row's _cache_seq, 0 when
  // it could not be stored.
  std::int64_t updateListCacheRow(const plat::Value& row, const VXRApi& api, const std::string& keyField,
                                  std::int64_t tick);
  void updateTick(std::int64_t tick, const std::string& request);
  // Expiry of every page of the request: now plus the span.
  void updateExpireForListRequest(std::uint64_t seconds, const std::string& request);
  // Removes every page of the request and its membership.
  void deleteListCacheWithRequest(const std::string& request);
  // Removes the rows whose keys are in the comma-separated list from the API's row table and from
  // the request's first page.
  void deleteListCache(const std::string& keyList, const std::string& request, const VXRApi& api);

  // --- List reads
  bool existListRequest(const std::string& request);
  bool existListRequest(const std::string& request, const std::string& lastSeq, std::int32_t page);
  // One column of the page row, as text.
  std::optional<std::string> listCacheField(const std::string& column, const std::string& request,
                                            const std::string& lastSeq, std::int32_t page);
  // The first page (cursor "", page 0) is missing or has reached its expiry.
  bool listRequestExpired(const std::string& request);
  std::optional<std::string> tickForListRequest(const std::string& request);
  // The page's global part; null when there is none.
  plat::Value globalVarForListRequest(const std::string& request, const std::string& lastSeq,
                                      std::int32_t page);
  // The page's rows in server order, each as column -> database value.
  plat::Value::Array arrayOfListRequest(const std::string& request, const std::string& lastSeq,
                                        std::int32_t page, const VXRApi& api);
  // The row of this entity whose _key is the key, every non-NULL column as text; null when none.
  plat::Value dataForListRequest(std::int64_t key, const VXRApi& api);
  // Rows of the API matching the condition (all when it is empty); at most pageSize rows after
  // skipping page * pageSize when pageSize > 0. With the member restriction only rows of the
  // current member and of member "0".
  plat::Value::Array listResultWithCondition(const VXRSqlCondition& condition, const VXRApi& api,
                                             bool memberRestrict, std::int32_t page, std::int32_t pageSize);
  plat::Value::Array listResultWithCondition(const VXRSqlCondition& condition, const VXRApi& api,
                                             std::int32_t page, std::int32_t pageSize) {
    return listResultWithCondition(condition, api, false, page, pageSize);
  }
  // The first value of a computed column over the matching rows of every entity, as text; "" when
  // there is none.
  std::string listResultFieldWithCondition(const std::string& field, const VXRSqlCondition& condition,
                                           const VXRApi& api, bool memberRestrict);
  std::int64_t listResultCountWithCondition(const VXRSqlCondition& condition, const VXRApi& api,
                                            bool memberRestrict);

  // --- Details
  // Stores (replacing) the answer of the request; answers success.
  [[nodiscard]] bool updateDetailCache(const std::string& request, const VXRApi& api, std::int64_t key,
                                       const std::string& data, std::uint64_t expire, std::int64_t tick);
  bool existDetailRequest(const std::string& request);
  // Missing or reached its expiry.
  bool detailRequestExpired(const std::string& request);
  std::optional<std::string> tickForDetailRequest(const std::string& request);
  std::optional<std::string> detailCacheForRequest(const std::string& request);
  std::optional<std::string> detailCache(std::int64_t key, const VXRApi& api);
  std::optional<std::string> detailCacheField(const std::string& column, const std::string& request);
  std::optional<std::string> detailCacheField(const std::string& column, const VXRApi& api, std::int64_t key);
  // By request key when one is given, else by API and key.
  std::optional<std::string> detailCacheField(const std::string& column,
                                              const std::optional<std::string>& request, const VXRApi& api,
                                              std::int64_t key);
  // Expiry of the request's detail: now plus the span.
  void updateExpireForDetailRequest(std::uint64_t seconds, const std::string& request);

  // --- Expiry and deletion by API
  // Every detail and page of the API (this entity) counts as expired.
  void setExpireForApi(const VXRApi& api);
  void deleteDetailCache(const VXRApi& api);
  // This entity's pages, memberships and rows of the API; the row table goes when empty.
  void deleteListCache(const VXRApi& api);
  void deleteExpireData(const VXRApi& api);
  // Every cache of every API of the name space, of all entities.
  void deleteCacheForAPINS(const std::string& nameSpace);
  // The entity's rows of the API that no page of that entity refers to.
  void deleteNotUseListCache(const VXRApi& api, std::int64_t entityId);
  // Removes list pages whose expiry lies more than 30 days back, and the rows no page needs then.
  void deleteExpiredTempCache();

  // --- Change notices
  void addInformFormCache(const VXRApi& api, const std::string& param);
  void deleteInformForCache(const VXRApi& api);
  // This entity's notices, each as column -> value.
  plat::Value::Array informList();

 private:
  struct RowWrite {
    std::int64_t cacheSeq = 0;
    bool statementFailed = false;  // worth a retry after growing the table
  };
  RowWrite tryUpdateListRow(sqlite::Database& db, const plat::Value& row, std::int64_t tick,
                            const std::string& table, const std::string& keyField);
  // The page row key of a request for the current member: members keep their pages apart.
  static std::string pageRequest(const std::string& request);
  // The member sequence as it is compared with member columns.
  static plat::Value memberValue();
  // Removes every page row of the page key and its membership.
  [[nodiscard]] bool deletePages(sqlite::Database& db, const std::string& pageKey);
  std::optional<std::int64_t> pageSeq(sqlite::Database& db, const std::string& pageKey,
                                      const std::string& lastSeq, std::int32_t page);
  std::optional<std::string> detailField(const std::string& column, const std::optional<std::string>& request,
                                         const VXRApi& api, std::int64_t key);

  std::int64_t entityId_ = 0;
  bool printlog_ = false;
  // Factory object only.
  std::map<std::int64_t, std::shared_ptr<VXRCacheProxyDb>> cacheDbMap_;
  std::recursive_mutex factoryLocker_;
};
