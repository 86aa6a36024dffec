#include "datalayer/cacheproxy/VXRCacheExpireCheckerTask.h"

#include "datalayer/cacheproxy/VXRCacheProxy.h"

VXRCacheExpireCheckerTask::VXRCacheExpireCheckerTask(std::shared_ptr<VXRCacheProxy> cacheProxy,
                                                     RequestSuccess onRequestSuccess, Completion onComplete)
    : cacheProxy_(std::move(cacheProxy)),
      onRequestSuccess_(std::move(onRequestSuccess)),
      onComplete_(std::move(onComplete)) {}

VXRApi VXRCacheExpireCheckerTask::api() const {
  return cacheProxy_ ? cacheProxy_->api() : VXRApi();
}

bool VXRCacheExpireCheckerTask::trigger(const plat::Value& postFields) {
  return trigger(postFields, false);
}

bool VXRCacheExpireCheckerTask::trigger(const plat::Value& postFields, bool force) {
  if (!cacheProxy_) return false;
  VXRCacheProxy& proxy = *cacheProxy_;
  proxy.setForceRequest(force);
  if (!postFields.isNull()) proxy.addPost(postFields);
  // A second run walks the whole list again rather than going on from where the first stopped.
  proxy.setPage(0);

  auto succeeded = [](const VXRCacheProxyResult::Ptr& r) { return r && r->success(); };
  VXRCacheProxyResult::Ptr result = proxy.sendRequestWithRefreshCallBack(nullptr);
  if (!succeeded(result)) return false;
  // A page size of 0 asks for everything at once: that one page is the whole list.
  while (proxy.cacheMode() == VXRCacheProxy::kListMode && proxy.pageSize() > 0 &&
         result->count() >= proxy.pageSize()) {
    if (onRequestSuccess_) onRequestSuccess_(result);
    proxy.nextPage();
    result = proxy.sendRequestWithRefreshCallBack(nullptr);
    if (!succeeded(result)) return false;
  }
  if (onRequestSuccess_) onRequestSuccess_(result);
  if (onComplete_) onComplete_();
  return true;
}
