#pragma once
// A data source over one cache proxy: the valid cache first, the server when the cache is
// missing, expired or the caller forces it, the expired cache again when the network fails, and
// a refreshed page kept for callers that were served an expired one.
//
// Listener retrievals run on the data source's own concurrent queue and call the listener there;
// synchronous retrievals run on the caller's thread and may block on the server, so keep them off
// the main queue. Start one retrieval at a time per data source: they share the proxy.

#include <memory>

#include "datalayer/VXRDataSourceBase.h"
#include "datalayer/cacheproxy/VXRCacheProxyResult.h"
#include "platform/dispatch/DispatchQueue.h"

class VXRCacheProxy;

class VXRCacheProxyDataSource : public VXRDataSourceBase {
 public:
  using ProxyResult = VXRCacheProxyResult::Ptr;
  using RefreshBlock = std::function<void(const ProxyResult& refreshed)>;

  explicit VXRCacheProxyDataSource(std::shared_ptr<VXRCacheProxy> cacheProxy);
  static std::shared_ptr<VXRCacheProxyDataSource> initWithCacheProxy(
      std::shared_ptr<VXRCacheProxy> cacheProxy) {
    return std::make_shared<VXRCacheProxyDataSource>(std::move(cacheProxy));
  }
  std::string className() const override { return "VXRCacheProxyDataSource"; }

  // "__page" (text or number) makes the next retrieval read that page, "__count" sets the page
  // size; other values of those two are ignored. Any other name is bound in the proxy.
  void bindArgument(const std::string& name, const plat::Value& value) override;

  void retrieveDataWithListener(ListenerPtr listener, bool forceRequest) override;
  void nextPageWithListener(ListenerPtr listener) override;
  std::shared_ptr<VXRListMapResult> retrieveData(bool forceRequest, plat::Error* error = nullptr) override;
  // Advances the proxy's page, then retrieves synchronously.
  std::shared_ptr<VXRListMapResult> nextPage(bool forceRequest, plat::Error* error);
  // The base's page-number form is not served here.
  using VXRDataSourceBase::nextPage;
  // Next page; the completion runs once, with the page served. When that was an expired page, its
  // refresh arrives later on the main queue and waits in hasRefreshResult / useRefreshResult.
  void nextPageWithCompletion(Completion completion) override;
  ProxyResult nextPageWithRefreshBlock(RefreshBlock refresh);

  // Paging hand-over to the proxy before a first-page or synchronous retrieval.
  void prepare();
  std::shared_ptr<VXRListMapResult> fetchDataCommon(bool forceRequest, plat::Error* error);
  // The current proxy answer as this data source's page, added to the accumulated result.
  void makeResult();

  bool cacheExpire() override;
  bool hasRefreshResult() override;
  void useRefreshResult() override;

  const std::shared_ptr<VXRCacheProxy>& cacheProxy() const { return cacheProxy_; }
  void setCacheProxy(std::shared_ptr<VXRCacheProxy> proxy);
  // The proxy takes the page size at once: its request key (and so the cached tick a fresh
  // source looks up) depends on it.
  void setPageSize(std::int32_t pageSize) override;
  const plat::DispatchQueuePtr& ioQueue() const { return ioQueue_; }
  void setIoQueue(plat::DispatchQueuePtr queue) { ioQueue_ = std::move(queue); }
  const ProxyResult& currentResult() const { return currentResult_; }

 private:
  std::shared_ptr<VXRCacheProxyDataSource> selfPtr() {
    return std::static_pointer_cast<VXRCacheProxyDataSource>(shared_from_this());
  }
  std::shared_ptr<VXRListMapResult> use(ProxyResult result);
  void firstPage(const ListenerPtr& listener, bool forceRequest);
  void followingPage(const ListenerPtr& listener);

  std::shared_ptr<VXRCacheProxy> cacheProxy_;
  ProxyResult currentResult_;
  ProxyResult refreshResult_;
  plat::DispatchQueuePtr ioQueue_;
};
