#pragma once
// The roles a user holds in a realm ("user_id", "realm").

#include "usercenter/sdk/UCCachedDao.h"

class UCUserRoleDao : public UCCachedDao {
 public:
  UCUserRoleDao() : UCCachedDao("UserRoleList", "") {}
  std::string className() const override { return "UCUserRoleDao"; }
};
