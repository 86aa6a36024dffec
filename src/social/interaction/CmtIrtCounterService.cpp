/*
 * Turns typed arguments into the parameter dictionary that CmtIrtCounterDao expects and makes one
 * call on it per operation. The keys must match the placeholders in that class's path templates.
 * The calls without a selection go through their New variants with std::nullopt, so the default is
 * chosen in selectionOrDefault; the synchronous call has no such variant and puts the default in
 * directly. Callbacks are moved straight through, so results and failures reach the caller without
 * being changed here.
 */
#include "social/interaction/CmtIrtCounterService.h"

#include <algorithm>

// Decides only between the default and the caller's text; it neither trims nor checks names. For
// example, a missing value, "" and " \t" give "comment,praise,favor", while " praise " comes back
// with its blanks.
std::string CmtIrtCounterService::selectionOrDefault(const std::optional<std::string>& selectList) {
  // Must come first, since the lines below dereference the optional.
  if (!selectList) return kDefaultSelection;
  // For an empty string all_of has nothing to test and returns true, so "" takes the default
  // without a check of its own.
  const bool blank = std::all_of(selectList->begin(), selectList->end(), [](char c) {
    // Comparing with six fixed characters does not depend on the locale and works for negative
    // char values, which std::isspace must not be given. Other Unicode spaces do not count as
    // blank, so a string made of those is passed on as a selection.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
  return blank ? std::string(kDefaultSelection) : *selectList;
}

void CmtIrtCounterService::getObjectCounter(const std::string& bizType, const std::string& objectType,
                                            const std::string& objectID, std::uint64_t orgId,
                                            std::uint64_t vOrgId,
                                            cmtirt::Success<CmtIrtObjectCounter> success,
                                            cmtirt::Failure failure) {
  // The absent selection becomes the default inside getObjectCounterNew, so a change to the
  // default rule reaches both calls.
  getObjectCounterNew(bizType, objectType, objectID, std::nullopt, orgId, vOrgId, std::move(success),
                      std::move(failure));
}

void CmtIrtCounterService::getObjectCounterNew(const std::string& bizType, const std::string& objectType,
                                               const std::string& objectID,
                                               const std::optional<std::string>& selectList,
                                               std::uint64_t orgId, std::uint64_t vOrgId,
                                               cmtirt::Success<CmtIrtObjectCounter> success,
                                               cmtirt::Failure failure) {
  // These four keys are the ones named in objectCounterRequest. A key renamed on one side only
  // would leave its placeholder without a value.
  const plat::Value params = plat::Value::dictionary({{"biz_type", bizType},
                                                      {"object_type", objectType},
                                                      {"object_id", objectID},
                                                      {"$select", selectionOrDefault(selectList)}});
  counterDao_->getObjectCounter(params, orgId, vOrgId, std::move(success), std::move(failure));
}

std::optional<CmtIrtObjectCounter> CmtIrtCounterService::getObjectCounterSync(
    const std::string& bizType, const std::string& objectType, const std::string& objectID,
    std::uint64_t orgId, std::uint64_t vOrgId, plat::Error* error) {
  // The same four keys as in getObjectCounterNew, but the selection is fixed, as this operation
  // has no parameter for it.
  const plat::Value params = plat::Value::dictionary({{"biz_type", bizType},
                                                      {"object_type", objectType},
                                                      {"object_id", objectID},
                                                      {"$select", kDefaultSelection}});
  // Blocks the calling thread until the answer is there. An empty result means failure, and the
  // reason is written only if error is not null.
  return counterDao_->getObjectCounterSync(params, orgId, vOrgId, error);
}

void CmtIrtCounterService::getObjectCounterList(const std::string& bizType, const std::string& objectType,
                                                const std::vector<std::string>& objectIDArray,
                                                std::uint64_t orgId, std::uint64_t vOrgId,
                                                cmtirt::Success<CmtIrtObjectCounterList> success,
                                                cmtirt::Failure failure) {
  // Follows the same pattern as getObjectCounter: std::nullopt leads to the default selection in
  // the New variant.
  getObjectCounterListNew(bizType, objectType, objectIDArray, std::nullopt, orgId, vOrgId, std::move(success),
                          std::move(failure));
}

void CmtIrtCounterService::getObjectCounterListNew(const std::string& bizType, const std::string& objectType,
                                                   const std::vector<std::string>& objectIDArray,
                                                   const std::optional<std::string>& selectList,
                                                   std::uint64_t orgId, std::uint64_t vOrgId,
                                                   cmtirt::Success<CmtIrtObjectCounterList> success,
                                                   cmtirt::Failure failure) {
  // There is no object_id key here, because the ids go to the access object as a separate argument
  // and end up in the request body.
  const plat::Value params = plat::Value::dictionary(
      {{"biz_type", bizType}, {"object_type", objectType}, {"$select", selectionOrDefault(selectList)}});
  counterDao_->getObjectCounterList(objectIDArray, params, orgId, vOrgId, std::move(success),
                                    std::move(failure));
}

void CmtIrtCounterService::getObjectUnreadCounter(const std::string& bizType, std::uint64_t orgId,
                                                  std::uint64_t vOrgId,
                                                  cmtirt::Success<CmtIrtUnreadCounter> success,
                                                  cmtirt::Failure failure) {
  // The user id is looked up at the time of the call, so the same call can ask about another user
  // after a change of sign-in. The cast fixes the number type handed to plat::Value, whichever
  // integer type currentUid returns.
  const plat::Value params = plat::Value::dictionary(
      {{"biz_type", bizType}, {"uid", plat::Value(static_cast<unsigned long long>(cmtirt::currentUid()))}});
  counterDao_->getUnreadCounter(params, orgId, vOrgId, std::move(success), std::move(failure));
}
