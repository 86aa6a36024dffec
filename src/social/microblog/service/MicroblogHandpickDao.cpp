/*
 * Builds the request address of the hand-picked timeline and the cache definition that carries it.
 */
#include "social/microblog/service/MicroblogHandpickDao.h"

#include "social/microblog/service/MicroblogServiceManager.h"

std::string MicroblogHandpickDao::resourceURI() const {
  std::string uri = MicroblogServiceManager::microblogBaseURL() + kPath;
  // Starts with "&" because kPath already opens the query; one zero id leaves both out.
  if (orgId != 0 && vOrgId != 0) uri += "&vorgId=${vorgId}&orgId=${orgId}";
  return uri;
}

plat::Value MicroblogHandpickDao::listDataSourceDefine() const {
  return plat::Value::dictionary(
      {{"type", "cacheProxy"},
       {"apiId", plat::Value::dictionary({{"ns", kNamespace}, {"name", kApiName}})},
       {"mode", "detail"},
       {"expire", kExpire},
       {"api", plat::Value::dictionary({{"url", resourceURI()}})}});
}
