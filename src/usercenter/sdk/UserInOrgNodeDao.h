#pragma once
// One user of a node ("org_id", "node_id", "user_id").

#include "usercenter/sdk/UCCachedDao.h"

class UserInOrgNodeDao : public UCCachedDao {
 public:
  UserInOrgNodeDao() : UCCachedDao("", "UserInOrgNode") {}
  std::string className() const override { return "UserInOrgNodeDao"; }
};
