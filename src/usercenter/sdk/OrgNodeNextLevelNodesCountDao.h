#pragma once
// The number of nodes on the level below a node ("node_amount").

#include "usercenter/sdk/UCCachedDao.h"

class OrgNodeNextLevelNodesCountDao : public UCCachedDao {
 public:
  OrgNodeNextLevelNodesCountDao() : UCCachedDao("", "OrgNodeNextLevelNodes") {}
  std::string className() const override { return "OrgNodeNextLevelNodesCountDao"; }
};
