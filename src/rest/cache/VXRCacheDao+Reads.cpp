// The reads of a cache access object through its two data layers, and its direct use of the
// cache store.
#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/VXRCacheProxyResult.h"
#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "net/ModelJSONAdapter.h"
#include "rest/cache/VXRCacheDao.h"

namespace {

using plat::Value;

// Stands in when a read ends with neither a result nor an error, so the caller still gets a
// reason.
plat::Error noAnswer() {
  return plat::Error::withDescription(VXRCacheDao::kErrorDomain, VXRCacheDao::kErrorNoAnswer,
                                      "the data source gave no answer");
}

// Rows of all pages loaded so far.
Value allRows(const std::shared_ptr<VXRDataSourceBase>& source) {
  // No source gives null, while a source that has no result yet gives an empty list, so callers
  // can tell the two apart.
  if (!source) return {};
  // The accumulated result is preferred; the source's single result serves only when nothing has
  // accumulated.
  const auto result = source->allResult() ? source->allResult() : source->result();
  return result ? Value(result->allItems()) : Value(Value::Array{});
}

Value globalOf(const std::shared_ptr<VXRDataSourceBase>& source) {
  if (!source) return {};
  const auto result = source->allResult() ? source->allResult() : source->result();
  return result ? result->global() : Value();
}

// A server callback without an error but also without a result is a failure all the same.
plat::Error failureOf(const std::shared_ptr<VXRListMapResult>& result, const plat::Error& error) {
  // A reported error wins over a result that came with it.
  if (error) return error;
  return result ? plat::Error() : noAnswer();
}

// Hands out a model only when the adapter reports no failure; otherwise the caller gets null and
// the error.
Value mapped(const Value& value, const AnswerDeclaration& modelClass, plat::Error* error) {
  plat::Error failure;
  Value model = ModelJSONAdapter::modelOfClass(*modelClass, value, &failure);
  if (failure) {
    plat::setError(error, failure);
    return {};
  }
  return model;
}

}  // namespace

// If no shared_ptr owns this object, the lock yields null and the weak pointer is empty. List
// callbacks then still deliver rows but no longer update modelList_.
std::weak_ptr<VXRCacheDao> VXRCacheDao::weakSelf() {
  return std::static_pointer_cast<VXRCacheDao>(weak_from_this().lock());
}

// A hook for subclasses that does nothing by default; the reads call it with the layer they are
// about to use.
void VXRCacheDao::bindParam(const DataLayerPtr&) {}

// Registers one source under the name "base", the name the reads below look up in the results, so
// both must change together.
VXRCacheDao::DataLayerPtr VXRCacheDao::buildLayer(const std::optional<VXRDataSourceDefine>& define) {
  auto layer = VXRDataLayerBase::create();
  // No definition: a dictionary without "type", which the layer refuses with its own log line.
  layer->addDataSource("base", define ? getMapFromDataSourceDefine(*define) : Value::dictionary());
  return layer;
}

VXRCacheDao::DataLayerPtr VXRCacheDao::listDataLayer() {
  // The definition is read once, when the layer is first needed; what getListDefine returns
  // afterwards has no effect on this object.
  if (!listDataLayer_) listDataLayer_ = buildLayer(getListDefine());
  return listDataLayer_;
}

// A separate layer from the list's, so binding arguments or resetting for a detail read leaves the
// loaded list pages alone.
VXRCacheDao::DataLayerPtr VXRCacheDao::detailDataLayer() {
  if (!detailDataLayer_) detailDataLayer_ = buildLayer(getDetailDefine());
  return detailDataLayer_;
}

// Replaces modelList_ with the rows of all pages loaded so far, not just the newest page. Without
// a source the earlier list is kept and null is returned.
Value VXRCacheDao::makeListDataSetInDataSource(const DataSourcePtr& dataSource) {
  if (!dataSource) return {};
  modelList_ = allRows(dataSource);
  return modelList_;
}

Value VXRCacheDao::makeDetailDataSetInDataSource(const DataSourcePtr& dataSource) {
  if (!dataSource) return {};
  const auto result = dataSource->allResult() ? dataSource->allResult() : dataSource->result();
  // A result without rows gives null, and moving to row 0 is not attempted.
  if (!result || result->count() == 0) return {};
  // resultDictionary takes no index, so the result is first placed on its first row. This moves
  // the position of the source's own result object.
  result->moveTo(0);
  return result->resultDictionary();
}

// --- Lists

std::shared_ptr<VXRDataLayerListener> VXRCacheDao::dataLayerListenerConvertFromListener(
    VXRListDataRetrieveListenerPtr listener) {
  // Wraps the caller's listener in the layer's callback form. The listener and each of its blocks
  // may be missing, so both are tested before each call.
  auto converted = std::make_shared<VXRDataLayerListener>();
  const std::weak_ptr<VXRCacheDao> weak = weakSelf();
  // Rows come from the source itself, so they reach the caller even when the access object has
  // gone; modelList follows only while it lives.
  const auto rowsOf = [weak](const DataSourcePtr& source) {
    if (const auto dao = weak.lock()) return dao->makeListDataSetInDataSource(source);
    return allRows(source);
  };
  converted->onCacheDataRetrieve = [listener, rowsOf](const DataSourcePtr& source, const auto&, bool expired,
                                                      const Value&) {
    // The rows are built only if the listener has this block, so without it modelList_ is not
    // updated by cached data either.
    if (listener && listener->onCacheDataRetrieve)
      listener->onCacheDataRetrieve(rowsOf(source), globalOf(source), expired);
  };
  converted->onServerDataRetrieve = [listener, rowsOf](const DataSourcePtr& source, const auto& result,
                                                       const plat::Error& error) {
    if (!listener) return;
    // A failure goes to onError alone: the rows are not rebuilt and modelList_ keeps what it had.
    if (const plat::Error failure = failureOf(result, error)) {
      if (listener->onError) listener->onError(failure);
      return;
    }
    // The refreshed result must be taken over before rowsOf and globalOf read the source, or the
    // caller would get the rows from before the refresh.
    if (source && source->hasRefreshResult()) source->useRefreshResult();
    if (listener->onServerDataRetrieve) listener->onServerDataRetrieve(rowsOf(source), globalOf(source));
  };
  converted->done = [listener](const DataSourcePtr&) {
    if (listener && listener->done) listener->done();
  };
  return converted;
}

// Binds the common arguments, then the subclass's, then the caller's. The reset drops results of
// earlier reads, so the list starts over rather than growing on top of the old pages.
void VXRCacheDao::retrieveListDataWithListener(VXRListDataRetrieveListenerPtr listener, const Value& params,
                                               bool forcedRequest) {
  const auto layer = listDataLayer();
  layer->bindArguments(commonBindParams());
  bindParam(layer);
  layer->bindArguments(params);
  layer->reset();
  layer->retrieveDataWithListener(dataLayerListenerConvertFromListener(std::move(listener)), forcedRequest);
}

Value VXRCacheDao::list(const Value& params, const AnswerDeclaration& modelClass, plat::Error* error) {
  const auto layer = listDataLayer();
  layer->bindArguments(commonBindParams());
  layer->reset();
  bindParam(layer);
  layer->bindArguments(params);
  plat::Error failure;
  // The answer maps source names to results, and the request is not forced here.
  const auto results = layer->retrieveDataIsForceRequest(false, &failure);
  const auto base = results.find("base");
  // A missing result is an error, but a result with no rows is not: it goes on to the mapping as
  // an empty list.
  if (base == results.end() || !base->second) {
    plat::setError(error, failure ? failure : noAnswer());
    return {};
  }
  return mapped(Value(base->second->allItems()), modelClass, error);
}

// Continues from the state the last list read left behind: nothing is bound or reset here, since a
// reset would lose the pages already loaded.
void VXRCacheDao::nextPageWithListener(VXRListDataRetrieveListenerPtr listener) {
  const auto base = listDataLayer()->dataSourceForName("base");
  const auto converted = dataLayerListenerConvertFromListener(std::move(listener));
  if (!base) {
    // With no source to page, the failure is delivered on the calling thread before this returns.
    // It goes through the converted listener, so it ends in onError, followed by done, and a null
    // listener is harmless.
    converted->onServerDataRetrieve(
        nullptr, nullptr,
        plat::Error::withDescription(kErrorDomain, kErrorNoDataSource, "invalid datasource define"));
    converted->done(nullptr);
    return;
  }
  base->nextPageWithListener(converted);
}

// --- Details

Value VXRCacheDao::get(const Value& params, const AnswerDeclaration& modelClass, plat::Error* error) {
  // The plain read does not force a request.
  return get(params, modelClass, error, false);
}

Value VXRCacheDao::get(const Value& params, const AnswerDeclaration& modelClass, plat::Error* error,
                       bool forceRequest) {
  const auto layer = detailDataLayer();
  layer->bindArguments(params);
  bindParam(layer);
  // Results accumulate in a data source: without a reset every later read would answer the
  // first item ever read.
  layer->reset();
  plat::Error failure;
  const auto results = layer->retrieveDataIsForceRequest(forceRequest, &failure);
  const auto base = results.find("base");
  // Unlike list, an empty result is no failure here: null comes back, and the error is set only
  // when the layer reported one.
  if (base == results.end() || !base->second || base->second->count() == 0) {
    if (failure) plat::setError(error, failure);
    return {};
  }
  // Only the first item is mapped, even if the source delivered more.
  return mapped(base->second->itemAtIndex(0), modelClass, error);
}

// Delivers the detail as a plain dictionary; no model class is involved. The callbacks capture the
// listener but not this object, so they still work after it is gone.
void VXRCacheDao::getModelWithListener(VXRDataRetrieveListenerPtr listener, const Value& params,
                                       bool isForced) {
  const auto layer = detailDataLayer();
  layer->bindArguments(commonBindParams());
  bindParam(layer);
  layer->bindArguments(params);
  layer->reset();
  auto converted = std::make_shared<VXRDataLayerListener>();
  converted->onCacheDataRetrieve = [listener](const DataSourcePtr& source, const auto&, bool expired,
                                              const Value&) {
    if (listener && listener->onCacheDataRetrieve)
      listener->onCacheDataRetrieve(makeDetailDataSetInDataSource(source), expired);
  };
  converted->onServerDataRetrieve = [listener](const DataSourcePtr& source, const auto& result,
                                               const plat::Error& error) {
    if (!listener) return;
    if (const plat::Error failure = failureOf(result, error)) {
      if (listener->onError) listener->onError(failure);
      return;
    }
    // As with lists, the refresh must be taken over before the detail is read from the source.
    if (source && source->hasRefreshResult()) source->useRefreshResult();
    if (listener->onServerDataRetrieve) listener->onServerDataRetrieve(makeDetailDataSetInDataSource(source));
  };
  converted->done = [listener](const DataSourcePtr&) {
    if (listener && listener->done) listener->done();
  };
  layer->retrieveDataWithListener(converted, isForced);
}

// --- The cache store

Value VXRCacheDao::getFromListCache() {
  const auto api = getListApi();
  if (!api) return {};
  std::int64_t key = 0;
  try {
    // std::stoll throws when the id does not start with a number or is too large for its type.
    // Both cases end as null, the same answer as a row that is not cached.
    key = static_cast<std::int32_t>(std::stoll(objectId()));
  } catch (const std::exception&) {
    return {};
  }
  const auto row = VXRCacheProxyResult::listRow(key, *api, VXRCacheProxyDb::currentCacheDb());
  // A row whose record is no dictionary counts as not found.
  return row && row->record().isDictionary() ? row->record() : Value();
}

Value VXRCacheDao::getFromListCacheByClass(const AnswerDeclaration& modelClass) {
  const Value row = getFromListCache();
  // A miss returns before the mapping, so the adapter does not have to make a model from null.
  if (row.isNull()) return row;
  return ModelJSONAdapter::modelOfClass(*modelClass, row);
}

Value VXRCacheDao::searchListCache(const VXRSqlCondition& condition, std::int32_t page,
                                   std::int32_t pageSize) {
  const auto api = getListApi();
  // A search without a list address answers an empty list, not null, so callers can walk the
  // result without a test.
  if (!api) return Value(Value::Array{});
  return Value(
      VXRCacheProxyDb::currentCacheDb()->listResultWithCondition(condition, *api, false, page, pageSize));
}

std::string VXRCacheDao::searchListField(const std::string& field, const VXRSqlCondition& condition) {
  const auto api = getListApi();
  // Without a list address the answer is an empty string.
  if (!api) return {};
  return VXRCacheProxyDb::currentCacheDb()->listResultFieldWithCondition(field, condition, *api, true);
}

std::int32_t VXRCacheDao::searchCountForListCache(const VXRSqlCondition& condition) {
  const auto api = getListApi();
  if (!api) return 0;
  return static_cast<std::int32_t>(
      VXRCacheProxyDb::currentCacheDb()->listResultCountWithCondition(condition, *api, true));
}

// Passes no address, so unlike the two deletions below it is not limited to this object's own list
// or detail.
void VXRCacheDao::deleteCache() {
  VXRCacheProxyDb::currentCacheDb()->deleteExpiredTempCache();
}

void VXRCacheDao::deleteListCache() {
  // Does nothing when the subclass names no list address.
  if (const auto api = getListApi()) VXRCacheProxyDb::currentCacheDb()->deleteListCache(*api);
}

void VXRCacheDao::deleteDetailCache() {
  if (const auto api = getDetailApi()) VXRCacheProxyDb::currentCacheDb()->deleteDetailCache(*api);
}

void VXRCacheDao::deleteInformCache() {
  const auto store = VXRCacheProxyDb::currentCacheDb();
  // The two addresses are independent: either may be missing, and the other is still handled.
  if (const auto api = getDetailApi()) store->deleteInformForCache(*api);
  if (const auto api = getListApi()) store->deleteInformForCache(*api);
}
