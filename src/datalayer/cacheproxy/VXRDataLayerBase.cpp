/*
 * Keeps data sources in a map by name and passes binding, retrieval, cancel and reset on to them.
 * A ready-block retrieval puts its sources on a pending list and starts them; completions come
 * back through dataReady, which takes the source off the list and, once the list is empty, posts
 * the block to the main queue. The list and the block are guarded by asyncLocker_, the map by no
 * lock. Field lookups go from the category to a data source to that source's current result.
 * Ready-block retrieval needs a layer owned by a shared_ptr, because its callbacks hold the layer
 * weakly through self().
 */
#include "datalayer/cacheproxy/VXRDataLayerBase.h"

#include <algorithm>

#include "datalayer/VXRListMapResult.h"
#include "datalayer/cacheproxy/VXRCacheProxy.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRCacheProxyIncrementDataSource.h"
#include "datalayer/cacheproxy/VXRDataLayerManager.h"
#include "datalayer/cacheproxy/VXRDataSourceFactory.h"
#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

// Finds the proxy directly in a cache proxy source, or one step further through the inner source
// of an increment source. Other kinds give nullptr, and so does a null source, since a
// dynamic_pointer_cast of null is null.
std::shared_ptr<VXRCacheProxy> cacheProxyOf(const std::shared_ptr<VXRDataSourceBase>& source) {
  if (const auto proxySource = std::dynamic_pointer_cast<VXRCacheProxyDataSource>(source))
    return proxySource->cacheProxy();
  if (const auto increment = std::dynamic_pointer_cast<VXRCacheProxyIncrementDataSource>(source))
    return increment->cacheProxyDs() ? increment->cacheProxyDs()->cacheProxy() : nullptr;
  return nullptr;
}

}  // namespace

// Runs for each layer, but once the current database is done it costs just a lock and a
// comparison.
VXRDataLayerBase::VXRDataLayerBase() {
  VXRDataLayerManager::initDataLayerDB();
}

VXRDataLayerBase::~VXRDataLayerBase() {
  ZXU_LOG_VERBOSE("");
}

std::shared_ptr<VXRDataLayerBase> VXRDataLayerBase::dataLayerAtIndex(VXRListMapResult& result,
                                                                     std::int64_t index,
                                                                     const std::string& name) {
  // dataSourceAtIndex keeps an index within the rows; an index past them holds no row here.
  if (index < 0 || index >= result.count()) return nullptr;
  auto source = result.dataSourceAtIndex(index);
  if (!source) return nullptr;
  auto layer = create();
  // With the default name the new layer works with retrieveDataAsyncFromBaseWithReadyBlock, which
  // looks for "base".
  layer->setDataSource(std::move(source), name.empty() ? std::string("base") : name);
  return layer;
}

// --- Data sources

void VXRDataLayerBase::addDataSource(const std::string& name, const plat::Value& define) {
  if (name.empty()) return;
  auto source = VXRDataSourceFactory::buildDataSource(define);
  if (!source) {
    ZXU_LOG_ERROR("invalid datasource define");
    return;
  }
  // The map is touched only after a successful build, so a bad definition leaves an earlier source
  // of the same name in place.
  datasourceList_[name] = std::move(source);
}

void VXRDataLayerBase::addDataSourceList(const plat::Value& defines) {
  if (!defines.isDictionary()) return;
  // A bad entry is skipped and the loop goes on: of three definitions with a broken second one,
  // the first and third are stored.
  for (const auto& [name, define] : defines.dictionaryItems()) {
    if (name.empty()) continue;
    auto source = VXRDataSourceFactory::buildDataSource(define);
    if (!source) {
      ZXU_LOG_ERROR("invalid datasource define for name '{}'", define["name"].stringValue());
      continue;
    }
    datasourceList_[name] = std::move(source);
  }
}

void VXRDataLayerBase::setDataSource(DataSourcePtr dataSource, const std::string& name) {
  if (!dataSource || name.empty()) return;
  datasourceList_[name] = std::move(dataSource);
}

VXRDataLayerBase::DataSourcePtr VXRDataLayerBase::dataSourceForName(const std::string& name) const {
  if (name.empty()) return nullptr;
  const auto found = datasourceList_.find(name);
  return found == datasourceList_.end() ? nullptr : found->second;
}

void VXRDataLayerBase::bindArguments(const plat::Value& arguments) {
  for (const auto& [name, source] : datasourceList_)
    source->bindArguments(arguments);
}

// --- Retrieval

void VXRDataLayerBase::retrieveDataWithListener(const std::shared_ptr<VXRDataSourceListener>& listener,
                                                bool forceRequest) {
  // One copy is shared by the sources of this call. It lacks the caller's allDone, which would
  // otherwise be within reach of each single source. A null listener still starts the retrieval,
  // with no callbacks set.
  auto copy = std::make_shared<VXRDataSourceListener>();
  if (listener) {
    copy->onCacheDataRetrieve = listener->onCacheDataRetrieve;
    copy->onServerDataRetrieve = listener->onServerDataRetrieve;
    copy->done = listener->done;
  }
  for (const auto& [name, source] : datasourceList_)
    source->retrieveDataWithListener(copy, forceRequest);
}

std::map<std::string, std::shared_ptr<VXRListMapResult>> VXRDataLayerBase::retrieveDataIsForceRequest(
    bool forceRequest, plat::Error* error) {
  std::map<std::string, std::shared_ptr<VXRListMapResult>> results;
  for (const auto& [name, source] : datasourceList_) {
    // A source without a result leaves no entry, so a caller must look a name up rather than
    // expect it.
    if (auto result = source->retrieveData(forceRequest, error)) results[name] = std::move(result);
  }
  return results;
}

void VXRDataLayerBase::retrieveDataAsync(const std::vector<DataSourcePtr>& sources, ReadyBlock readyBlock) {
  // The mutex is recursive because a source may complete inside nextPageWithCompletion, as
  // VXRDbDataSource does; dataReady then locks again on this same thread. Completions from other
  // threads wait until the start loop has ended.
  const std::lock_guard lock(asyncLocker_);
  dataReadyBlock_ = std::move(readyBlock);
  // Every source is pending before the first one starts: one that completes at once must not
  // find the list empty and run the block before the others have their pages.
  std::vector<DataSourcePtr> started;
  for (const auto& source : sources) {
    // A null entry must not become pending: nothing would ever complete it, and the block would
    // never run.
    if (!source) continue;
    processingDataSource_.push_back(source);
    started.push_back(source);
  }
  // The callbacks are held by sources that the layer itself may own. A strong pointer there could
  // form a cycle and keep the layer alive.
  const std::weak_ptr<VXRDataLayerBase> weak = self();
  for (const auto& source : started) {
    source->nextPageWithCompletion([weak](const std::shared_ptr<VXRDataSourceBase>& completed) {
      if (const auto layer = weak.lock()) layer->dataReady(completed);
    });
  }
}

void VXRDataLayerBase::retrieveDataAsyncWithReadyBlock(ReadyBlock readyBlock) {
  std::vector<DataSourcePtr> sources;
  for (const auto& [name, source] : datasourceList_)
    sources.push_back(source);
  retrieveDataAsync(sources, std::move(readyBlock));
}

void VXRDataLayerBase::retrieveDataAsyncFromBaseWithReadyBlock(ReadyBlock readyBlock) {
  if (auto base = dataSourceForName("base")) retrieveDataAsync({std::move(base)}, std::move(readyBlock));
}

void VXRDataLayerBase::dataReady(const DataSourcePtr& dataSource) {
  const std::lock_guard lock(asyncLocker_);
  const auto pending = std::find(processingDataSource_.begin(), processingDataSource_.end(), dataSource);
  // A source that completes again (an expired page whose refresh came in) is no longer pending
  // and does not run the block a second time.
  if (pending == processingDataSource_.end()) return;
  // With A and B pending, A's completion leaves B and returns at the next line; B's completion
  // empties the list and posts the block. A source given twice is pending twice, and each
  // completion removes one entry.
  processingDataSource_.erase(pending);
  if (!processingDataSource_.empty() || !dataReadyBlock_) return;
  const std::weak_ptr<VXRDataLayerBase> weak = self();
  // The task looks at the layer and at isCancel when it runs, not when it is posted, so releasing
  // the layer or setting the flag in between still stops the block.
  plat::DispatchQueue::main()->async([weak] {
    const auto layer = weak.lock();
    if (!layer || layer->isCancel()) return;
    if (const ReadyBlock block = layer->dataReadyBlock()) block();
  });
}

// Returns a copy taken under the lock, so the caller runs the block unlocked and the block may
// start another retrieval.
VXRDataLayerBase::ReadyBlock VXRDataLayerBase::dataReadyBlock() const {
  const std::lock_guard lock(asyncLocker_);
  return dataReadyBlock_;
}

// Tells the sources only. The pending list and the block stay as they are, so a source that still
// completes is counted as usual.
void VXRDataLayerBase::cancel() {
  for (const auto& [name, source] : datasourceList_)
    source->cancel();
}

void VXRDataLayerBase::reset() {
  for (const auto& [name, source] : datasourceList_)
    source->reset();
}

std::optional<std::string> VXRDataLayerBase::tickWithParam(const plat::Value& arguments) {
  if (datasourceList_.empty()) return std::nullopt;
  // std::map sorts by name, so the source asked is the one with the smallest name: with "base" and
  // "alpha" it is "alpha".
  const auto proxy = cacheProxyOf(datasourceList_.begin()->second);
  // Binding comes before the proxy check, so the arguments stay bound in the sources even when no
  // tick is returned.
  bindArguments(arguments);
  if (!proxy) return std::nullopt;
  return proxy->cachedTick();
}

// --- Fields

std::shared_ptr<VXRListMapResult> VXRDataLayerBase::fixedResult(const std::string& category) const {
  const auto source = dataSourceForName(category);
  if (!source) return nullptr;
  auto result = source->result();
  // This moves the cursor of the result the source hands out, not of a private copy, so reading a
  // field can affect a later loop over the same result.
  if (result) result->fixPointer();
  return result;
}

std::string VXRDataLayerBase::nameForField(const std::string& field, const std::string& category) {
  const auto result = fixedResult(category);
  return result ? result->nameForField(field) : std::string();
}

// An unknown category and a source without a result both give "", which a caller can't tell from
// an empty field.
std::string VXRDataLayerBase::valueForField(const std::string& field, const std::string& category) {
  const auto result = fixedResult(category);
  return result ? result->stringForField(field) : std::string();
}

plat::Value VXRDataLayerBase::pathForField(const std::string& field, const std::string& category) {
  const std::string text = valueForField(field, category);
  if (text.empty()) return {};
  plat::Value::Array parts;
  std::size_t start = 0;
  // Splits at each bar and keeps empty parts: "a||c" gives "a", "", "c", and "a|" gives "a", "".
  // Text without a bar gives an array of one part.
  while (true) {
    const std::size_t bar = text.find('|', start);
    parts.emplace_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return plat::Value(std::move(parts));
}

// --- Page scripts

const plat::SelectorTable& VXRDataLayerBase::classSelectors() {
  static const auto table = plat::SelectorTable::of<VXRDataLayerBase>(
      nullptr, {
                   {"dataSourceForName:", &VXRDataLayerBase::jsDataSourceForName},
                   {"addDataSource", &VXRDataLayerBase::jsAddDataSource},
               });
  return table;
}

// Takes the name bare or as the first element of an array; a name that is no string gives an empty
// value, as an unknown one does.
plat::Value VXRDataLayerBase::jsDataSourceForName(const plat::Value&, const plat::Value& param) {
  const plat::Value& name = param.isArray() ? param[0] : param;
  if (!name.isString()) return {};
  auto source = dataSourceForName(name.stringValue());
  return source ? plat::Value(std::move(source)) : plat::Value();
}

plat::Value VXRDataLayerBase::jsAddDataSource(const plat::Value&, const plat::Value& param) {
  // Scripts hand over data sources that already exist; they never give definitions.
  const auto source = param[0].as<VXRDataSourceBase>();
  if (source && param[1].isString()) setDataSource(source, param[1].stringValue());
  return {};
}
