#pragma once
// Write requests of one server API that could not reach the server (the member was signed out,
// or the send failed), kept in basic.db and replayed by the worker "PendingRequestWorker" when
// the network is back, hourly and after every save.
//
// Each stored request keeps what it needs to go out again as it was made: the bound address
// with its query, the method, the headers that carry no credential, the body fields, and the
// member who made it. A request made by a member replays only while that member is signed in,
// and is signed afresh when it goes out. A request the server refuses for good (a 4xx other than
// 401, 408 and 429) is dropped; other failures are retried with a growing pause.
//
// A successful write marks the cached answers of the related read API expired in the cache store
// of entity 0, or hands the API to the handler installed with setCacheExpireHandler.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "datalayer/VXRApi.h"
#include "platform/base/Value.h"

class VXRHttpWrapper;

class VXRPendingRequest : public std::enable_shared_from_this<VXRPendingRequest> {
 public:
  static constexpr const char* kWorkerName = "PendingRequestWorker";
  static constexpr std::int32_t kReplayInterval = 3600;

  using Completion = std::function<void(const std::shared_ptr<VXRHttpWrapper>& wrapper)>;
  using ExpireHandler = std::function<void(const VXRApi& api)>;

  static std::shared_ptr<VXRPendingRequest> initWithApi(
      VXRApi api, std::optional<std::string> referenceType = std::nullopt);
  // One shared object without an API: only the replay is meaningful on it.
  static std::shared_ptr<VXRPendingRequest> daemonInstance();
  static void resetDaemonInstance();
  // Replaces the cache store as the one told of expired APIs (nullptr: the store again).
  static void setCacheExpireHandler(ExpireHandler handler);

  VXRPendingRequest(VXRApi api, std::optional<std::string> referenceType);

  const VXRApi& api() const { return api_; }
  bool needLogin() const { return needLogin_; }
  void setNeedLogin(bool v) { needLogin_ = v; }
  bool allowDuplicate() const { return allowDuplicate_; }
  void setAllowDuplicate(bool v) { allowDuplicate_ = v; }
  const std::optional<VXRApi>& relateCacheProxyApi() const { return relateCacheProxyApi_; }
  void setRelateCacheProxyApi(std::optional<VXRApi> api) { relateCacheProxyApi_ = std::move(api); }
  std::int32_t page() const { return page_; }
  std::int32_t pageSize() const { return pageSize_; }
  std::int32_t totalRow() const { return totalRow_; }

  // Blocking (keep it off the main thread): true when the request reached the server; otherwise
  // it is stored.
  bool sendRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key);
  bool sendRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key,
                   const std::optional<std::string>& reference);
  // Signed out: stored on a global queue, then the completion gets nothing. Otherwise sent; on
  // success the completion gets the wrapper, on failure the request is stored.
  void sendRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key, Completion completion);
  void sendRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key,
                   const std::optional<std::string>& reference, Completion completion);
  // Stores without sending and starts the replay worker.
  void savePendingRequest(const std::shared_ptr<VXRHttpWrapper>& wrapper, std::int32_t key,
                          const std::optional<std::string>& reference);

  std::uint64_t getPendingType();
  std::uint64_t createPendingTypeIfNotExist(const std::shared_ptr<VXRHttpWrapper>& wrapper);
  bool existPendingRequestKey(std::int32_t key);
  void deletePendingByInnerSeq(std::int64_t seq);
  void deletePendingByKey(std::int32_t key);
  void deletePendingByReference(const std::string& reference);
  void deleteAllPendingJob();

  // The stored body fields, newest first; page size 0 answers all.
  plat::Value listPendingJob(const std::optional<std::string>& reference, std::int32_t page,
                             std::int32_t pageSize);
  plat::Value listPendingJobPage(std::int32_t page, std::int32_t pageSize);
  plat::Value allPendingJob();
  plat::Value allPendingJob(const std::string& reference);
  std::int32_t total();

  void setCacheProxyExpire();
  void setCacheProxyExpire(const std::optional<VXRApi>& api);

  // Starts the replay worker, or hands it this object's replay.
  void notifyJob();
  // One replay of everything stored; true when nothing is left.
  plat::Value sendPendingJob();

 private:
  VXRApi api_;
  std::int32_t page_ = 0;
  std::int32_t pageSize_ = 0;
  std::optional<std::string> referenceType_;
  std::int32_t totalRow_ = -1;
  bool needLogin_ = false;
  bool allowDuplicate_ = false;
  std::optional<VXRApi> relateCacheProxyApi_;
};
