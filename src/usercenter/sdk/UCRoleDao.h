#pragma once
// The roles of a realm ("realm").

#include "usercenter/sdk/UCCachedDao.h"

class UCRoleDao : public UCCachedDao {
 public:
  UCRoleDao() : UCCachedDao("RoleList", "") {}
  std::string className() const override { return "UCRoleDao"; }
};
