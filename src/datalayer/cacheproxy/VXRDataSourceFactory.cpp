/*
 * Reads a definition's "type", lets the matching builder make the data source, then applies the
 * keys common to all kinds. Builders read values through text, has and apiOf, which turn a missing
 * or wrongly typed value into an empty one or a default instead of failing. The cache proxy
 * builder does the most: it assembles a request wrapper, gets a proxy for it, configures the proxy
 * and wraps it in a data source. The model class registry is the state shared between calls; a
 * class must be registered before a definition naming it is built.
 */
#include "datalayer/cacheproxy/VXRDataSourceFactory.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "datalayer/VXRApi.h"
#include "datalayer/VXRListMapDataSource.h"
#include "datalayer/cacheproxy/VXRCacheProxy.h"
#include "datalayer/cacheproxy/VXRCacheProxyDataSource.h"
#include "datalayer/cacheproxy/VXRCacheProxyFactory.h"
#include "datalayer/cacheproxy/VXRCacheProxySearchDataSource.h"
#include "datalayer/cacheproxy/VXRDbDataSource.h"
#include "datalayer/db/VXRDbManager.h"
#include "datalayer/http/VXRHttpWrapper.h"

namespace {

using plat::Value;

// The mutex guards byName; each function that touches the map takes it first.
struct ModelClasses {
  std::mutex mutex;
  std::map<std::string, ModelClassPtr, std::less<>> byName;
};

// A function-local static is built on first use, so a class can be registered even while other
// statics are still being initialised.
ModelClasses& modelClasses() {
  static ModelClasses classes;
  return classes;
}

// Tells a key that is present with an empty value from one that is absent, which reading the value
// alone would not show.
bool has(const Value& define, std::string_view key) {
  const auto* dictionary = define.asDictionary();
  return dictionary && dictionary->find(key) != dictionary->end();
}

// Texts as they stand, numbers in decimal, anything else "".
std::string text(const Value& value) {
  return value.isString() || value.isNumber() ? value.stringValue() : std::string();
}

// An "apiId" that is no dictionary gives a default VXRApi rather than stopping the build.
VXRApi apiOf(const Value& define) {
  const Value& apiId = define["apiId"];
  return apiId.isDictionary() ? VXRApi::fromJSONValue(apiId) : VXRApi();
}

// "alias" and "action_field" are set whenever the key is present, whatever its value; the other
// keys must hold a usable one. The upper bound on the page size protects the narrowing cast:
// 2147483648 doesn't fit in 32 bits and is ignored. A model class name that isn't registered
// passes nullptr to the source.
void applyCommonKeys(VXRDataSourceBase& source, const Value& define) {
  if (has(define, "alias")) source.setAlias(define["alias"]);
  if (has(define, "action_field")) source.setActionField(define["action_field"]);
  // A page size that is no positive number would make every page look full (or empty): the
  // data source keeps its own.
  if (const std::int64_t pageSize = define["pagesize"].integerValue(); pageSize > 0 && pageSize <= INT32_MAX)
    source.setPageSize(static_cast<std::int32_t>(pageSize));
  if (const std::string convertor = text(define["js_convertor"]); !convertor.empty())
    source.setJsConvertorFile(convertor);
  if (const std::string modelClass = text(define["model_class"]); !modelClass.empty())
    source.setModelClass(VXRDataSourceFactory::modelClassNamed(modelClass));
}

}  // namespace

// An unknown or missing type matches no branch and leaves source null, and a builder may return
// null as well; the common keys are then skipped.
VXRDataSourceFactory::DataSourcePtr VXRDataSourceFactory::buildDataSource(const Value& define) {
  if (!define.isDictionary()) return nullptr;
  const std::string type = text(define["type"]);
  DataSourcePtr source;
  if (type == "db") {
    source = buildDBDataSource(define);
  } else if (type == "listMap") {
    source = buildListMapDataSource(define);
  } else if (type == "cacheProxy") {
    source = buildCacheProxyDataSource(define);
  } else if (type == "cacheSearch") {
    source = buildCacheProxySearchDataSource(define);
  } else if (type == "pendingRequest") {
    source = buildPendingRequestDataSource(define);
  } else if (type == "httpWrapper") {
    source = buildHTTPDataSource(define);
  }
  if (source) applyCommonKeys(*source, define);
  return source;
}

// The queue is taken from the shared manager at build time, and the source keeps it from then on.
// A missing "sql" gives an empty template.
VXRDataSourceFactory::DataSourcePtr VXRDataSourceFactory::buildDBDataSource(const Value& define) {
  return std::make_shared<VXRDbDataSource>(text(define["sql"]),
                                           VXRDbManager::sharedInstance()->getDatabaseQueue());
}

VXRDataSourceFactory::DataSourcePtr VXRDataSourceFactory::buildListMapDataSource(const Value& define) {
  return std::make_shared<VXRListMapDataSource>(define["data"].arrayItems());
}

VXRDataSourceFactory::DataSourcePtr VXRDataSourceFactory::buildCacheProxyDataSource(const Value& define) {
  std::string classId = text(define["classId"]);
  // "js_parser" counts only when "classId" is missing, empty or neither text nor number.
  if (classId.empty()) classId = text(define["js_parser"]);
  const VXRApi api = apiOf(define);

  std::string url;
  Value body;
  // "api" is either a dictionary with "url" and "param" or the address itself as text. Only the
  // dictionary form can give a body, and an empty body is not added to the request.
  if (const Value& apiValue = define["api"]; apiValue.isDictionary()) {
    url = text(apiValue["url"]);
    body = apiValue["param"];
  } else {
    url = text(apiValue);
  }
  auto wrapper = VXRHttpWrapper::wrapperWithUrl(url);
  if (body.isDictionary() && !body.empty()) wrapper->addPostDictionary(body);
  if (const Value& headers = define["header_field"]; headers.isDictionary()) {
    VXRHttpWrapper::StringMap fields;
    // Header values go through text, so a number is sent in decimal and a value of another type as
    // "".
    for (const auto& [name, value] : headers.dictionaryItems())
      fields[name] = text(value);
    wrapper->addHeadersDictionary(fields);
  }

  const auto proxy = VXRCacheProxyFactory::cacheProxyWithHttpWrapper(std::move(wrapper), api, classId);
  if (!proxy) return nullptr;
  // Only a missing "mode" defaults to list. A key that is present with any text but "list", even
  // "", selects detail mode.
  const std::string mode = has(define, "mode") ? text(define["mode"]) : std::string("list");
  proxy->setCacheMode(mode == "list" ? VXRCacheProxy::kListMode : VXRCacheProxy::kDetailMode);

  const std::int64_t increment = define["increment"].integerValue();
  // The request field names are read only for an incremental proxy. An empty "last_seq" keeps the
  // proxy's own name, whereas "page" and "page_size" are passed on whenever present, even as "".
  if (const Value& request = define["request_field"]; increment > 0 && request.isDictionary()) {
    if (const std::string lastSeq = text(request["last_seq"]); !lastSeq.empty())
      proxy->setApiParamNameForLastSeq(lastSeq);
    if (has(request, "page")) proxy->setApiParamNameForPage(text(request["page"]));
    if (has(request, "page_size")) proxy->setApiParamNameForPageSize(text(request["page_size"]));
  }
  if (const Value& response = define["response_field"]; response.isDictionary()) {
    if (const std::string key = text(response["key_field"]); !key.empty()) proxy->setKeyField(key);
    if (const std::string sort = text(response["sort_field"]); !sort.empty()) proxy->setSortField(sort);
  }
  if (increment > 0) proxy->setIncrementMode(true);
  // A negative "expire" is raised to 0 before the cast to unsigned, where -1 would become
  // 4294967295.
  proxy->setExpire(static_cast<std::uint32_t>(std::max<std::int64_t>(0, define["expire"].integerValue())));
  // The default of 1 is for a missing key; an explicit 0 is passed on as 0.
  proxy->setLastPageCondition(has(define, "lastPageCondition") ? define["lastPageCondition"].integerValue()
                                                               : 1);
  return VXRCacheProxyDataSource::initWithCacheProxy(proxy);
}

// A missing "wc" gives an empty condition.
VXRDataSourceFactory::DataSourcePtr VXRDataSourceFactory::buildCacheProxySearchDataSource(
    const Value& define) {
  return std::make_shared<VXRCacheProxySearchDataSource>(apiOf(define), text(define["wc"]),
                                                         define["member_private"].boolValue());
}

// Ignores the definition, so "pendingRequest" ends like an unknown type.
VXRDataSourceFactory::DataSourcePtr VXRDataSourceFactory::buildPendingRequestDataSource(const Value&) {
  return nullptr;
}

VXRDataSourceFactory::DataSourcePtr VXRDataSourceFactory::buildHTTPDataSource(const Value&) {
  return nullptr;
}

void VXRDataSourceFactory::registerModelClass(ModelClassPtr modelClass) {
  if (!modelClass) return;
  auto& classes = modelClasses();
  const std::lock_guard lock(classes.mutex);
  // std::move is only a cast here: name() still reads an intact pointer, and the assignment does
  // the moving.
  classes.byName[modelClass->name()] = std::move(modelClass);
}

// An unknown name gives nullptr and adds no entry, as find, unlike operator[], inserts nothing.
ModelClassPtr VXRDataSourceFactory::modelClassNamed(const std::string& name) {
  auto& classes = modelClasses();
  const std::lock_guard lock(classes.mutex);
  const auto found = classes.byName.find(name);
  return found == classes.byName.end() ? nullptr : found->second;
}

// Later lookups give nullptr until classes are registered again.
void VXRDataSourceFactory::resetModelClasses() {
  auto& classes = modelClasses();
  const std::lock_guard lock(classes.mutex);
  classes.byName.clear();
}
