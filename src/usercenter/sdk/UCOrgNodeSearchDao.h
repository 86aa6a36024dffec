#pragma once
// Nodes below a node whose name matches "node_name".

#include "usercenter/sdk/UCCachedDao.h"

class UCOrgNodeSearchDao : public UCCachedDao {
 public:
  UCOrgNodeSearchDao() : UCCachedDao("OrgNodeSearchList", "OrgNodeDetail") {}
  std::string className() const override { return "UCOrgNodeSearchDao"; }
};
