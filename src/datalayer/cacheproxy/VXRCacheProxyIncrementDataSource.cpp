/*
 * Joins two data sources: the list source's proxy brings the cache up to date from the server, and
 * the search source reads the pages back. Results live in the search source, so the setters pass
 * their values on to it. Both this object and the search source count pages, one step per call, so
 * the search source should not be advanced separately.
 */
#include "datalayer/cacheproxy/VXRCacheProxyIncrementDataSource.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/VXRCacheProxy.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRCacheProxySearchDataSource.h"
#include "foundation/ZXULog.h"

VXRCacheProxyIncrementDataSource::VXRCacheProxyIncrementDataSource(
    std::shared_ptr<VXRCacheProxyDataSource> cacheProxyDs, VXRApi api)
    : cacheProxyDs_(std::move(cacheProxyDs)) {
  // The search source has to read the store the proxy writes, or synchronised rows would not show
  // up. Without a proxy the store stays null and the results fall back to the shared store.
  VXRCacheProxyResult::Store store;
  if (cacheProxyDs_ && cacheProxyDs_->cacheProxy()) store = cacheProxyDs_->cacheProxy()->cacheDb();
  searchDs_ = std::make_shared<VXRCacheProxySearchDataSource>(std::move(api), "", false, std::move(store));
}

void VXRCacheProxyIncrementDataSource::setPageSize(std::int32_t pageSize) {
  VXRDataSourceBase::setPageSize(pageSize);
  searchDs_->setPageSize(pageSize);
  if (cacheProxyDs_) cacheProxyDs_->setPageSize(pageSize);
}

void VXRCacheProxyIncrementDataSource::setAlias(plat::Value alias) {
  // The search source gets its alias first, because the base call moves the value away.
  searchDs_->setAlias(alias);
  VXRDataSourceBase::setAlias(std::move(alias));
}

void VXRCacheProxyIncrementDataSource::setActionField(plat::Value actionField) {
  searchDs_->setActionField(actionField);
  VXRDataSourceBase::setActionField(std::move(actionField));
}

std::shared_ptr<VXRListMapResult> VXRCacheProxyIncrementDataSource::result() {
  return searchDs_->result();
}
std::shared_ptr<VXRListMapResult> VXRCacheProxyIncrementDataSource::allResult() {
  return searchDs_->allResult();
}

void VXRCacheProxyIncrementDataSource::bindArgument(const std::string& name, const plat::Value& value) {
  // The search condition is empty and has no parameters to fill, so only the list source needs the
  // value.
  if (cacheProxyDs_) cacheProxyDs_->bindArgument(name, value);
}

void VXRCacheProxyIncrementDataSource::nextPageWithCompletion(Completion completion) {
  setPage(page() + 1);
  // The search source hands itself to the completion; callers know this data source.
  auto self = this->self();
  auto deliver = [self, completion](const std::shared_ptr<VXRDataSourceBase>&) {
    if (completion) completion(self);
  };
  if (page() != 0 || !cacheProxyDs_ || !cacheProxyDs_->cacheProxy())
    return searchDs_->nextPageWithCompletion(deliver);

  // The increment run answers synchronously and never calls a refresh callback, so its outcome
  // is taken from the proxy's own answer here.
  auto& proxy = *cacheProxyDs_->cacheProxy();
  proxy.setPageSize(pageSize());
  incrementOutcome_ = proxy.queryServer();
  // No outcome code is -1, so a missing outcome is logged as an unknown failure.
  const auto stat = incrementOutcome_ ? incrementOutcome_->requestStat() : -1;
  if (stat == VXRCacheProxyResult::kStatIncrementDone)
    ZXU_LOG_VERBOSE("increment finish");
  else if (stat == VXRCacheProxyResult::kStatNotCompleted)
    ZXU_LOG_VERBOSE("connect failed, increment not finish");
  else
    ZXU_LOG_VERBOSE("unkown failed, increment not finish");
  // The cache is read whatever the outcome was, so rows stored earlier still appear after a failed
  // run. The completion gets no sign of the failure; callers look at incrementOutcome().
  searchDs_->nextPageWithCompletion(deliver);
}
