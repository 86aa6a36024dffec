#pragma once
// One organisation by "org_id".

#include "usercenter/sdk/UCCachedDao.h"

class UCOrganizationDao : public UCCachedDao {
 public:
  UCOrganizationDao() : UCCachedDao("", "OrganizationDetail") {}
  std::string className() const override { return "UCOrganizationDao"; }
};
