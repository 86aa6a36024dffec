#pragma once
// The number of users on the level below a node ("user_amount").

#include "usercenter/sdk/UCCachedDao.h"

class OrgNodeNextLevelUsersCountDao : public UCCachedDao {
 public:
  OrgNodeNextLevelUsersCountDao() : UCCachedDao("", "OrgNodeNextLevelUsers") {}
  std::string className() const override { return "OrgNodeNextLevelUsersCountDao"; }
};
