#pragma once
// Every user of an organisation in a realm.

#include "usercenter/sdk/UCCachedDao.h"

class OrganizationUserDao : public UCCachedDao {
 public:
  OrganizationUserDao() : UCCachedDao("OrgnizationUser", "") {}
  std::string className() const override { return "OrganizationUserDao"; }
};
