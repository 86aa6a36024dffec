#pragma once
// Cached pages of object counters: a list under "CmtIrtSDK" / "ObjectCountList", keyed and
// sorted by "id", 20 a page, valid for 30 days. "${BaseUrl}" takes the interaction base address
// current when the definition is read. No service operation uses it; it is offered to callers
// that want counter pages kept.

#include <memory>
#include <string>

#include "rest/VXRCommand.h"
#include "rest/cache/VXRCacheDao.h"

class CmtIrtObjectCountDao : public VXRCacheDao {
 public:
  static constexpr const char* kResource =
      "${BaseUrl}counters/object/${biz_type}/${object_type}?$select=${$select}";
  static constexpr std::int64_t kExpire = 2592000;
  static constexpr std::int64_t kPageSize = 20;

  std::string className() const override { return "CmtIrtObjectCountDao"; }
  plat::Value listDataSourceDefine() const override;
  std::string resourceURI() const override;
  void bindParam(const DataLayerPtr& dataLayer) override;
};

// Keeps its access object for its lifetime, so its next pages continue the list it retrieved.
class CmtIrtObjectCountCommand : public VXRRetrieveDataCommand {
 public:
  std::string className() const override { return "CmtIrtObjectCountCommand"; }
  std::shared_ptr<CmtIrtObjectCountDao> cmtIrtObjectCountDao();

  // {"biz_type", "object_type", "$select"}
  void retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params,
                                bool isForced) override;
  void nextPageWithListener(const VXRListDataRetrieveListenerPtr& listener) override;

 private:
  std::shared_ptr<CmtIrtObjectCountDao> dao_;
};
