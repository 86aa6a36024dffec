#include "social/forum/sdk/RssCacheDao.h"

#include "social/forum/sdk/ForumEnvironment.h"
#include "usercenter/sdk/UCDaoHelper.h"

plat::Value RssCacheDao::listDataSourceDefine() const {
  return UCDaoHelper::placeBaseURL(
      plat::Value::dictionary(
          {{"type", "cacheProxy"},
           {"apiId", plat::Value::dictionary({{"ns", "Forum"}, {"name", "RssList"}})},
           {"mode", "list"},
           {"expire", kExpire},
           {"pagesize", kPageSize},
           {"response_field", plat::Value::dictionary({{"key_field", "id"}, {"sort_field", "id"}})},
           {"api", plat::Value::dictionary({{"url", kResource}})}}),
      ForumEnvironment::currentBaseAddress());
}

std::string RssCacheDao::resourceURI() const {
  return listDataSourceDefine()["api"]["url"].stringValue();
}
