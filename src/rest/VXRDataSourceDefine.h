#pragma once
// The description of the server resource behind a cache access object, as the data layer's
// data-source factory reads it: which kind of source serves it, the API identity its rows are
// cached under, list or single item, how long cached data stays valid, the key and sort fields
// of a row, the page size, the address template and, for increment lists, the names of the
// paging request parameters.
//
// Features give it as a dictionary (a literal, or a shipped JSON file); fromDictionary fills
// the defaults and toDictionary writes what the data layer receives. Keys the table below does
// not name are not read, so they never reach the data layer.
//
//   key               member                default
//   "type"            type                  none ("cacheProxy" for every cache access object)
//   "apiId"           apiId {"ns","name"}   none
//   "mode"            mode                  none ("list"; any other value: a single item)
//   "increment"       increment             0
//   "expire"          expire (seconds)      600
//   "pagesize"        pagesize              50
//   "response_field"  responseField         {"key_field": "id", "sort_field": "id"}
//   "request_field"   requestField          none (passed on unchanged)
//   "api"             api                   none (a dictionary gives its "url" text)
//   "additionalProperties"                  {}
//
// Builders set one member and answer the definition, so calls chain:
//   VXRDataSourceDefine().withType("cacheProxy").withApiId({"ActivitySDK", "Area"}).withExpire(86400)

#include <cstdint>
#include <optional>
#include <string>

#include "datalayer/VXRApi.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class VXRResponseField {
 public:
  // {"key_field", "sort_field", "addittionalProperties"}: members of the wrong kind fail.
  static std::optional<VXRResponseField> fromDictionary(const plat::Value& dictionary,
                                                        plat::Error* error = nullptr);
  plat::Value toDictionary() const;

  VXRResponseField& withKeyField(std::string field);
  VXRResponseField& withSortField(std::string field);
  VXRResponseField& withAdditionalProperty(const std::string& name, plat::Value value);

  std::string keyField = "id";
  std::string sortField = "id";
  plat::Value addittionalProperties = plat::Value::dictionary();
};

// The typed form of the paging members; definitions pass "request_field" on unconverted.
struct VXRRequestField {
  std::int64_t page = 0;
  std::int64_t pageSize = 0;
};

class VXRDataSourceDefine {
 public:
  static constexpr std::int64_t kDefaultExpire = 600;
  static constexpr std::int64_t kDefaultPageSize = 50;
  static constexpr const char* kErrorDomain = "VXRDataSourceDefineErrorDomain";

  // Nothing, with the error set, for a value that is no dictionary or a member of the wrong kind.
  static std::optional<VXRDataSourceDefine> fromDictionary(const plat::Value& dictionary,
                                                           plat::Error* error = nullptr);
  // Every member under its key; members without a value are left out.
  plat::Value toDictionary() const;

  VXRDataSourceDefine& withType(std::string type);
  VXRDataSourceDefine& withApiId(VXRApi apiId);
  VXRDataSourceDefine& withMode(std::string mode);
  VXRDataSourceDefine& withIncrement(std::int64_t increment);
  VXRDataSourceDefine& withExpire(std::int64_t seconds);
  VXRDataSourceDefine& withPageSize(std::int64_t pageSize);
  VXRDataSourceDefine& withReponseField(VXRResponseField field);
  VXRDataSourceDefine& withApi(std::string api);
  VXRDataSourceDefine& withAdditonalProperty(const std::string& name, plat::Value value);

  std::optional<std::string> type;
  std::optional<VXRApi> apiId;
  std::optional<std::string> mode;
  std::int64_t increment = 0;
  std::int64_t expire = kDefaultExpire;
  std::int64_t pagesize = kDefaultPageSize;
  VXRResponseField responseField;
  plat::Value requestField;  // null: none
  plat::Value api;           // normally the address text; null: none
  plat::Value additionalProperties = plat::Value::dictionary();
};
