#pragma once
// Walks one cache proxy through its list from the first page to the last (or fetches its one
// record in detail mode), each page decided by the proxy's own policy: without force a valid
// cached page answers without a request. The callbacks run on the thread that runs the task.
//
// A run blocks its thread for every page's request, so keep it off the main queue. The proxy
// belongs to the task while it runs: nobody else may use it meanwhile.

#include <functional>
#include <memory>

#include "datalayer/VXRApi.h"
#include "datalayer/cacheproxy/VXRCacheProxyResult.h"
#include "platform/base/Value.h"

class VXRCacheProxy;

class VXRCacheExpireCheckerTask {
 public:
  using RequestSuccess = std::function<void(const VXRCacheProxyResult::Ptr& result)>;
  using Completion = std::function<void()>;

  explicit VXRCacheExpireCheckerTask(std::shared_ptr<VXRCacheProxy> cacheProxy,
                                     RequestSuccess onRequestSuccess = {}, Completion onComplete = {});
  static std::shared_ptr<VXRCacheExpireCheckerTask> initWithCacheProxy(
      std::shared_ptr<VXRCacheProxy> cacheProxy, RequestSuccess onRequestSuccess = {},
      Completion onComplete = {}) {
    return std::make_shared<VXRCacheExpireCheckerTask>(std::move(cacheProxy), std::move(onRequestSuccess),
                                                       std::move(onComplete));
  }

  // The proxy's API; empty without a proxy.
  VXRApi api() const;

  // trigger(postFields, false).
  bool trigger(const plat::Value& postFields = {});
  // Runs the proxy from page 0 with its force flag set to `force`, after adding the map of
  // POST fields (when given) to its request. onRequestSuccess gets every page; a list goes on
  // while a page comes back full. Answers false at the first page that does not succeed (and
  // onComplete is then not called); true after onComplete.
  bool trigger(const plat::Value& postFields, bool force);

  const std::shared_ptr<VXRCacheProxy>& cacheProxy() const { return cacheProxy_; }
  bool triggerAtStart() const { return triggerAtStart_; }
  void setTriggerAtStart(bool atStart) { triggerAtStart_ = atStart; }
  void setOnRequestSuccess(RequestSuccess callback) { onRequestSuccess_ = std::move(callback); }
  void setOnComplete(Completion callback) { onComplete_ = std::move(callback); }

 private:
  std::shared_ptr<VXRCacheProxy> cacheProxy_;
  RequestSuccess onRequestSuccess_;
  Completion onComplete_;
  bool triggerAtStart_ = false;
};
