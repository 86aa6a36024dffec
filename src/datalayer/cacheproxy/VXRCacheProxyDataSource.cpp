// The cache-or-server policy of the data layer over one cache proxy.
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/VXRCacheProxy.h"
#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/Reachability.h"

namespace {

using R = VXRCacheProxyResult;

// "__page" and "__count" take whole numbers as text or number; anything else is ignored.
std::optional<std::int32_t> pagingNumber(const plat::Value& value) {
  if (value.isNumber()) return static_cast<std::int32_t>(value.integerValue());
  if (value.isString()) {
    try {
      std::size_t used = 0;
      const long long number = std::stoll(value.stringValue(), &used);
      // The whole text has to be a number: "12" uses both characters and gives 12, while "12a"
      // stops after two of three and ends as nothing. Text without digits, or too large for a long
      // long, makes stoll throw and ends the same way.
      if (used == value.stringValue().size()) return static_cast<std::int32_t>(number);
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

std::string rowsDescription(const R& result) {
  return plat::Value(result.listData()).toJSON();
}

}  // namespace

VXRCacheProxyDataSource::VXRCacheProxyDataSource(std::shared_ptr<VXRCacheProxy> cacheProxy)
    : cacheProxy_(std::move(cacheProxy)),
      ioQueue_(plat::DispatchQueue::concurrent(VXRCacheProxy::kQueueLabel)) {
  if (cacheProxy_) cacheProxy_->setPageSize(pageSize());
}

void VXRCacheProxyDataSource::bindArgument(const std::string& name, const plat::Value& value) {
  if (name == "__page") {
    // Stored one lower because prepare() adds one before the request: a bound page of 3 is kept as
    // 2, and the next retrieval asks for 3.
    if (const auto page = pagingNumber(value)) setPage(*page - 1);
    return;
  }
  if (name == "__count") {
    if (const auto size = pagingNumber(value)) setPageSize(*size);
    return;
  }
  if (cacheProxy_) cacheProxy_->bindArgument(name, value);
}

void VXRCacheProxyDataSource::setCacheProxy(std::shared_ptr<VXRCacheProxy> proxy) {
  cacheProxy_ = std::move(proxy);
  if (cacheProxy_) cacheProxy_->setPageSize(pageSize());
}

void VXRCacheProxyDataSource::setPageSize(std::int32_t pageSize) {
  VXRDataSourceBase::setPageSize(pageSize);
  if (cacheProxy_) cacheProxy_->setPageSize(pageSize);
}

// Each call moves one page on, even without a proxy, so it must run once per retrieval. The cursor
// comes from the answer served last; before the first answer the proxy keeps the cursor it has.
void VXRCacheProxyDataSource::prepare() {
  setPage(page() + 1);
  if (!cacheProxy_) return;
  if (currentResult_) cacheProxy_->setLastSeq(currentResult_->lastSeq());
  cacheProxy_->setPage(page());
  cacheProxy_->setPageSize(pageSize());
}

// Appends to the accumulated result on every call, so run it once per answer. Without a current
// answer it does nothing, and the page made before stays the latest.
void VXRCacheProxyDataSource::makeResult() {
  if (!currentResult_) return;
  auto page = currentResult_->makeDataResultFromList();
  page->setTotal(static_cast<std::int32_t>(currentResult_->totalRows()));
  page->setPage(currentResult_->page());
  page->setPageSize(pageSize());
  page->setHasNextDataSource(false);
  page->setActionField(actionField());
  page->setAlias(alias());
  page->setGlobal(currentResult_->getGlobalVar());
  // A full page suggests that more rows follow: with a page size of 100, 100 rows give true and 99
  // give false.
  page->setCanLoadMoreInCurrentSource(currentResult_->count() >= pageSize());
  setLatestPage(page);
  addToAllResult(page);
}

// Speaks of the answer taken last, so it turns false again once a server answer has replaced the
// expired page.
bool VXRCacheProxyDataSource::cacheExpire() {
  return currentResult_ && currentResult_->requestStat() == R::kStatCacheExpired;
}

bool VXRCacheProxyDataSource::hasRefreshResult() {
  return refreshResult_ != nullptr;
}

void VXRCacheProxyDataSource::useRefreshResult() {
  if (!refreshResult_) return;
  // makeResult() adds its page to what is accumulated, so the reset has to come before it. Taking
  // the answer out of refreshResult_ makes a second call do nothing until another refresh arrives.
  reset();
  currentResult_ = std::move(refreshResult_);
  refreshResult_ = nullptr;
  makeResult();
}

// --- Listener retrievals

void VXRCacheProxyDataSource::retrieveDataWithListener(ListenerPtr listener, bool forceRequest) {
  // Paging is settled on the calling thread, before the task can start. The captured self keeps
  // this data source alive until the task has run.
  prepare();
  auto self = selfPtr();
  ioQueue_->async(
      [self, listener = std::move(listener), forceRequest] { self->firstPage(listener, forceRequest); });
}

// The listener may get two answers, first the cached page and then the server's, but done runs
// once, as the last call on every path.
void VXRCacheProxyDataSource::firstPage(const ListenerPtr& listener, bool forceRequest) {
  const auto source = self();
  const auto done = [&] {
    if (listener && listener->done) listener->done(source);
  };
  const auto serverAnswer = [&](const std::shared_ptr<VXRListMapResult>& result, const plat::Error& error) {
    if (listener && listener->onServerDataRetrieve) listener->onServerDataRetrieve(source, result, error);
  };
  if (!cacheProxy_) {
    serverAnswer(nullptr, {});
    return done();
  }
  if (!forceRequest) {
    if (auto cached = cacheProxy_->queryCache()) {
      currentResult_ = std::move(cached);
      makeResult();
      if (listener && listener->onCacheDataRetrieve)
        listener->onCacheDataRetrieve(source, result(), cacheExpire(), {});
      // Only a valid page ends the retrieval here. An expired one has been shown by now, and the
      // server is asked as well.
      if (currentResult_->requestStat() == R::kStatCacheValid) return done();
    }
  }
  currentResult_ = cacheProxy_->queryServer();
  if (currentResult_ && currentResult_->requestStat() == R::kStatServer) {
    // Without the reset, makeResult() would add the server's page behind the expired one that was
    // just shown.
    reset();
    makeResult();
    serverAnswer(result(), {});
  } else {
    serverAnswer(nullptr, currentResult_ ? currentResult_->error() : plat::Error());
  }
  done();
}

void VXRCacheProxyDataSource::nextPageWithListener(ListenerPtr listener) {
  if (cacheProxy_) cacheProxy_->nextPage();
  auto self = selfPtr();
  ioQueue_->async([self, listener = std::move(listener)] { self->followingPage(listener); });
}

// Gives one answer, unlike firstPage(): a cached page ends the call even when expired, with
// cacheExpire() telling the listener so, and the server is asked only when nothing is cached.
// There is no reset, because this page continues the list.
void VXRCacheProxyDataSource::followingPage(const ListenerPtr& listener) {
  const auto source = self();
  const auto done = [&] {
    if (listener && listener->done) listener->done(source);
  };
  if (!cacheProxy_) {
    if (listener && listener->onServerDataRetrieve) listener->onServerDataRetrieve(source, nullptr, {});
    return done();
  }
  if (auto cached = cacheProxy_->queryCache()) {
    currentResult_ = std::move(cached);
    makeResult();
    setHasNextPage(result() && result()->canLoadMore());
    if (listener && listener->onCacheDataRetrieve)
      listener->onCacheDataRetrieve(source, result(), cacheExpire(), {});
    return done();
  }
  currentResult_ = cacheProxy_->queryServer();
  if (currentResult_ && currentResult_->requestStat() == R::kStatServer) {
    makeResult();
    setHasNextPage(result() && result()->canLoadMore());
    if (listener && listener->onServerDataRetrieve) listener->onServerDataRetrieve(source, result(), {});
  } else if (listener && listener->onServerDataRetrieve) {
    // makeResult() has not run for this answer, so result() holds no rows of the failed request;
    // the error tells the listener what happened.
    listener->onServerDataRetrieve(source, result(),
                                   currentResult_ ? currentResult_->error() : plat::Error());
  }
  done();
}

// --- Synchronous retrievals

std::shared_ptr<VXRListMapResult> VXRCacheProxyDataSource::retrieveData(bool forceRequest,
                                                                        plat::Error* error) {
  prepare();
  return fetchDataCommon(forceRequest, error);
}

std::shared_ptr<VXRListMapResult> VXRCacheProxyDataSource::nextPage(bool forceRequest, plat::Error* error) {
  // retrieveData() runs prepare(), which sets the proxy's page to page() + 1, so the two steps do
  // not add up: with page() at 2, page 3 is requested.
  if (cacheProxy_) cacheProxy_->nextPage();
  return retrieveData(forceRequest, error);
}

std::shared_ptr<VXRListMapResult> VXRCacheProxyDataSource::use(ProxyResult result) {
  currentResult_ = std::move(result);
  makeResult();
  return this->result();
}

// Tries the valid cache, then the server, then what the cache can still offer. The error is
// written only on failure and may be null; after a success it keeps its former value, so judge by
// the returned pointer.
std::shared_ptr<VXRListMapResult> VXRCacheProxyDataSource::fetchDataCommon(bool forceRequest,
                                                                           plat::Error* error) {
  const auto fail = [&](const plat::Error& cause) -> std::shared_ptr<VXRListMapResult> {
    if (error) *error = cause;
    return nullptr;
  };
  if (!cacheProxy_) return fail({});
  ProxyResult cached;
  if (!forceRequest) {
    cached = cacheProxy_->queryCache();
    if (cached && cached->requestStat() == R::kStatCacheValid) return use(cached);
    // Checked only for unforced retrievals; a forced one goes to the server whatever the network
    // state.
    if (!plat::Reachability::shared()->isReachable()) {
      if (cached) {
        ZXU_LOG_DEBUG("使用缓存，在缓存过期的情况下，网络断的情况下，继续使用过期缓存");
        return use(cached);
      }
      ZXU_LOG_DEBUG("网络不通，cache内无缓存数据");
      // No request was sent, so the error is that of the answer served before, or an empty one
      // when there is none.
      return fail(currentResult_ ? currentResult_->error() : plat::Error());
    }
  }
  // Written on every call, false included, so that one forced retrieval does not leave the proxy
  // forced for the next.
  cacheProxy_->setForceRequest(forceRequest);
  const ProxyResult server = cacheProxy_->queryServer();
  if (!server) return fail({});
  if (cacheProxy_->incrementMode())
    ZXU_LOG_ERROR("result {},{}", rowsDescription(*server), server->message());
  switch (server->requestStat()) {
    case R::kStatServer:
    case R::kStatIncrementDone:
      return use(server);
    case R::kStatNotModified: {
      // The server confirmed the cached copy: answer with it rather than with nothing.
      auto confirmed = cacheProxy_->queryCache();
      // A forced retrieval skipped the lookup above and has no cached page, hence the new query;
      // the page read earlier is the second choice. An expired copy is accepted here too.
      if (!confirmed) confirmed = cached;
      if (confirmed) return use(confirmed);
      return fail(server->error());
    }
    case R::kStatNotCompleted:
      if (forceRequest) {
        auto fallback = cacheProxy_->queryCache();
        ZXU_LOG_ERROR("强制更新，网络请求失败，返回缓存数据 result {}",
                      fallback ? rowsDescription(*fallback) : "(null)");
        // A caller who forced the request gets a stored page only while it is valid; an expired
        // one is answered with the error.
        if (fallback && fallback->requestStat() == R::kStatCacheValid) return use(fallback);
        return fail(server->error());
      }
      // This page can only be an expired one, since a valid page was returned before the server
      // was asked.
      if (cached) {
        ZXU_LOG_ERROR("使用缓存，在缓存过期的情况下，发送网络请求失败，继续使用过期缓存");
        return use(cached);
      }
      ZXU_LOG_ERROR("使用缓存，缓存过期，网络请求失败时， 缓存为空");
      return fail(server->error());
    default:
      // The server did answer, but with another status, so its error is passed on and no cached
      // page stands in for it.
      return fail(server->error());
  }
}

// --- Background refresh

VXRCacheProxyDataSource::ProxyResult VXRCacheProxyDataSource::nextPageWithRefreshBlock(RefreshBlock refresh) {
  setPage(page() + 1);
  if (!cacheProxy_) return nullptr;
  if (currentResult_) cacheProxy_->setLastSeq(currentResult_->lastSeq());
  cacheProxy_->setPage(page());
  cacheProxy_->setPageSize(pageSize());
  // In increment mode the page is built from the proxy's store and condition. The refresh callback
  // is not handed on, so it never runs in this mode.
  if (cacheProxy_->incrementMode())
    return R::listResultWithCondition(cacheProxy_->wc(), cacheProxy_->api(), cacheProxy_->loginRequired(),
                                      page(), pageSize(), cacheProxy_->cacheDb());
  return cacheProxy_->sendRequestWithRefreshCallBack(std::move(refresh));
}

void VXRCacheProxyDataSource::nextPageWithCompletion(Completion completion) {
  // The completion answers this call once; a refresh that arrives later waits for the caller in
  // refreshResult_ (hasRefreshResult, useRefreshResult).
  std::weak_ptr<VXRCacheProxyDataSource> weak = selfPtr();
  // The weak pointer keeps a pending refresh from prolonging this object's life; if the data
  // source is gone by then, the refreshed answer is dropped.
  currentResult_ = nextPageWithRefreshBlock([weak](const ProxyResult& refreshed) {
    const auto self = weak.lock();
    if (self && refreshed && refreshed->success()) self->refreshResult_ = refreshed;
  });
  // With no answer this adds nothing, yet the completion still runs, on the calling thread and
  // before this method returns.
  makeResult();
  if (completion) completion(self());
}
