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
// Each definition becomes a data layer with one data source, "base", built on first use and kept
// for the object's lifetime. Reads answer from the cache first and ask the server when the
// cache is missing, expired or bypassed. Listener reads return at once and call the listener on
// the data layer's queue "com.jw.varrok.cache.proxy"; the synchronous reads block (keep them off
// the main queue). Searches and deletions work on the shared cache store and never ask the server.
//
// Arguments: "${name}" placeholders of the address, plus "__page" (counted from 1) and "__count"
// (page size). Bindings stay in a layer between calls; later ones replace earlier ones by name.

#include <mutex>
#include <optional>

#include "datalayer/VXRApi.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "platform/base/Value.h"
#include "rest/VXRDataSourceDefine.h"
#include "rest/VXRListDataRetrieveListener.h"
#include "rest/VXRRestDao.h"

class VXRDataLayerBase;
class VXRDataSourceBase;
class VXRDataLayerListener;

class VXRCacheDao : public VXRRestDao {
 public:
  static constexpr const char* kErrorDomain = "VXRCacheDaoErrorDomain";
  enum ErrorCode : long long {
    kErrorNoDataSource = 1,  // the definition built no data source
    kErrorNoAnswer = 2,      // the data source answered neither rows nor an error of its own
  };
  using DataLayerPtr = std::shared_ptr<VXRDataLayerBase>;
  using DataSourcePtr = std::shared_ptr<VXRDataSourceBase>;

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

  // The subclass binds its own arguments into the layer (bindArguments); the base binds nothing.
  virtual void bindParam(const DataLayerPtr& dataLayer);

  // The layers, built on first use from the definitions; a definition that builds nothing leaves
  // the layer without a source (and the data layer logs "invalid datasource define").
  DataLayerPtr listDataLayer();
  DataLayerPtr detailDataLayer();

  // Every row of the source's whole result (null without a source); kept in modelList.
  plat::Value makeListDataSetInDataSource(const DataSourcePtr& dataSource);
  // The first row of the source's whole result; null without a source or a row.
  static plat::Value makeDetailDataSetInDataSource(const DataSourcePtr& dataSource);

  // --- List reads
  // Binds the common arguments, then bindParam, then the call's (which win), resets the paging
  // and retrieves: cached rows when there are any, then the server's rows or the error unless
  // the cache was valid, then done. Forced skips the cache.
  virtual void retrieveListDataWithListener(VXRListDataRetrieveListenerPtr listener,
                                            const plat::Value& params, bool forcedRequest);
  // The same, synchronously and never forced: the rows, mapped to the declared class;
  // null with the error set when the data source failed or a row does not map.
  plat::Value list(const plat::Value& params, const AnswerDeclaration& modelClass,
                   plat::Error* error = nullptr) override;
  // The following page; the listener gets every row loaded so far, and always `done` last.
  virtual void nextPageWithListener(VXRListDataRetrieveListenerPtr listener);
  // The data layer's listener that feeds the caller's one (rows of all pages loaded so far).
  std::shared_ptr<VXRDataLayerListener> dataLayerListenerConvertFromListener(
      VXRListDataRetrieveListenerPtr listener);

  // --- Detail reads
  // Binds the call's arguments, then bindParam (so the subclass's win for the same name), and
  // retrieves synchronously the item of these arguments (not one read before): the first row, mapped to the
  // declared class; null (the error empty) when there is no row.
  plat::Value get(const plat::Value& params, const AnswerDeclaration& modelClass,
                  plat::Error* error = nullptr) override;
  plat::Value get(const plat::Value& params, const AnswerDeclaration& modelClass, plat::Error* error,
                  bool forceRequest);
  using VXRRestDao::get;
  // Common arguments, bindParam, the call's arguments; then the detail through the listener in
  // the same order as the list reads.
  virtual void getModelWithListener(VXRDataRetrieveListenerPtr listener, const plat::Value& params,
                                    bool isForced);

  // --- The cache store alone
  // The cached list row whose key is objectId (every column as text); null when there is none.
  plat::Value getFromListCache();
  plat::Value getFromListCacheByClass(const AnswerDeclaration& modelClass);
  // One page of the list API's cached rows matching the condition, of every member.
  plat::Value searchListCache(const VXRSqlCondition& condition, std::int32_t page, std::int32_t pageSize);
  // One value computed over the signed-in member's matching rows ("" when none). The field
  // expression is SQL: a program constant, never outside text.
  std::string searchListField(const std::string& field, const VXRSqlCondition& condition);
  // The number of the signed-in member's matching rows.
  std::int32_t searchCountForListCache(const VXRSqlCondition& condition);
  // Temporary rows of the whole store older than 30 days.
  static void deleteCache();
  void deleteListCache();
  void deleteDetailCache();
  // The change notices of the detail API, then of the list API.
  void deleteInformCache();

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
  DataLayerPtr buildLayer(const std::optional<VXRDataSourceDefine>& define);
  std::weak_ptr<VXRCacheDao> weakSelf();

  DataLayerPtr listDataLayer_;
  DataLayerPtr detailDataLayer_;

  std::optional<VXRApi> listApi_;
  std::optional<VXRApi> detailApi_;
  std::optional<VXRDataSourceDefine> mListDefine_;
  std::optional<VXRDataSourceDefine> mDetailDefine_;
};
