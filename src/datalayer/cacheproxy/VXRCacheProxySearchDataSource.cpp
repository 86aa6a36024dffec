/*
 * Pages through the cached rows that match a condition, without asking the server. Every retrieval
 * advances the page by one, reads it with cachedPage() and passes it to makeResult(), which stores
 * it as the latest page and adds it to the collected results. The page has to be advanced first,
 * because makeResult() stamps the current number on the result. Callbacks run on the caller's
 * thread before the method returns.
 */
#include "datalayer/cacheproxy/VXRCacheProxySearchDataSource.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/VXRSqlExpansion.h"

VXRCacheProxySearchDataSource::VXRCacheProxySearchDataSource(VXRApi api, std::string condition,
                                                             bool memberRestrict,
                                                             VXRCacheProxyResult::Store cacheDb)
    : api_(std::move(api)),
      wc_(std::move(condition)),
      memberRestrict_(memberRestrict),
      cacheDb_(std::move(cacheDb)) {}

VXRCacheProxySearchDataSource::ProxyResult VXRCacheProxySearchDataSource::cachedPage(std::int32_t page) {
  // The condition is expanded again for each page, so a parameter bound between two calls takes
  // effect from the next page on.
  auto expanded = VXRSqlExpansion::expand(wc_, bindParam());
  return VXRCacheProxyResult::listResultWithCondition(
      VXRSqlCondition(std::move(expanded.sql), std::move(expanded.values)), api_, memberRestrict_, page,
      pageSize(), cacheDb_);
}

void VXRCacheProxySearchDataSource::makeResult(const ProxyResult& proxyResult) {
  if (!proxyResult) return;
  auto result = proxyResult->makeDataResultFromList();
  const auto total = static_cast<std::int32_t>(proxyResult->totalRows());
  result->setTotal(total);
  result->setPage(page());
  result->setPageSize(pageSize());
  result->setHasNextDataSource(false);
  result->setAlias(alias());
  result->setActionField(actionField());
  // Widened before multiplying: 30000 pages of 100000 rows make 3000000000, which does not fit in
  // 32 bits.
  result->setCanLoadMoreInCurrentSource(static_cast<std::int64_t>(page() + 1) * pageSize() < total);
  setLatestPage(result);
  addToAllResult(result);
}

// The force flag has no effect, as the cache is the only source.
std::shared_ptr<VXRListMapResult> VXRCacheProxySearchDataSource::retrieveDataIsForceRequest(bool) {
  setPage(page() + 1);
  makeResult(cachedPage(page()));
  return result();
}

// The error argument is left untouched, so callers cannot read an outcome from it.
std::shared_ptr<VXRListMapResult> VXRCacheProxySearchDataSource::retrieveData(bool forceRequest,
                                                                              plat::Error*) {
  return retrieveDataIsForceRequest(forceRequest);
}

void VXRCacheProxySearchDataSource::retrieveDataWithListener(ListenerPtr listener, bool forceRequest) {
  retrieveDataIsForceRequest(forceRequest);
  const auto latest = latestPage();
  // A full page means more may follow. With 40 rows and a page size of 20, pages 0 and 1 both set
  // the flag, and the empty page 2 clears it. It is set before the callbacks so that they can read
  // it.
  setHasNextPage(latest && latest->count() >= pageSize());
  const auto source = self();
  if (listener && listener->onCacheDataRetrieve) listener->onCacheDataRetrieve(source, result(), false, {});
  if (listener && listener->done) listener->done(source);
}

void VXRCacheProxySearchDataSource::nextPageWithCompletion(Completion completion) {
  setPage(page() + 1);
  makeResult(cachedPage(page()));
  if (completion) completion(self());
}
