#pragma once
// The signed-in user's uid for the forum's input (0 when no one is signed in).

#include <cstdint>

#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

inline std::uint64_t forumCurrentUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}
