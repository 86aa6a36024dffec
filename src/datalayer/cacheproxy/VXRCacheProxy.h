#pragma once
// Stands between a data source and one server resource. It owns the request object that
// describes and sends the request and works on the shared cache store. For every request it
// computes a request key, looks the answer up in the store, decides whether the server must be
// asked, and turns the server's answer into a result and a stored cache entry.
//
// Modes: a list delivered page by page (list mode) or one record (detail mode). A list may run
// in increment mode: the server is asked only for rows changed since the stored tick, page after
// page until it reports no more, and the changes are merged into the stored list.
//
// In list mode the proxy binds these placeholders in its request: "__count" (page size),
// "__start" (page * page size), "__page", "__lastseq" (the cursor, "0" when empty) and
// "__timestamp" (the tick). All pages of one list share one request key: page, start, cursor
// and tick never enter it, the page size does.
//
// "Completed" below means the server answered with some status; a request that got no answer,
// or a 2xx answer the layer could not read, is "not completed" (code 6). Answers of asynchronous
// requests arrive on the main queue. Fresh answers outside increment mode are stored by tasks on
// the proxy's own serial queue, in the order they arrived, after the result was handed back;
// each task stores the answer it was made for. A proxy carries the state of one request at a
// time: operations on one proxy must not overlap.
//
// The base class reads nothing from answers; VXRCacheProxyImpl reads the system's servers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datalayer/VXRApi.h"
#include "datalayer/cacheproxy/VXRCacheProxyResult.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"

class VXRHttpWrapper;
class VXRCacheProxyDb;

class VXRCacheProxy : public plat::Object {
 public:
  static constexpr const char* kQueueLabel = "com.jw.varrok.cache.proxy";
  static constexpr std::uint32_t kMaxExpire = 99999999;
  static constexpr std::uint64_t kListMode = 0;
  static constexpr std::uint64_t kDetailMode = 1;
  // The most pages one increment run asks for, unless set otherwise.
  static constexpr std::int32_t kMaxIncrementPages = 1000;

  using ResultPtr = VXRCacheProxyResult::Ptr;
  using Callback = std::function<void(const ResultPtr& result)>;

  // The store of entity 0 and a queue of its own.
  VXRCacheProxy();
  ~VXRCacheProxy() override;
  std::string className() const override { return "VXRCacheProxy"; }

  // Installs request object and API and sets the defaults: increment and force off, page size
  // 100, page 0, expire 600 seconds, key field, sort field and cursor empty.
  virtual void setInitialDefine(std::shared_ptr<VXRHttpWrapper> httpClient, VXRApi api);
  // A hook for script-backed proxies; nothing here.
  virtual void setParam(const plat::Value& value, const std::string& key);
  // "__page" and "__count" (text or number) set the page and the page size; any other name is
  // bound in the request object.
  void bindArgument(const std::string& name, const plat::Value& value);
  // Adds the entries to the request's body fields.
  void addPost(const plat::Value& fields);
  // Cancels the running asynchronous request.
  void cancel();
  // Names of parameters to leave out of the request key.
  virtual std::vector<std::string> getIdentifierExceptKeys() { return {}; }

  // --- Requests
  // Computes the request key and binds the paging parameters.
  void generateUniqueKey();
  // The cached answer for the current key: code 0, or 1 for an expired first page or detail;
  // nullptr when nothing is cached.
  ResultPtr queryCache();
  // Asks the server (blocking); in increment mode runs the increment.
  ResultPtr queryServer();
  // Runs the increment when the list has expired or the request is forced; else code 11.
  ResultPtr sendIncrementRequest();
  // Asks for page after page while the answer says more follow; the last outcome. A page that
  // repeats the rows of the one before ends the run (stored as complete), and so does the
  // page limit (the list's expiry is then not renewed).
  ResultPtr incrementRequest();
  // The decision the data sources use: a valid page at once; an expired page at once, refreshed
  // in the background when a callback is given and the network is reachable (the callback then
  // gets the server's outcome on the main queue, and nothing when the request fails); else the
  // server's answer (blocking).
  ResultPtr sendRequestWithRefreshCallBack(Callback refresh);
  // Every answer through one callback (cache first, then the server).
  void sendRequestWithCompletion(Callback completion);
  // Answers through two callbacks.
  void sendRequestWithSuccess(Callback success, Callback failure);
  // Whether the list (or detail) of the key last computed has expired.
  bool isExpire();
  // The stored tick of the list for the current arguments; nothing in detail mode.
  std::optional<std::string> cachedTick();

  // --- Change-notice tick of this proxy's resource (see VXRCacheProxyInformChecker)
  std::string informRequestKey() const;
  // 0 when none is stored.
  std::uint32_t serverInformTick() const;
  void saveServerInformTick(std::uint32_t tick);

  // --- Answers
  // The outcome of the answer just received, for the page and cursor it was asked for; stores it.
  ResultPtr cacheResult(std::int32_t page, const std::string& lastSeq);
  // Stores the answer as a list page (now, on the calling thread).
  void saveListCache(std::int64_t tick, std::int32_t page, const std::string& lastSeq);
  // Stores the answer as a detail (now, on the calling thread).
  void saveDetailCache(std::int64_t tick);
  // The end-of-list rule: whether more pages follow an answer of that many rows.
  bool hasNextPage(std::int64_t rows);

  // --- Response readers (the base reads nothing)
  virtual plat::Value getHeader() { return {}; }
  // The rows of a list answer; null when it is no list.
  virtual plat::Value getListDataFromResponse() { return {}; }
  virtual plat::Value getListGlobalFromResponse() { return {}; }
  virtual std::int64_t getDetailKeyFromResponse();
  virtual std::optional<std::string> getDetailFromResponse() { return std::nullopt; }
  // The status of the answer just received; -1 when there is none.
  virtual std::int32_t getReturnCode();
  // 200 for every 2xx status, else the status.
  virtual std::int32_t getReturnStatus();
  virtual std::string getDeletedFromResponse() { return {}; }
  virtual std::string getErrorMsgFromResponse() { return {}; }
  virtual std::int64_t getResponseTick() { return 1; }

  // --- Configuration
  const std::shared_ptr<VXRHttpWrapper>& httpClient() const { return httpClient_; }
  std::uint64_t cacheMode() const { return cacheMode_; }
  void setCacheMode(std::uint64_t mode) { cacheMode_ = mode; }
  const VXRApi& api() const { return api_; }
  const std::string& uniqueKey() const { return uniqueKey_; }
  const std::shared_ptr<VXRCacheProxyDb>& cacheDb() const { return cacheDb_; }
  const std::string& lastSeq() const { return lastSeq_; }
  void setLastSeq(std::optional<std::string> lastSeq) { lastSeq_ = lastSeq.value_or(std::string()); }
  bool incrementInit() const { return incrementInit_; }
  bool printlog() const { return printlog_; }
  void setPrintlog(bool printlog) { printlog_ = printlog; }
  bool incrementMode() const { return incrementMode_; }
  // Recomputes the request key at once.
  void setIncrementMode(bool increment);
  bool loginRequired() const { return loginRequired_; }
  void setLoginRequired(bool required) { loginRequired_ = required; }
  bool forceRequest() const { return forceRequest_; }
  void setForceRequest(bool force) { forceRequest_ = force; }
  std::int32_t page() const { return page_; }
  void setPage(std::int32_t page) { page_ = page; }
  void nextPage() { ++page_; }
  std::int32_t pageSize() const { return pageSize_; }
  void setPageSize(std::int32_t pageSize) { pageSize_ = pageSize; }
  std::uint32_t expire() const { return expire_; }
  void setExpire(std::uint32_t seconds) { expire_ = seconds; }
  const std::string& wc() const { return wc_; }
  void setWc(std::string condition) { wc_ = std::move(condition); }
  const std::string& keyField() const { return keyField_; }
  void setKeyField(std::string field) { keyField_ = std::move(field); }
  const std::string& sortField() const { return sortField_; }
  void setSortField(std::string field) { sortField_ = std::move(field); }
  const std::string& apiParamNameForLastSeq() const { return apiParamNameForLastSeq_; }
  void setApiParamNameForLastSeq(std::string name) { apiParamNameForLastSeq_ = std::move(name); }
  const std::string& apiParamNameForPage() const { return apiParamNameForPage_; }
  void setApiParamNameForPage(std::string name) { apiParamNameForPage_ = std::move(name); }
  const std::string& apiParamNameForStart() const { return apiParamNameForStart_; }
  void setApiParamNameForStart(std::string name) { apiParamNameForStart_ = std::move(name); }
  const std::string& apiParamNameForPageSize() const { return apiParamNameForPageSize_; }
  void setApiParamNameForPageSize(std::string name) { apiParamNameForPageSize_ = std::move(name); }
  // 0: more pages follow any non-empty answer; otherwise the tick-aware rule.
  std::int64_t lastPageCondition() const { return lastPageCondition_; }
  void setLastPageCondition(std::int64_t condition) { lastPageCondition_ = condition; }
  const plat::DispatchQueuePtr& ioQueue() const { return ioQueue_; }
  std::int32_t maxIncrementPages() const { return maxIncrementPages_; }
  void setMaxIncrementPages(std::int32_t pages) { maxIncrementPages_ = pages; }

 protected:
  bool isListMode() const { return cacheMode_ == kListMode; }
  // The answer as an array or dictionary; null when the body is no JSON.
  plat::Value responseJSON() const;

 private:
  // What one answer stores: taken when the answer arrives, so a later request cannot change it.
  struct Answer {
    std::string key;
    VXRApi api;
    plat::Value rows;
    plat::Value global;
    plat::Value reqInfo;
    std::string deleted;
    std::int64_t tick = 0;
    bool increment = false;
    bool incrementInit = false;
    std::uint32_t expire = 0;
    std::int64_t detailKey = 0;
    std::string detail;
  };

  std::shared_ptr<VXRCacheProxy> self();
  // Steps 1-5 of the key computation: GET fields and bindings, and the key itself.
  std::string computeKey();
  void bindPagePlaceholders();
  // Sends synchronously; answers whether the request completed.
  bool sendCompleted();
  static bool completed(const VXRHttpWrapper& wrapper);
  ResultPtr notCompleted(bool withMessage) const;
  ResultPtr cacheResult(std::int32_t page, const std::string& lastSeq, const std::string& key);
  Answer listAnswer(std::int64_t tick, std::int32_t page, const std::string& lastSeq, const std::string& key);
  Answer detailAnswer(std::int64_t tick, const std::string& key);
  void storeList(const Answer& answer);
  void storeDetail(const Answer& answer);
  bool hasNextPage(std::int64_t rows, const std::string& key);
  void traceOn();
  // Starts the asynchronous request; `done` gets the outcome when it completed, else nullptr.
  void startAsync(std::int32_t page, std::string lastSeq, std::string key,
                  std::function<void(ResultPtr)> done);

  std::shared_ptr<VXRHttpWrapper> httpClient_;
  std::uint64_t cacheMode_ = kListMode;
  VXRApi api_;
  std::string uniqueKey_;
  std::shared_ptr<VXRCacheProxyDb> cacheDb_;
  std::string lastSeq_;
  bool incrementInit_ = false;
  bool printlog_ = false;
  bool incrementMode_ = false;
  bool loginRequired_ = false;
  bool forceRequest_ = false;
  std::int32_t page_ = 0;
  std::int32_t pageSize_ = 100;
  std::uint32_t expire_ = 600;
  std::string wc_;
  std::string keyField_;
  std::string sortField_;
  std::string apiParamNameForLastSeq_;
  std::string apiParamNameForPage_;
  std::string apiParamNameForStart_;
  std::string apiParamNameForPageSize_;
  std::int64_t lastPageCondition_ = 0;
  std::int32_t maxIncrementPages_ = kMaxIncrementPages;
  plat::DispatchQueuePtr ioQueue_;
};
