#include "social/me/sdk/MeDaos.h"

#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/me/sdk/MeServiceManager.h"
#include "usercenter/sdk/UCDaoHelper.h"

namespace {

plat::Value cachedDefinition(const char* ns, const char* name, long long expire, const char* url,
                             const std::string& base) {
  return UCDaoHelper::placeBaseURL(
      plat::Value::dictionary({{"type", "cacheProxy"},
                               {"apiId", plat::Value::dictionary({{"ns", ns}, {"name", name}})},
                               {"mode", "detail"},
                               {"expire", expire},
                               {"api", plat::Value::dictionary({{"url", url}})}}),
      base);
}

}  // namespace

std::string MePageCacheDao::resourceURI() const {
  return listDataSourceDefine()["api"]["url"].stringValue();
}

plat::Value MePageCacheDao::listDataSourceDefine() const {
  return cachedDefinition(kNamespace, kApiName, kExpire, kTemplate, MeServiceManager::meApiHost());
}

void MePageCacheDao::bindParam(const DataLayerPtr& dataLayer) {
  dataLayer->bindArguments(plat::Value::dictionary({{"BaseUrl", MeServiceManager::meApiHost()}}));
}

std::string MePageHeadCacheDao::resourceURI() const {
  return listDataSourceDefine()["api"]["url"].stringValue();
}

plat::Value MePageHeadCacheDao::listDataSourceDefine() const {
  return cachedDefinition(kNamespace, kApiName, kExpire, kTemplate, MeServiceManager::mePageHeadersUrl());
}

void MePageHeadCacheDao::bindParam(const DataLayerPtr& dataLayer) {
  dataLayer->bindArguments(plat::Value::dictionary({{"BaseUrl", MeServiceManager::mePageHeadersUrl()}}));
}

std::shared_ptr<MePageRestAdaptDao> MePageRestAdaptDao::initVXRRestDaoWithResouceURI(std::string uri) {
  auto dao = std::make_shared<MePageRestAdaptDao>();
  dao->clientResoucreURI = std::move(uri);
  return dao;
}

std::shared_ptr<MePageCacheDao> MePageCacheCommand::dao() {
  if (!dao_) {
    dao_ = std::make_shared<MePageCacheDao>();
    dao_->setObjectId("");
  }
  return dao_;
}

void MePageCacheCommand::retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener,
                                                  const plat::Value& params, bool isForced) {
  dao()->retrieveListDataWithListener(listener, params, isForced);
}

void MePageCacheCommand::nextPageWithListener(const VXRListDataRetrieveListenerPtr& listener) {
  dao()->nextPageWithListener(listener);
}
