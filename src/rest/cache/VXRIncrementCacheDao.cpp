/*
 * Synchronises a list by its tick and serves reads from rows already in the cache.
 * triggerSynchronize goes through the inherited list data layer and forces the request; single
 * rows come from getFromListCache, and pages from one search source kept in the object. That
 * source carries the paging position, so first-page and next-page reads must share it.
 */
#include "rest/cache/VXRIncrementCacheDao.h"

#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/VXRCacheProxySearchDataSource.h"
#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "foundation/ZXULog.h"
#include "net/ModelJSONAdapter.h"

bool VXRIncrementCacheDao::triggerSynchronize(const plat::Value& arguments, plat::Error* error) {
  const auto layer = listDataLayer();
  setListDataDefineIncrementMode(1);
  layer->reset();
  bindParam(layer);
  layer->bindArguments(arguments);
  // Read before the request, because the retrieval may store a new tick and the comparison below
  // needs the earlier one.
  oldTick_ = layer->tickWithParam(arguments);

  plat::Error failure;
  const auto results = layer->retrieveDataIsForceRequest(true, &failure);
  // Results without a "base" entry count as a failure even when no error was reported.
  if (!failure && !results.count("base"))
    failure = plat::Error::withDescription(kErrorDomain, kErrorNoAnswer, "the data source gave no answer");
  if (failure) {
    ZXU_LOG_ERROR("{}", failure.localizedDescription());
    plat::setError(error, failure);
    isTickChanged_ = false;
    return false;
  }
  const auto newTick = layer->tickWithParam(arguments);
  // With no earlier tick this is true whatever came back; otherwise "5" then "5" gives false and
  // "5" then "8" gives true.
  isTickChanged_ = !oldTick_ || newTick != oldTick_;
  return true;
}

bool VXRIncrementCacheDao::isFirstIncrementFinished(const plat::Value& arguments) {
  const auto layer = listDataLayer();
  bindParam(layer);
  const auto tick = layer->tickWithParam(arguments);
  return tick && *tick != "0";
}

plat::Value VXRIncrementCacheDao::get() {
  return getFromListCache();
}

plat::Value VXRIncrementCacheDao::get(const plat::Value&, const AnswerDeclaration& modelClass,
                                      plat::Error* error) {
  const plat::Value row = getFromListCache();
  // Without a cached row the mapping is skipped and error stays as the caller left it.
  if (row.isNull()) return row;
  return ModelJSONAdapter::modelOfClass(*modelClass, row, error);
}

void VXRIncrementCacheDao::getModelWithListener(VXRDataRetrieveListenerPtr listener, const plat::Value&,
                                                bool) {
  const plat::Value item = get();
  if (!listener) return;
  if (listener->onCacheDataRetrieve) listener->onCacheDataRetrieve(item, false);
  // Each callback is optional, and done is called even when the item is null.
  if (listener->done) listener->done();
}

std::shared_ptr<VXRCacheProxySearchDataSource> VXRIncrementCacheDao::getSearchDataSource() {
  // The API identity is taken once, at creation; if the definition gives none, a default VXRApi is
  // used.
  if (!mSearchDs_)
    mSearchDs_ = std::make_shared<VXRCacheProxySearchDataSource>(getListApi().value_or(VXRApi()), "", false);
  return mSearchDs_;
}

void VXRIncrementCacheDao::retrieveListDataWithListener(VXRListDataRetrieveListenerPtr listener,
                                                        const plat::Value&, bool) {
  const auto search = getSearchDataSource();
  // A fresh read starts from the first page again; further pages come from nextPageWithListener.
  search->reset();
  search->retrieveDataWithListener(dataLayerListenerConvertFromListener(std::move(listener)), false);
}

void VXRIncrementCacheDao::nextPageWithListener(VXRListDataRetrieveListenerPtr listener) {
  getSearchDataSource()->retrieveDataWithListener(dataLayerListenerConvertFromListener(std::move(listener)),
                                                  false);
}

plat::Value VXRIncrementCacheDao::list(const plat::Value&, const AnswerDeclaration&, plat::Error*) {
  ZXU_LOG_ERROR("无需实现");
  return {};
}

plat::Value VXRIncrementCacheDao::listWithParam(const plat::Value&, bool) {
  ZXU_LOG_ERROR("无需实现");
  return {};
}
