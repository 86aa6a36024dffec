#pragma once
// The users directly in a node.

#include "usercenter/sdk/UCCachedDao.h"

class UCOrgNodeUserDao : public UCCachedDao {
 public:
  UCOrgNodeUserDao() : UCCachedDao("OrgNodeUserList", "UserDetail") {}
  std::string className() const override { return "UCOrgNodeUserDao"; }
};
