#pragma once
// The base of the access objects whose data is served through the local cache. A subclass
// names its resource with a list and/or a detail definition (VXRDataSourceDefine dictionaries)
// and binds its own request arguments; it inherits the address template and the plain REST
// verbs of VXRRestDao.
//
//   class AreaDao : public VXRCacheDao {
//     std::string resourceURI() const override { return activityBase() + "/areas"; }
//     plat::Value listDataSourceDefine() const override {
//       return plat::Value::dictionary({{"type", "cacheProxy"},
//                                       {"apiId", plat::Value::dictionary({{"ns", "ActivitySDK"},
//                                                                          {"name", "ActivityArea"}})},
//                                       {"mode", "list"}, {"expire", 86400}, {"pagesize", 100},
//                                       {"api", activityBase() + "/areas?filter=${filter}"}});
//     }
//   };
//
// This part reads the definitions and keeps the common arguments; the reads through the data
// layer's cache proxy build on it.

#include <mutex>
#include <optional>

#include "datalayer/VXRApi.h"
#include "platform/base/Value.h"
#include "rest/VXRDataSourceDefine.h"
#include "rest/VXRListDataRetrieveListener.h"
#include "rest/VXRRestDao.h"

class VXRCacheDao : public VXRRestDao {
 public:
  std::string className() const override { return "VXRCacheDao"; }

  // The subclass's definitions (dictionaries); the base answers null.
  virtual plat::Value listDataSourceDefine() const { return {}; }
  virtual plat::Value detailDataSourceDefine() const { return {}; }

  // Read anew at every call: null gives a definition with every default; a dictionary that
  // cannot be read gives none. The API identity (listApi, detailApi) follows what was read.
  std::optional<VXRDataSourceDefine> getListDefine();
  std::optional<VXRDataSourceDefine> getDetailDefine();
  // Sets "increment" of the list definition as last read; a data layer already built keeps
  // the mode it was built with.
  void setListDataDefineIncrementMode(std::int64_t increment);
  // The definition written back as the data layer receives it.
  static plat::Value getMapFromDataSourceDefine(const VXRDataSourceDefine& define);

  // listApi / detailApi, reading the definition first while they are unset.
  std::optional<VXRApi> getListApi();
  std::optional<VXRApi> getDetailApi();

  const std::optional<VXRApi>& listApi() const { return listApi_; }
  const std::optional<VXRApi>& detailApi() const { return detailApi_; }
  const std::optional<VXRDataSourceDefine>& mListDefine() const { return mListDefine_; }
  const std::optional<VXRDataSourceDefine>& mDetailDefine() const { return mDetailDefine_; }
  // Rows of the last list result handed to a listener.
  const plat::Value& modelList() const { return modelList_; }

  // Arguments bound into every cache access object's requests before its own: a null value
  // removes the name. Meant to be filled before requests start.
  static void addCommonBindParam(const std::string& name, const plat::Value& value);
  static plat::Value commonBindParams();
  static void removeAllCommonBindParams();

 protected:
  plat::Value modelList_;

 private:
  std::optional<VXRDataSourceDefine> readDefine(const plat::Value& dictionary) const;

  std::optional<VXRApi> listApi_;
  std::optional<VXRApi> detailApi_;
  std::optional<VXRDataSourceDefine> mListDefine_;
  std::optional<VXRDataSourceDefine> mDetailDefine_;
};
