#pragma once
// The number of users of an organisation ("user_amount").

#include "usercenter/sdk/UCCachedDao.h"

class OrganizationAllUsersCountDao : public UCCachedDao {
 public:
  OrganizationAllUsersCountDao() : UCCachedDao("", "OrganizationAllUsers") {}
  std::string className() const override { return "OrganizationAllUsersCountDao"; }
};
