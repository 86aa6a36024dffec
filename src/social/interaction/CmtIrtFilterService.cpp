/*
 * Translates the typed ranking arguments into the parameter dictionary that CmtIrtFilterDao reads,
 * then forwards ids and blocks unchanged. The scope-less operations call the scoped ones with
 * empty texts, and both scoped ones share rankingParams, so plain and cached requests are built
 * from the same keys. The category ranking builds its own dictionary. Nothing is validated or
 * answered here: results and errors reach the caller through the blocks passed down.
 */
#include "social/interaction/CmtIrtFilterService.h"

namespace {
// std::uint64_t is a different built-in type on different platforms (unsigned long or unsigned
// long long). The cast fixes one type for the Value constructor and loses no bits.
plat::Value u64(std::uint64_t value) {
  return plat::Value(static_cast<unsigned long long>(value));
}
}  // namespace

// The keys have to match the placeholder names in CmtIrtFilterDao::kPlainTemplate; renaming one
// side alone leaves the other without its value. Note that $count is the text "true", not a
// boolean.
plat::Value CmtIrtFilterService::rankingParams(const std::string& bizType, const std::string& objectType,
                                               std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                               const std::string& scopeType, const std::string& scopeId) {
  plat::Value params = plat::Value::dictionary({{"biz_type", bizType},
                                                {"object_type", objectType},
                                                {"min_score", u64(minScore)},
                                                {"page", u64(page)},
                                                {"size", u64(size)},
                                                {"$count", "true"}});
  // Half a scope is dropped whole: type "group" with id "" sets neither key, while "group" with
  // "42" sets both.
  if (!scopeType.empty() && !scopeId.empty()) {
    params.set("scope_type", scopeType);
    params.set("scope_id", scopeId);
  }
  return params;
}

void CmtIrtFilterService::getHotObjectList(const std::string& bizType, const std::string& objectType,
                                           std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                           std::uint64_t orgId, std::uint64_t vOrgId, Success success,
                                           cmtirt::Failure failure) {
  // The two {} are empty scope texts, which make rankingParams leave the scope out.
  getHotObjectListWithBizType(bizType, objectType, minScore, page, size, {}, {}, orgId, vOrgId,
                              std::move(success), std::move(failure));
}

void CmtIrtFilterService::getHotObjectList(const std::string& bizType, const std::string& objectType,
                                           std::uint64_t minScore, std::uint64_t page, std::uint64_t size,
                                           std::uint64_t orgId, std::uint64_t vOrgId, Success success,
                                           cmtirt::Failure failure, bool withRequest) {
  // withRequest arrives last but is passed on before the ids, as the target's parameter order
  // demands.
  getHotObjectListFromDBWithBizType(bizType, objectType, minScore, page, size, {}, {}, withRequest, orgId,
                                    vOrgId, std::move(success), std::move(failure));
}

void CmtIrtFilterService::getHotObjectListWithBizType(
    const std::string& bizType, const std::string& objectType, std::uint64_t minScore, std::uint64_t page,
    std::uint64_t size, const std::string& scopeType, const std::string& scopeId, std::uint64_t orgId,
    std::uint64_t vOrgId, Success success, cmtirt::Failure failure) {
  // Five arguments select the dao's plain overload; adding a bool at the end would switch to the
  // cached one.
  filterDao_->getHotObjectList(rankingParams(bizType, objectType, minScore, page, size, scopeType, scopeId),
                               orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtFilterService::getHotObjectListFromDBWithBizType(
    const std::string& bizType, const std::string& objectType, std::uint64_t minScore, std::uint64_t page,
    std::uint64_t size, const std::string& scopeType, const std::string& scopeId, bool withRequest,
    std::uint64_t orgId, std::uint64_t vOrgId, Success success, cmtirt::Failure failure) {
  // The sixth argument selects the cached overload. When both ids are non-zero the dao turns to
  // the plain route, whose template does have places for the scope set here.
  filterDao_->getHotObjectList(rankingParams(bizType, objectType, minScore, page, size, scopeType, scopeId),
                               orgId, vOrgId, std::move(success), std::move(failure), withRequest);
}

void CmtIrtFilterService::getHotObjectListByCategory(const std::string& bizType,
                                                     const std::string& objectType,
                                                     const std::string& topCategory, std::uint64_t minScore,
                                                     std::uint64_t page, std::uint64_t size,
                                                     std::uint64_t orgId, std::uint64_t vOrgId,
                                                     Success success, cmtirt::Failure failure) {
  // Separate from rankingParams because top_category is needed as a path value and this ranking
  // takes no scope. The category template names min_score, page and size but has no $count
  // placeholder.
  const plat::Value params = plat::Value::dictionary({{"biz_type", bizType},
                                                      {"object_type", objectType},
                                                      {"top_category", topCategory},
                                                      {"min_score", u64(minScore)},
                                                      {"page", u64(page)},
                                                      {"size", u64(size)},
                                                      {"$count", "true"}});
  filterDao_->getTopCategoryObjectList(params, orgId, vOrgId, std::move(success), std::move(failure));
}
