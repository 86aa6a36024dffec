#pragma once
// Turns a data-source definition (a dictionary, as features write it or ship it in JSON) into a
// data source. "type" chooses the kind:
//   "db"           an SQL template on basic.db ("sql"; "dbName" is read and not used)
//   "listMap"      the rows given under "data"
//   "cacheProxy"   a cache proxy for one server API ("apiId", "api", "header_field", "classId" or
//                  "js_parser", "mode", "increment", "request_field", "response_field", "expire",
//                  "lastPageCondition")
//   "cacheSearch"  the cached rows of an API ("apiId", "wc", "member_private")
// Every other type builds nothing. Then, for every kind: "alias", "action_field", "pagesize"
// (a positive number or numeric text), "js_convertor" and "model_class" (a name registered here).
//
// SQL templates and search conditions are program constants or shipped definitions; what a
// caller binds later reaches the database only as parameter values.

#include <memory>
#include <string>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Value.h"

class VXRDataSourceBase;

class VXRDataSourceFactory {
 public:
  using DataSourcePtr = std::shared_ptr<VXRDataSourceBase>;

  // nullptr for anything but a dictionary, or a type without a builder.
  static DataSourcePtr buildDataSource(const plat::Value& define);
  static DataSourcePtr buildDBDataSource(const plat::Value& define);
  static DataSourcePtr buildListMapDataSource(const plat::Value& define);
  static DataSourcePtr buildCacheProxyDataSource(const plat::Value& define);
  static DataSourcePtr buildCacheProxySearchDataSource(const plat::Value& define);
  // Pending requests and plain HTTP wrappers are no data sources of a layer: nullptr.
  static DataSourcePtr buildPendingRequestDataSource(const plat::Value& define);
  static DataSourcePtr buildHTTPDataSource(const plat::Value& define);

  // The model classes "model_class" can name; a name registered again replaces the class.
  static void registerModelClass(ModelClassPtr modelClass);
  static ModelClassPtr modelClassNamed(const std::string& name);
  // Forgets the registered model classes. For tests.
  static void resetModelClasses();
};
