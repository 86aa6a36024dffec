#pragma once
// A user's node in an organisation ("user_id", "org_id").

#include "usercenter/sdk/UCCachedDao.h"

class UCOrgNodeOfUserDao : public UCCachedDao {
 public:
  UCOrgNodeOfUserDao() : UCCachedDao("", "OrgNodeOfUser") {}
  std::string className() const override { return "UCOrgNodeOfUserDao"; }
};
