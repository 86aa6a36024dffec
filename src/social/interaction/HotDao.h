#pragma once
// The cached heat ranking: one stored page per distinct set of arguments, under "CmtIrtSDK" /
// "HotList", valid for 30 days. The address's "${BaseUrl}" takes the interaction base address
// current when the definition is read (each retrieval reads it anew), since a bound value would
// be escaped as one path segment.

#include <memory>
#include <string>

#include "rest/VXRCommand.h"
#include "rest/cache/VXRCacheDao.h"

class HotDao : public VXRCacheDao {
 public:
  static constexpr const char* kResource =
      "${BaseUrl}filters/${biz_type}/${object_type}"
      "?min_score=${min_score}&page=${page}&size=${size}&$count=${$count}";
  static constexpr std::int64_t kExpire = 2592000;

  std::string className() const override { return "HotDao"; }
  plat::Value detailDataSourceDefine() const override;
  std::string resourceURI() const override;
  void bindParam(const DataLayerPtr& dataLayer) override;
};

// The command of one cached heat retrieval: hands it to its HotDao, made on first use.
class HotDaoCmd : public VXRRetrieveDataCommand {
 public:
  std::string className() const override { return "HotDaoCmd"; }
  std::shared_ptr<HotDao> dao();

  void retrieveDataWithListener(const VXRDataRetrieveListenerPtr& listener, const plat::Value& params,
                                bool isForced);
  // The list form: the stored or fetched page reaches the listener as a one-row list.
  void retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params,
                                bool isForced) override;

 private:
  std::shared_ptr<HotDao> dao_;
};
