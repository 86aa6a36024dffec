#pragma once
// The number of nodes of an organisation ("node_amount").

#include "usercenter/sdk/UCCachedDao.h"

class OrganizationAllNodesCountDao : public UCCachedDao {
 public:
  OrganizationAllNodesCountDao() : UCCachedDao("", "OrganizationAllNodes") {}
  std::string className() const override { return "OrganizationAllNodesCountDao"; }
};
