#pragma once
// The answer of the cache proxy and of searches in the cache store: a list page (rows, page, the
// list's global part) or one detail record, with an outcome code, a message and an error, and a
// cursor over the rows. Builders read the cache store synchronously on the caller's thread; a
// result is used by one thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "datalayer/VXRApi.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class VXRListMapResult;

class VXRCacheProxyResult {
 public:
  // Outcome codes (requestStat).
  enum Stat : std::int32_t {
    kStatCacheValid = 0,      // cached answer, valid
    kStatCacheExpired = 1,    // cached answer, expired (page 0 of a list, or a detail)
    kStatServer = 2,          // fresh answer from the server (2xx)
    kStatNotAcceptable = 3,   // 406, message from the answer
    kStatUnauthorized = 4,    // 401
    kStatForbidden = 5,       // 403
    kStatNotCompleted = 6,    // the request got no answer
    kStatConflict = 7,        // 409
    kStatOther = 8,           // any other status
    kStatNotModified = 9,     // 304: the cached copy stays valid, its expiry renewed
    kStatIncrementMore = 10,  // increment page stored, more pages follow
    kStatIncrementDone = 11,  // increment run finished, or none needed
  };
  using Ptr = std::shared_ptr<VXRCacheProxyResult>;
  using Store = std::shared_ptr<VXRCacheProxyDb>;

  // Code 0, no rows. A store of none means the shared store of entity 0, taken when first needed.
  VXRCacheProxyResult() = default;
  explicit VXRCacheProxyResult(Store cacheDb) : cacheDb_(std::move(cacheDb)) {}

  // --- Builders
  static Ptr resultWithStat(std::int32_t stat, std::string message, plat::Error error = {});
  static Ptr makeListResultWithData(plat::Value::Array rows, std::int32_t page, plat::Value globalVar);
  static Ptr makeDetailResultWithData(const std::optional<std::string>& text);
  // The cached page of the request.
  static Ptr listResultWithRequest(const std::string& request, const VXRApi& api, const std::string& lastSeq,
                                   std::int32_t page, Store cacheDb = nullptr);
  // One page of the API's cached rows that match the condition; no global part.
  static Ptr listResultWithCondition(const VXRSqlCondition& condition, const VXRApi& api, bool memberRestrict,
                                     std::int32_t page, std::int32_t pageSize, Store cacheDb = nullptr);
  static Ptr listResultWithCondition(const VXRSqlCondition& condition, const VXRApi& api, std::int32_t page,
                                     std::int32_t pageSize, Store cacheDb = nullptr) {
    return listResultWithCondition(condition, api, false, page, pageSize, std::move(cacheDb));
  }
  static Ptr listResultWithCondition(const VXRSqlCondition& condition, const VXRApi& api,
                                     Store cacheDb = nullptr) {
    return listResultWithCondition(condition, api, false, 0, 0, std::move(cacheDb));
  }
  // The cached detail of the request.
  static Ptr detailResultWithRequest(const std::string& request, const VXRApi& api, Store cacheDb = nullptr);
  // The cached list row with that key as the record (every column as text).
  static Ptr listRow(std::int64_t key, const VXRApi& api, Store cacheDb = nullptr);
  // The stored text of the detail with that key, without a record.
  static Ptr detailRow(std::int64_t key, const VXRApi& api, Store cacheDb = nullptr);

  // --- Loaders behind the builders
  void getListResult(plat::Value::Array rows, std::int32_t page, plat::Value globalVar);
  void getListResult(const std::string& request, const std::string& lastSeq, std::int32_t page,
                     const VXRApi& api);
  void getListResultWithCondition(const VXRSqlCondition& condition, const VXRApi& api, bool memberRestrict,
                                  std::int32_t page, std::int32_t pageSize);
  // Detail loading: the text kept; when there is text, count 1 and, when it is a JSON object,
  // the record and the only row.
  void getDetailResultWithData(const std::optional<std::string>& text);
  void getDetailResult(const std::string& request);
  void getListRowForKey(std::int64_t key, const VXRApi& api);
  void getDetailResultForKey(std::int64_t key, const VXRApi& api);

  // --- Cursor and fields
  // False outside the rows (cursor unchanged); else the cursor moves and, for a list, the record
  // with it.
  bool seek(std::int32_t index);
  bool next() { return seek(currentIndex_ + 1); }
  std::int32_t count() const { return count_; }
  const std::string& rawData() const { return rawRecord_; }
  // True for the codes 0, 1, 2, 9 and 11.
  bool success() const;
  // The record's member as text (numbers in decimal, lists and dictionaries as JSON); "" without.
  std::string stringForField(const std::string& name) const;
  std::int64_t intForField(const std::string& name) const;
  // The global part's "_last_seq"; "" when missing.
  std::string lastSeq() const;
  // The global part's "_total"; 0 when missing.
  std::int64_t totalRows() const;
  const plat::Value& getGlobalVar() const { return globalVar_; }
  // The rows as a list result of the data layer.
  std::shared_ptr<VXRListMapResult> makeDataResultFromList() const;

  // --- Accessors
  Store getDb();
  std::int32_t page() const { return page_; }
  const plat::Value::Array& listData() const { return listData_; }
  void setListData(plat::Value::Array rows) { listData_ = std::move(rows); }
  const plat::Value& record() const { return record_; }
  std::int32_t currentIndex() const { return currentIndex_; }
  bool isList() const { return isList_; }
  std::int32_t requestStat() const { return requestStat_; }
  void setRequestStat(std::int32_t stat) { requestStat_ = stat; }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  const plat::Error& error() const { return error_; }
  void setError(plat::Error error) { error_ = std::move(error); }

 private:
  void loadList(plat::Value::Array rows, std::int32_t page);

  plat::Value::Array listData_;
  Store cacheDb_;
  std::string rawRecord_;
  plat::Value record_;
  plat::Value globalVar_;
  std::int32_t currentIndex_ = -1;
  std::int32_t count_ = 0;
  std::int32_t page_ = 0;
  bool isList_ = false;
  std::int32_t requestStat_ = kStatCacheValid;
  std::string message_;
  plat::Error error_;
};
