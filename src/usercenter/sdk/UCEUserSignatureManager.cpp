/*
 * Sends a new signature as an extended-info update for the signed-in user and returns the user
 * that comes back. The cache and the current user are changed later, in a main-queue task, so a
 * caller may hold the new user before they do.
 */
#include "usercenter/sdk/UCEUserSignatureManager.h"

#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

std::shared_ptr<UCUser> UCEUserSignatureManager::updateUserSignature(
    const std::optional<std::string>& signature, plat::Error* error) {
  // Only a missing signature is refused; an empty string goes through.
  if (!signature) {
    plat::setError(error, plat::Error::withDescription(kInvalidArgumentDomain, 0, kNoSignatureDescription));
    return nullptr;
  }
  const auto current = UCManager::getCurrentUser();
  if (!current || !current->user() || current->user()->uid() == 0) {
    plat::setError(error, plat::Error::withDescription(kInvalidArgumentDomain, 0, "nobody is signed in"));
    return nullptr;
  }
  const auto updated =
      current->updateUserExInfo(plat::Value::dictionary({{UCUser::kSignatureKey, *signature}}),
                                std::string(UCUser::kSignatureRealm), error);
  if (!updated) return nullptr;
  const std::uint64_t uid = current->user()->uid();
  plat::dispatchMainAsync([current, updated, uid] {
    UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(updated, uid);
    // The current user is replaced only if the answer bears the uid that was signed in.
    if (updated->uid() == uid) current->setUser(updated);
  });
  return updated;
}
