#include "social/microblog/service/MBPublicBlogDao.h"

#include "social/microblog/service/MicroblogServiceManager.h"

namespace {

// The scope query of a cached timeline: only with both ids.
std::string scopeQuery(std::uint64_t orgId, std::uint64_t vOrgId) {
  return orgId != 0 && vOrgId != 0 ? "&vorgId=${vorgId}&orgId=${orgId}" : "";
}

}  // namespace

plat::Value MBPublicBlogDao::listDataSourceDefine() const {
  // The base address is written in, not bound: binding escapes a value as one path segment.
  const std::string url = MicroblogServiceManager::microblogBaseURL() + kPath + scopeQuery(orgId, vOrgId);
  return plat::Value::dictionary(
      {{"type", "cacheProxy"},
       {"apiId", plat::Value::dictionary({{"ns", kNamespace}, {"name", kApiName}})},
       {"mode", "detail"},
       {"expire", kExpire},
       {"api", plat::Value::dictionary({{"url", url}})}});
}
