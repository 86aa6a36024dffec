/*
 * Gives the cache layer the list definition of the hot sections and the arguments to bind to its
 * url. Both take the base address from ForumEnvironment when they are called, so neither keeps an
 * address from an earlier call.
 */
#include "social/forum/sdk/ForumHotSectionDao.h"

#include "datalayer/cacheproxy/VXRDataLayerBase.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "usercenter/sdk/UCDaoHelper.h"

plat::Value ForumHotSectionDao::listDataSourceDefine() const {
  // The definition is built anew on each call and its address is put in last, once the url
  // template is in place.
  return UCDaoHelper::placeBaseURL(
      plat::Value::dictionary(
          {{"type", "cacheProxy"},
           {"apiId", plat::Value::dictionary({{"ns", "Forum"}, {"name", kListName}})},
           {"mode", "list"},
           {"increment", 0},
           {"expire", kExpire},
           {"pagesize", kPageSize},
           {"response_field", plat::Value::dictionary({{"key_field", "id"}, {"sort_field", "id"}})},
           {"api", plat::Value::dictionary({{"url", kResource}})}}),
      ForumEnvironment::currentBaseAddress());
}

void ForumHotSectionDao::bindParam(const DataLayerPtr& dataLayer) {
  dataLayer->bindArguments(plat::Value::dictionary({{"BaseUrl", ForumEnvironment::currentBaseAddress()}}));
}
