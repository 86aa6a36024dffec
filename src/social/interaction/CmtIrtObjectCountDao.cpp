/*
 * Describes pages of object counters to the cache layer and passes retrievals on to it. The
 * command hands each retrieval to the access object it made on first use, and that object supplies
 * the definition with the base address already put in. A next page goes through the same object as
 * the retrieval before it, so both calls belong on one command.
 */
#include "social/interaction/CmtIrtObjectCountDao.h"

#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "usercenter/sdk/UCDaoHelper.h"

plat::Value CmtIrtObjectCountDao::listDataSourceDefine() const {
  return UCDaoHelper::placeBaseURL(
      plat::Value::dictionary(
          {{"type", "cacheProxy"},
           {"apiId", plat::Value::dictionary({{"ns", "CmtIrtSDK"}, {"name", "ObjectCountList"}})},
           {"mode", "list"},
           {"increment", 0},
           {"expire", kExpire},
           {"pagesize", kPageSize},
           {"response_field", plat::Value::dictionary({{"key_field", "id"}, {"sort_field", "id"}})},
           {"api", plat::Value::dictionary({{"url", kResource}})}}),
      CmtIrtEnvironment::currentBaseAddress());
}

// Builds the whole definition to read one field, so this address cannot differ from the one in the
// list definition.
std::string CmtIrtObjectCountDao::resourceURI() const {
  return listDataSourceDefine()["api"]["url"].stringValue();
}

void CmtIrtObjectCountDao::bindParam(const DataLayerPtr& dataLayer) {
  dataLayer->bindArguments(plat::Value::dictionary({{"BaseUrl", CmtIrtEnvironment::currentBaseAddress()}}));
}

std::shared_ptr<CmtIrtObjectCountDao> CmtIrtObjectCountCommand::cmtIrtObjectCountDao() {
  if (!dao_) dao_ = std::make_shared<CmtIrtObjectCountDao>();
  return dao_;
}

void CmtIrtObjectCountCommand::retrieveDataWithListener(const VXRListDataRetrieveListenerPtr& listener,
                                                        const plat::Value& params, bool isForced) {
  cmtIrtObjectCountDao()->retrieveListDataWithListener(listener, params, isForced);
}

void CmtIrtObjectCountCommand::nextPageWithListener(const VXRListDataRetrieveListenerPtr& listener) {
  cmtIrtObjectCountDao()->nextPageWithListener(listener);
}
