#pragma once
// Every node of an organisation, kept in the local cache by the organisation's incremental
// synchronisation ("org_id", "realm"); its rows carry "node_id" and "parent_id".

#include "usercenter/sdk/UCIncrementCacheDao.h"

class OrganizationAllNodeListIncrementDao : public UCIncrementCacheDao {
 public:
  OrganizationAllNodeListIncrementDao() : UCIncrementCacheDao("OrganizationAllNodesListIncrement") {}
  std::string className() const override { return "OrganizationAllNodeListIncrementDao"; }
};
