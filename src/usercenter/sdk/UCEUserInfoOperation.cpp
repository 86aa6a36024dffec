/*
 * Asks a user-info cache for one user and hands the answer to the stored completion. The cache's
 * callback holds the operation weakly, so an operation its owner has released drops the answer
 * silently.
 */
#include "usercenter/sdk/UCEUserInfoOperation.h"

#include "usercenter/sdk/UCEUserInfoCache.h"

std::shared_ptr<UCEUserInfoOperation> UCEUserInfoOperation::initWithUid(
    std::uint64_t uid, Complete complete, std::shared_ptr<UCEUserInfoCache> cache) {
  // The private constructor rules out make_shared; a shared_ptr must own the object before main()
  // calls weak_from_this().
  return std::shared_ptr<UCEUserInfoOperation>(
      new UCEUserInfoOperation(uid, std::move(complete), std::move(cache)));
}

UCEUserInfoOperation::UCEUserInfoOperation(std::uint64_t uid, Complete complete,
                                           std::shared_ptr<UCEUserInfoCache> cache)
    : qwUid_(uid), complete_(std::move(complete)), cache_(std::move(cache)) {}

void UCEUserInfoOperation::main() {
  const auto cache = cache_ ? cache_ : UCEUserInfoCache::sharedUserInfoCache();
  std::weak_ptr<UCEUserInfoOperation> weak = weak_from_this();
  cache->userInfoWithUid(qwUid_, [weak](const std::shared_ptr<UCUser>& user, int, const plat::Error& error) {
    const auto self = weak.lock();
    if (!self || self->isCancelled() || !self->complete_) return;
    self->complete_(self, user, error);
  });
}
