#pragma once
// The access objects of the my-page service.
//
// The two cached ones keep the whole answer as one object per bound address, for 30 days,
// under "MeSDK" / "myPageList" and "MeSDK" / "myPageHeaderList". Their addresses start with
// "${BaseUrl}", which takes the configured base address (me_api_host, or the page-header
// address) as it is when the definition is read; every other value is bound as one escaped path
// segment, so a page name cannot climb out of "pages/".

#include <memory>
#include <string>

#include "rest/VXRCommand.h"
#include "rest/VXRRestDao.h"
#include "rest/cache/VXRCacheDao.h"

class MePageCacheDao : public VXRCacheDao {
 public:
  static constexpr const char* kNamespace = "MeSDK";
  static constexpr const char* kApiName = "myPageList";
  static constexpr const char* kTemplate = "${BaseUrl}pages/${page_name}";
  static constexpr long long kExpire = 2592000;  // seconds

  std::string className() const override { return "MePageCacheDao"; }
  std::string resourceURI() const override;
  plat::Value listDataSourceDefine() const override;
  void bindParam(const DataLayerPtr& dataLayer) override;
};

class MePageHeadCacheDao : public VXRCacheDao {
 public:
  static constexpr const char* kNamespace = "MeSDK";
  static constexpr const char* kApiName = "myPageHeaderList";
  static constexpr const char* kTemplate = "${BaseUrl}${uid}";
  static constexpr long long kExpire = 2592000;  // seconds

  std::string className() const override { return "MePageHeadCacheDao"; }
  std::string resourceURI() const override;
  plat::Value listDataSourceDefine() const override;
  void bindParam(const DataLayerPtr& dataLayer) override;
};

// A REST access object on the address template it is made with; every direct request of the
// SDK uses a fresh one.
class MePageRestAdaptDao : public VXRRestDao {
 public:
  static std::shared_ptr<MePageRestAdaptDao> initVXRRestDaoWithResouceURI(std::string uri);

  std::string className() const override { return "MePageRestAdaptDao"; }
  std::string resourceURI() const override { return clientResoucreURI; }

  std::string clientResoucreURI;
};

// The command of a cached page read (no page of this app uses it).
class MePageCacheCommand : public VXRRetrieveDataCommand {
 public:
  std::string className() const override { return "MePageCacheCommand"; }
  std::shared_ptr<MePageCacheDao> dao();
  void retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params,
                                bool isForced) override;
  void nextPageWithListener(const VXRListDataRetrieveListenerPtr& listener) override;

 private:
  std::shared_ptr<MePageCacheDao> dao_;
};
