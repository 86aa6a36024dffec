#pragma once
// Reads the cached rows of one API page by page, filtered by a condition and optionally kept to
// the signed-in member's rows; it never asks the server. The condition is a program constant or
// comes from a shipped definition: bound arguments reach the store only as parameter values.
// Everything runs on the caller's thread.

#include <memory>
#include <string>

#include "datalayer/VXRApi.h"
#include "datalayer/VXRDataSourceBase.h"
#include "datalayer/cacheproxy/VXRCacheProxyResult.h"

class VXRCacheProxySearchDataSource : public VXRDataSourceBase {
 public:
  using ProxyResult = VXRCacheProxyResult::Ptr;

  VXRCacheProxySearchDataSource(VXRApi api, std::string condition, bool memberRestrict,
                                VXRCacheProxyResult::Store cacheDb = nullptr);
  std::string className() const override { return "VXRCacheProxySearchDataSource"; }

  // The cached rows of page p that match the condition with the bound arguments. (Named apart
  // from the base's nextPage, whose second argument has a default: a call with one argument
  // would fit both.)
  ProxyResult cachedPage(std::int32_t page);
  using VXRDataSourceBase::nextPage;
  void makeResult(const ProxyResult& result);
  // The next page (the flag is not used: the cache is all there is).
  std::shared_ptr<VXRListMapResult> retrieveDataIsForceRequest(bool forceRequest) override;
  std::shared_ptr<VXRListMapResult> retrieveData(bool forceRequest, plat::Error* error = nullptr) override;
  // The next page through the listener, on the caller's thread.
  void retrieveDataWithListener(ListenerPtr listener, bool forceRequest) override;
  void nextPageWithCompletion(Completion completion) override;
  void nextPageWithCompletion(Completion completion, const Completion& /*refresh, not used*/) {
    nextPageWithCompletion(std::move(completion));
  }

  const VXRApi& api() const { return api_; }
  const std::string& wc() const { return wc_; }
  bool memberRestrict() const { return memberRestrict_; }

 private:
  VXRApi api_;
  std::string wc_;
  bool memberRestrict_ = false;
  VXRCacheProxyResult::Store cacheDb_;
};
