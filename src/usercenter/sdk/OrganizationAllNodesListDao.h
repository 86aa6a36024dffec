#pragma once
// Every node of an organisation, a page at a time.

#include "usercenter/sdk/UCCachedDao.h"

class OrganizationAllNodesListDao : public UCCachedDao {
 public:
  OrganizationAllNodesListDao() : UCCachedDao("OrganizationAllNodesList", "") {}
  std::string className() const override { return "OrganizationAllNodesListDao"; }
};
