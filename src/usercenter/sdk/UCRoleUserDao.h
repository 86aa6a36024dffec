#pragma once
// The users holding a role, a page at a time ("__count", "__page", "role_id").

#include "usercenter/sdk/UCCachedDao.h"

class UCRoleUserDao : public UCCachedDao {
 public:
  UCRoleUserDao() : UCCachedDao("RoleUserList", "") {}
  std::string className() const override { return "UCRoleUserDao"; }
};
