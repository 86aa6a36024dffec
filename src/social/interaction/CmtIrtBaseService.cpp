/*
 * Asks UCManager afresh on every call, so the uid can change between calls; a null at either step
 * gives 0.
 */
#include "social/interaction/CmtIrtBaseService.h"

#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace cmtirt {

std::uint64_t currentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace cmtirt
